/*
 * Walks a RIFF WAVE file's chunk headers with FindChunk, first to the format chunk, whose bytes it
 * keeps, then onward to the data chunk, whose start and size it records. The file is left
 * positioned at the first data byte.
 */
#include "sound/RiffWave.h"

#include <algorithm>
#include <cstring>

#include "fs/ByteOrder.h"

namespace kovra {

namespace {

constexpr uint32_t kMinFormat = 16, kMaxFormat = 1024;

bool ReadTag(CFile& file, char (&tag)[4]) { return file.Read(4, tag) == 4; }

// Skips chunks until one named `wanted`; its size is left in `size`.
bool FindChunk(CFile& file, const char* wanted, uint32_t& size) {
    char tag[4];
    while (ReadTag(file, tag)) {
        uint8_t bytes[4];
        if (file.Read(4, bytes) != 4) return false;
        size = LoadLe32(bytes);
        if (std::memcmp(tag, wanted, 4) == 0) return true;
        // Summed in 64 bits so a size near 4 GB cannot wrap, and a chunk reaching past the file's
        // end stops the search.
        const uint64_t next = uint64_t{file.Tell()} + size;
        if (next > file.Size() || !file.Seek(SeekOrigin::Begin, static_cast<int32_t>(next))) return false;
    }
    return false;
}

}  // namespace

bool RiffWave::Read(CFile& file, std::string& why) {
    char riff[4], wave[4];
    uint8_t size[4];
    if (!ReadTag(file, riff) || file.Read(4, size) != 4 || !ReadTag(file, wave) ||
        std::memcmp(riff, "RIFF", 4) != 0 || std::memcmp(wave, "WAVE", 4) != 0) {
        why = "not a RIFF WAVE file";
        return false;
    }
    uint32_t formatSize = 0;
    if (!FindChunk(file, "fmt ", formatSize)) {
        why = "no format chunk";
        return false;
    }
    if (formatSize < kMinFormat || formatSize > kMaxFormat) {
        why = "a format chunk of " + std::to_string(formatSize) + " bytes";
        return false;
    }
    format.resize(formatSize);
    if (file.Read(formatSize, format.data()) != formatSize) {
        why = "the format chunk is cut short";
        return false;
    }
    uint32_t declared = 0;
    // The search resumes after the format bytes, so a data chunk placed before the format chunk is
    // not found.
    if (!FindChunk(file, "data", declared)) {
        why = "no data chunk";
        return false;
    }
    dataOffset = file.Tell();
    // For example, a declared 100,000 bytes with only 60,000 left in the file gives 60,000.
    dataSize = static_cast<uint32_t>(std::min<uint64_t>(declared, file.Size() - dataOffset));
    return true;
}

}  // namespace kovra
