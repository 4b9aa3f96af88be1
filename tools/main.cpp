// kovra-tool: the authoring toolbox. One executable, one subcommand per task.

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "ToolCommand.h"
#include "platform/Log.h"

namespace {

// Lists each registered command with its name padded to ten columns, then the built-in help entry
// and the exit codes.
void PrintHelp(std::FILE* out) {
    std::fputs("usage: kovra-tool COMMAND [ARGUMENTS]\n\nThe Kovra authoring tools.\n\ncommands:\n", out);
    for (const auto& command : kovra::tool::Commands()) {
        std::fprintf(out, "  %-10s %s\n", command.name, command.summary);
    }
    std::fputs("  help       print this text, or a command's usage: kovra-tool help COMMAND\n"
               "\nexit codes: 0 done, 1 failed (with a message), 2 wrong usage\n",
               out);
}

// Exact, case-sensitive linear search over the registry; returns the matching entry or nullptr
// when none matches.
const kovra::tool::ToolCommand* Find(const char* name) {
    for (const auto& command : kovra::tool::Commands()) {
        if (std::strcmp(command.name, name) == 0) return &command;
    }
    return nullptr;
}

}  // namespace

int main(int argc, char** argv) {
    using namespace kovra::tool;
    kovra::log::SetProgramName("kovra-tool");
    // With no subcommand given, help goes to stderr and the exit code reports wrong usage.
    if (argc < 2) {
        PrintHelp(stderr);
        return kExitUsage;
    }
    std::string name = argv[1];
    // The help aliases are handled here and never looked up in the registry; a following name
    // prints that command's usage and summary instead.
    if (name == "help" || name == "--help" || name == "-h") {
        if (argc >= 3) {
            const ToolCommand* command = Find(argv[2]);
            if (command == nullptr) {
                std::fprintf(stderr, "kovra-tool: unknown command '%s'\n", argv[2]);
                return kExitUsage;
            }
            std::printf("usage: kovra-tool %s %s\n\n%s\n", command->name, command->usage, command->summary);
            return kExitOk;
        }
        PrintHelp(stdout);
        return kExitOk;
    }
    const ToolCommand* command = Find(name.c_str());
    if (command == nullptr) {
        std::fprintf(stderr, "kovra-tool: unknown command '%s'\n\n", name.c_str());
        PrintHelp(stderr);
        return kExitUsage;
    }
    // Everything after the subcommand name, so it is empty when only the name was given; the
    // command's return value becomes the exit code.
    std::vector<std::string> arguments(argv + 2, argv + argc);
    return command->run(arguments);
}
