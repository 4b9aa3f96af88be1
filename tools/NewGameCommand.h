#pragma once
// kovra-tool new: a starter game source in a new folder (StarterGame).

#include <string>
#include <vector>

namespace kovra::tool {

int RunNew(const std::vector<std::string>& arguments);

}  // namespace kovra::tool
