#pragma once
// Microsoft ADPCM from 16-bit PCM, for authors who want small sound effects and voices: four
// bits a sample, in blocks of 256 bytes a channel.

#include <cstdint>
#include <vector>

namespace kovra {

/// A whole RIFF WAVE file of `samples` (interleaved, 1 or 2 channels) at `rate`. Each block
/// starts with the predictor of the seven that follows its samples most closely. A last block
/// with an odd number of mono codes is padded with the last sample.
std::vector<uint8_t> EncodeAdpcmWav(const std::vector<int16_t>& samples, uint16_t channels, uint32_t rate);

}  // namespace kovra
