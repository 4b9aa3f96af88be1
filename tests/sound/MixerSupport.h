#pragma once
// Formats and samples for the mixer tests.

#include <cstdint>
#include <initializer_list>
#include <vector>

#include "sound/WaveFormat.h"

namespace kovra::test {

/// Integer PCM of that shape, block align and byte rate to match.
inline WaveFormat Pcm(uint16_t channels, uint16_t bits, uint32_t rate) {
    WaveFormat format;
    format.channels = channels;
    format.bitsPerSample = bits;
    format.samplesPerSec = rate;
    format.blockAlign = static_cast<uint16_t>(channels * bits / 8);
    format.avgBytesPerSec = rate * format.blockAlign;
    return format;
}

/// 16-bit samples as little-endian bytes.
inline std::vector<uint8_t> Samples16(std::initializer_list<int16_t> samples) {
    std::vector<uint8_t> bytes;
    for (int16_t sample : samples) {
        auto value = static_cast<uint16_t>(sample);
        bytes.push_back(static_cast<uint8_t>(value));
        bytes.push_back(static_cast<uint8_t>(value >> 8));
    }
    return bytes;
}

}  // namespace kovra::test
