/*
 * Parses the build arguments, opens the source folder as a GameSource and hands it to GameBuilder,
 * returning kExitOk only when the build succeeds.
 */
#include "BuildCommand.h"

#include <cstdio>

#include "ArchiveCommands.h"
#include "GameBuilder.h"
#include "GameSource.h"

namespace kovra::tool {

int RunBuild(const std::vector<std::string>& arguments) {
    const ToolCommand& self = CommandNamed("build");
    std::string source, output;
    bool quiet = false;
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& a = arguments[i];
        if (a == "-o") {
            if (!NextValue(arguments, i, output)) return UsageError(self, "-o needs the game folder");
        } else if (a == "--quiet") {
            quiet = true;
        } else if (a.starts_with("-") || !source.empty()) {
            return UsageError(self, "unexpected argument " + a);
        } else {
            source = a;
        }
    }
    // Both the source folder and -o are required; neither has a default.
    if (source.empty() || output.empty()) return UsageError(self, "needs a SOURCE folder and -o GAMEDIR");

    GameSource game;
    std::vector<std::string> errors;
    // Open gathers every problem into errors, and all of them are printed before failing.
    if (!game.Open(source, errors)) {
        for (const std::string& error : errors) std::fprintf(stderr, "%s\n", error.c_str());
        return kExitFailure;
    }
    return GameBuilder(game, output, quiet).Build() ? kExitOk : kExitFailure;
}

}  // namespace kovra::tool
