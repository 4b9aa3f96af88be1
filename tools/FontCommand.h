#pragma once
// kovra-tool font: the outline fonts the engine would use.

#include <string>
#include <vector>

namespace kovra::tool {

int RunFont(const std::vector<std::string>& arguments);

}  // namespace kovra::tool
