#pragma once
// kovra-tool text: lays out a message text as the engine does inside a message window and
// prints its characters, or draws it.

#include <string>
#include <vector>

namespace kovra::tool {

int RunText(const std::vector<std::string>& arguments);

}  // namespace kovra::tool
