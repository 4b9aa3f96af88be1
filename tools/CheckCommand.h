#pragma once
// kovra-tool check: looks through a built game, or a game's source, for what would fail at
// run time.

#include <string>
#include <vector>

namespace kovra::tool {

int RunCheck(const std::vector<std::string>& arguments);

}  // namespace kovra::tool
