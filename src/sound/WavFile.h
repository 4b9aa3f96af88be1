#pragma once
// RIFF WAVE files of plain PCM, as the tools write decoded sounds.

#include <cstdint>
#include <vector>

#include "sound/WaveFormat.h"

namespace kovra {

/// A whole file: the plain PCM header of `format` and `samples`.
std::vector<uint8_t> EncodeWav(const WaveFormat& format, const std::vector<uint8_t>& samples);

}  // namespace kovra
