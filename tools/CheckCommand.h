#pragma once
// kovra-tool check: looks through a built game for what would fail quietly at run time.

#include <string>
#include <vector>

namespace kovra::tool {

int RunCheck(const std::vector<std::string>& arguments);

}  // namespace kovra::tool
