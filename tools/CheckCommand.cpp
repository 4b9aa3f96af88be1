// kovra-tool check: opens a built game as the engine does and runs every check on it, printing
// one line per problem and a summary. Exit codes: 0 clean, 1 problems (or a game that cannot
// be opened), 2 wrong usage.

#include "CheckCommand.h"

#include <cstdio>

#include "ArchiveCommands.h"
#include "CheckReport.h"
#include "GameFolder.h"
#include "StageTableCheck.h"
#include "ToolCommand.h"
#include "data/SystemDefinition.h"
#include "fs/CPack.h"

namespace kovra::tool {

int RunCheck(const std::vector<std::string>& arguments) {
    const ToolCommand& self = CommandNamed("check");
    std::string game = ".";
    for (size_t i = 0; i < arguments.size(); ++i) {
        if (arguments[i] != "--game")
            return UsageError(self, "unexpected argument " + arguments[i]);
        if (i + 1 == arguments.size()) return UsageError(self, "--game needs a value");
        game = arguments[++i];
    }

    SystemDefinition definition;
    CPack pack;
    if (!OpenGameFolder(game, definition, pack)) return kExitFailure;
    CheckReport report;
    StageTableCheck(definition, pack).Run(report);

    for (const std::string& problem : report.problems) std::printf("%s\n", problem.c_str());
    std::printf("%s\n", report.Summary().c_str());
    return report.problems.empty() ? kExitOk : kExitFailure;
}

}  // namespace kovra::tool
