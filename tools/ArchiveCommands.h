#pragma once
// The archive subcommands: pack, list, extract.

#include <cstring>
#include <string>
#include <vector>

#include "ToolCommand.h"
#include "fs/PacIndex.h"

namespace kovra::tool {

int RunPack(const std::vector<std::string>& arguments);
int RunList(const std::vector<std::string>& arguments);
int RunExtract(const std::vector<std::string>& arguments);

/// A file to pack and the entry name it takes (Shift-JIS).
struct PackInput {
    std::string diskPath;
    std::string name;
};

/// Writes `inputs` into the archive `output` (in place only when complete), with a progress
/// line on a terminal. False, with a log line, when a file cannot be read or packed.
bool WriteArchive(const std::string& output, const std::vector<PackInput>& inputs, PacMethod method);

/// The table row of a subcommand, for its usage messages.
inline const ToolCommand& CommandNamed(const char* name) {
    for (const auto& command : Commands()) {
        if (std::strcmp(command.name, name) == 0) return command;
    }
    return Commands().front();
}

}  // namespace kovra::tool
