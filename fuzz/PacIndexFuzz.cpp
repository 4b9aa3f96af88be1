// The archive index reader on arbitrary archive files.

#include <cstdint>
#include <vector>

#include "fs/CFile.h"
#include "fs/CHuffman.h"
#include "fs/PacIndex.h"

// The result of ReadPacIndex is ignored, so an index that is refused is as good as one that is
// accepted.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<uint8_t> bytes(data, data + size);
    kovra::CFile file;
    file.OpenMemory(bytes.data(), bytes.size());
    kovra::CHuffman huffman;
    kovra::PacIndex index;
    // Only a crash or a sanitizer report fails this target.
    kovra::ReadPacIndex(file, huffman, "fuzz.pac", index);
    return 0;
}
