#pragma once
// kovra-tool sound: what the engine's decoders make of a sound file.

#include <string>
#include <vector>

namespace kovra::tool {

int RunSound(const std::vector<std::string>& arguments);

}  // namespace kovra::tool
