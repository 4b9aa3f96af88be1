#pragma once
// The text files of the starter game (definition, scripts, animation descriptions, sound
// scores), kept as files under tools/starter/ and compiled into the tool by
// cmake/EmbedStarter.cmake.

#include <string_view>
#include <vector>

namespace kovra::tool {

struct StarterFile {
    const char* path;  // inside the game source ("scripts/Start.kvs")
    std::string_view text;
};

/// Every starter file, sorted by path.
const std::vector<StarterFile>& StarterFiles();

}  // namespace kovra::tool
