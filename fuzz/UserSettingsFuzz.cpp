// Save\Config.dat over a definition whose tables size every array.

#include <cstdint>
#include <vector>

#include "data/SystemDefinition.h"
#include "data/UserSettings.h"

namespace {

const kovra::SystemDefinition& Definition() {
    // Built once and shared by every input: width 800, and seven tables sized by table % 3 + 1
    // rows, so table 7 gets 2 rows and table 9 gets 1.
    static const kovra::SystemDefinition definition = [] {
        kovra::SystemDefinition d;
        d.SetInt(kovra::sysitem::kGameWidth, 800);
        for (int table : {0, 2, 3, 4, 7, 9, 16})
            d.GetTable(table).rows.resize(static_cast<size_t>(table % 3 + 1));
        return d;
    }();
    return definition;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<uint8_t> bytes(data, data + size);
    kovra::CFile file;
    file.OpenMemory(bytes.data(), bytes.size());
    kovra::UserSettings settings;
    // Defaults are set before Read, so every input starts from the same settings whatever Read
    // accepts or refuses.
    settings.SetDefaults(Definition());
    settings.Read(file);
    return 0;
}
