// An archive file end to end: mounted, then every entry opened and read whole.

#include <cstdint>
#include <vector>

#include "FuzzFile.h"
#include "fs/CFile.h"
#include "fs/CPack.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string& path = WriteFuzzFile(data, size, ".pac");
    kovra::CPack pack;
    if (!pack.Mount(path)) return 0;
    std::vector<uint8_t> bytes;
    for (const auto& [name, entry] : pack.Entries()) {
        kovra::CFile file;
        if (!file.OpenEntry(pack, name)) continue;
        bytes.resize(static_cast<size_t>(file.Size()));
        file.Read(static_cast<uint32_t>(bytes.size()), bytes.data());
    }
    return 0;
}
