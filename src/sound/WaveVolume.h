#pragma once
// The engine's volume scale: every volume is 0..256 (the player's settings 0..64 are taken
// × 4), and the mixer takes hundredths of a decibel.

#include <cstdint>

namespace kovra {

inline constexpr int32_t kSilentMillibels = -10000;

/// 2,000 × log10(v ÷ 256) truncated toward zero; silence below 1. Above 256 counts as 256:
/// the mixer takes no gain above 0 dB.
int32_t VolumeToMillibels(int32_t volume);

}  // namespace kovra
