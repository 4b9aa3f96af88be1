#pragma once
// The archive subcommands: pack, list, extract.

#include <cstring>
#include <string>
#include <vector>

#include "ToolCommand.h"

namespace kovra::tool {

int RunPack(const std::vector<std::string>& arguments);
int RunList(const std::vector<std::string>& arguments);
int RunExtract(const std::vector<std::string>& arguments);

/// The table row of a subcommand, for its usage messages.
inline const ToolCommand& CommandNamed(const char* name) {
    for (const auto& command : Commands()) {
        if (std::strcmp(command.name, name) == 0) return command;
    }
    return Commands().front();
}

}  // namespace kovra::tool
