#pragma once
// The line maps of a game's script images ("NAME.lines" for the image "NAME"), read when an
// error first needs one and kept: from the game's archive set, else from its debug archive
// ("Debug.pac", which kovra-tool build writes and a game may be shipped without). Without a
// map, errors name instruction numbers instead.

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "fs/CPack.h"
#include "script/SourceMap.h"

namespace kovra {

class SourceMaps {
public:
    /// `pack` must outlive this; `debugArchive` is the debug archive's disk path, mounted when
    /// the first map is looked for (a missing one is no error).
    SourceMaps(const CPack& pack, std::string debugArchive)
        : pack_(pack), debugArchive_(std::move(debugArchive)) {}

    /// "file:line:col" of `instruction` of `image`; empty without a (readable) map.
    std::string Describe(std::string_view image, uint32_t instruction);

private:
    /// The archive set or the debug archive, whichever holds the entry; null for neither.
    const CPack* Holder(const std::string& name);

    const CPack& pack_;
    std::string debugArchive_;
    CPack debug_;
    bool debugMounted_ = false;
    std::map<std::string, SourceMap, NameLess> maps_;  // an empty map for an image without one
};

}  // namespace kovra
