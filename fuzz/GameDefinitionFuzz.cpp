// System.dat and the definition tables, as the configuration archive hands them over.

#include <cstdint>
#include <vector>

#include "data/SystemDefinition.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace kovra;
    std::vector<uint8_t> bytes(data, data + size);
    CFile file;
    file.OpenMemory(bytes.data(), bytes.size());
    SystemDefinition definition;
    ReadSystemDefinition(file, definition, "System.dat");

    // The same bytes as every table, with and without a fixed column list.
    for (const auto& schema : TableSchemas()) {
        file.OpenMemory(bytes.data(), bytes.size());
        Table table;
        ReadTable(file, schema.Types(), table, "table");
    }
    return 0;
}
