#pragma once
// A wave entry decoded whole, for buffers that hold a sound in memory: the decoders are tried
// in their order (RIFF PCM, Ogg Vorbis, RIFF Microsoft ADPCM), each from the entry's start.

#include <cstdint>
#include <string_view>
#include <vector>

#include "fs/CFile.h"
#include "sound/WaveFormat.h"

namespace kovra {

struct DecodedWave {
    WaveFormat format;
    std::vector<uint8_t> samples;  // whole sample frames
};

/// The most a sound held in memory may decode to.
inline constexpr uint32_t kMaxDecodedWave = 64u << 20;

/// Decodes `file` (named `name` in log lines) from its current position; false, with a log
/// line naming the entry and why, when no decoder takes it or it would decode to more than
/// kMaxDecodedWave bytes.
bool DecodeWave(CFile& file, std::string_view name, DecodedWave& out);

}  // namespace kovra
