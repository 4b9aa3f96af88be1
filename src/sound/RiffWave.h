#pragma once
// The chunks of a RIFF WAVE file the decoders need: the format chunk's bytes and where the
// sample data lies.

#include <cstdint>
#include <string>
#include <vector>

#include "fs/CFile.h"

namespace kovra {

struct RiffWave {
    std::vector<uint8_t> format;  // the "fmt " chunk, at least 16 bytes
    uint32_t dataOffset = 0;
    uint32_t dataSize = 0;  // cut to the bytes the file holds

    /// Reads "RIFF", a size and "WAVE", then chunk headers, skipping every chunk by its exact
    /// size (no pad byte), to "fmt " and then to "data". False, with the reason in `why`, for
    /// anything else, or a format chunk under 16 or over 1,024 bytes.
    bool Read(CFile& file, std::string& why);

    uint16_t U16(size_t at) const { return static_cast<uint16_t>(format[at] | format[at + 1] << 8); }
    uint32_t U32(size_t at) const { return U16(at) | static_cast<uint32_t>(U16(at + 2)) << 16; }
};

}  // namespace kovra
