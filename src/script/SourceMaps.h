#pragma once
// The line maps of a game's script images, read from the archive set when an error first
// needs one ("NAME.lines" beside the image "NAME") and kept. A game shipped without them
// names instruction numbers instead.

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "fs/CPack.h"
#include "script/SourceMap.h"

namespace kovra {

class SourceMaps {
public:
    explicit SourceMaps(const CPack& pack) : pack_(pack) {}

    /// "file:line:col" of `instruction` of `image`; empty without a (readable) map.
    std::string Describe(std::string_view image, uint32_t instruction);

private:
    const CPack& pack_;
    std::map<std::string, SourceMap, NameLess> maps_;  // an empty map for an image without one
};

}  // namespace kovra
