#pragma once
// Ogg Vorbis from 16-bit PCM, for the authoring tools (the engine only decodes).

#include <cstdint>
#include <vector>

namespace kovra {

/// A whole Ogg Vorbis stream of `samples` (interleaved, 1 or 2 channels) at `rate`, encoded at
/// variable bit rate of `quality` (−0.1 .. 1.0; 0.4 is about 128 kbit/s in stereo).
std::vector<uint8_t> EncodeOgg(const std::vector<int16_t>& samples, int channels, int rate, float quality);

}  // namespace kovra
