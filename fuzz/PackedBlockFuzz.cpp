// Packed blocks and packed arrays as the settings and save readers meet them.

#include <cstdint>
#include <vector>

#include "fs/CFile.h"
#include "fs/PackedBlock.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<uint8_t> bytes(data, data + size);
    kovra::CFile file;
    file.OpenMemory(bytes.data(), bytes.size());
    std::vector<uint8_t> records;
    while (kovra::ReadPackedArray(file, 12, records) && file.Tell() < file.Size()) {
    }
    file.Seek(kovra::SeekOrigin::Begin, 0);
    uint8_t settings[1628];
    kovra::ReadCompressed(file, settings, sizeof settings);
    return 0;
}
