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

/// The value after the option at `i`: moves `i` onto it and stores it in `into`; false when
/// the option is the last argument.
inline bool NextValue(const std::vector<std::string>& arguments, size_t& i, std::string& into) {
    if (i + 1 >= arguments.size()) return false;
    into = arguments[++i];
    return true;
}

/// Prints "kovra-tool: NAME: message" and the command's usage; returns kExitUsage.
int UsageError(const ToolCommand& command, const std::string& message);

}  // namespace kovra::tool
