#pragma once
// kovra-tool calls: the engine-call reference, for one call, every call, or as Markdown.

#include <string>
#include <vector>

namespace kovra::tool {

int RunCalls(const std::vector<std::string>& arguments);

}  // namespace kovra::tool
