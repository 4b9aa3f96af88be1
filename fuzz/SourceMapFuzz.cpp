// Script line maps of any bytes (they come with a game's archives): parsed or refused, and a
// parsed map describes any instruction without reading past its tables.

#include <cstdint>
#include <string_view>

#include "script/SourceMap.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    kovra::SourceMap map;
    std::string why;
    if (!kovra::SourceMap::Parse(std::string_view(reinterpret_cast<const char*>(data), size), map, why)) return 0;
    for (uint32_t instruction : {0u, 1u, 7u, 1000u, 0xFFFFFFFFu}) (void)map.Describe(instruction);
    return 0;
}
