#pragma once
// kovra-tool scene: a readable scene run headless, its last frame or a contact sheet written.

#include <string>
#include <vector>

namespace kovra::tool {

int RunScene(const std::vector<std::string>& arguments);

}  // namespace kovra::tool
