#pragma once
// The chunks of a RIFF WAVE file the decoders need: the format chunk's bytes and where the
// sample data lies.

#include <cstdint>
#include <string>
#include <vector>

#include "fs/ByteOrder.h"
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

    uint16_t U16(size_t at) const { return LoadLe16(format.data() + at); }
    uint32_t U32(size_t at) const { return LoadLe32(format.data() + at); }
};

}  // namespace kovra
