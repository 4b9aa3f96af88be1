#pragma once
// A kovra-tool subcommand.

#include <string>
#include <vector>

namespace kovra::tool {

/// Exit codes of every subcommand.
inline constexpr int kExitOk = 0;
inline constexpr int kExitFailure = 1;
inline constexpr int kExitUsage = 2;

struct ToolCommand {
    const char* name;
    const char* summary;
    const char* usage;  // the arguments, as shown after "kovra-tool NAME"
    int (*run)(const std::vector<std::string>& arguments);
};

/// Every subcommand, in the order the help text lists them.
const std::vector<ToolCommand>& Commands();

/// Prints "kovra-tool: NAME: message" and the command's usage; returns kExitUsage.
int UsageError(const ToolCommand& command, const std::string& message);

}  // namespace kovra::tool
