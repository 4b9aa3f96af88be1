#pragma once
// Attenuation in hundredths of a decibel (mB) to a linear 16.16 gain:
// round(65,536 × 10^(mB ÷ 2,000)) for −10,000 < mB ≤ 0, and exactly 0 at −10,000 (silence).
// Looked up, never computed while mixing.

#include <cstdint>

#include "sound/WaveVolume.h"

namespace kovra {

class GainTable {
public:
    /// `attenuation` is clamped to kSilentMillibels..0 first.
    static uint32_t Gain(int32_t attenuation);
};

}  // namespace kovra
