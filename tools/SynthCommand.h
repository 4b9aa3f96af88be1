#pragma once
// kovra-tool synth: a readable score rendered to a sound file.

#include <string>
#include <vector>

namespace kovra::tool {

int RunSynth(const std::vector<std::string>& arguments);

}  // namespace kovra::tool
