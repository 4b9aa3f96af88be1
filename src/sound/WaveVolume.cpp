/*
 * Converts the engine's volume to mixer millibels: 128 gives 2,000 × log10(0.5), about −602.
 */
#include "sound/WaveVolume.h"

#include <cmath>

namespace kovra {

int32_t VolumeToMillibels(int32_t volume) {
    if (volume < 1) return kSilentMillibels;
    if (volume >= 256) return 0;
    return static_cast<int32_t>(2000.0 * std::log10(volume / 256.0));
}

}  // namespace kovra
