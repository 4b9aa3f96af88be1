#pragma once
// kovra-tool build: a whole game from its readable source (docs/game-sources.md).

#include <string>
#include <vector>

namespace kovra::tool {

int RunBuild(const std::vector<std::string>& arguments);

}  // namespace kovra::tool
