#pragma once

#include <string>
#include <vector>

namespace kovra::tool {

/// kovra-tool defs -o OUTDIR SOURCE | --dump FILE
int RunDefs(const std::vector<std::string>& arguments);

}  // namespace kovra::tool
