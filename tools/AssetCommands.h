#pragma once
// The asset subcommands: anim (build, dump and preview animation files) and picture.

#include <string>
#include <vector>

#include "ToolCommand.h"

namespace kovra::tool {

int RunAnim(const std::vector<std::string>& arguments);
int RunPicture(const std::vector<std::string>& arguments);

}  // namespace kovra::tool
