#pragma once
// The asset subcommands: anim (build, dump and preview animation files), picture, rule and
// compare.

#include <string>
#include <vector>

#include "ToolCommand.h"

namespace kovra::tool {

int RunAnim(const std::vector<std::string>& arguments);
int RunPicture(const std::vector<std::string>& arguments);
int RunRule(const std::vector<std::string>& arguments);
int RunCompare(const std::vector<std::string>& arguments);

}  // namespace kovra::tool
