// kovra-tool check: opens a built game as the engine does and runs every check on it, or checks
// a game's readable source folder across its files; prints one line per problem and a summary.
// Exit codes: 0 clean (warnings allowed), 1 errors (or a game that cannot be opened), 2 wrong
// usage.

#include "CheckCommand.h"

#include <cstdio>

#include "ArchiveCommands.h"
#include "CheckReport.h"
#include "GameFolder.h"
#include "GameSource.h"
#include "SourceCheck.h"
#include "StageTableCheck.h"
#include "ToolCommand.h"
#include "data/SystemDefinition.h"
#include "fs/CPack.h"
#include "platform/FileSystem.h"

namespace kovra::tool {

namespace {

/// The source form: every problem of the source folder's layout and of its files, then the
/// summary.
int CheckSource(const std::string& folder) {
    GameSource source;
    std::vector<std::string> layout;
    if (!source.Open(folder, layout) && !platform::IsFile(source.DefinitionPath())) {
        for (const std::string& error : layout)
            std::fprintf(stderr, "kovra-tool: check: %s\n", error.c_str());
        return kExitFailure;
    }
    SourceCheckReport report;
    CheckGameSource(source, report, layout);
    for (const std::string& line : report.lines) std::printf("%s\n", line.c_str());
    std::printf("%s\n", report.Summary().c_str());
    return report.errors == 0 ? kExitOk : kExitFailure;
}

}  // namespace

int RunCheck(const std::vector<std::string>& arguments) {
    const ToolCommand& self = CommandNamed("check");
    std::string game, source;
    for (size_t i = 0; i < arguments.size(); ++i) {
        if (arguments[i] == "--game") {
            if (i + 1 == arguments.size()) return UsageError(self, "--game needs a value");
            game = arguments[++i];
        } else if (arguments[i].starts_with("-")) {
            return UsageError(self, "unknown option '" + arguments[i] + "'");
        } else if (source.empty()) {
            source = arguments[i];
        } else {
            return UsageError(self, "unexpected argument " + arguments[i]);
        }
    }
    if (!game.empty() && !source.empty())
        return UsageError(self,
                          "give a built game (--game DIR) or a game's source folder, not both");
    if (!source.empty()) return CheckSource(source);

    SystemDefinition definition;
    CPack pack;
    if (!OpenGameFolder(game.empty() ? "." : game, definition, pack)) return kExitFailure;
    CheckReport report;
    StageTableCheck(definition, pack).Run(report);

    for (const std::string& problem : report.problems) std::printf("%s\n", problem.c_str());
    std::printf("%s\n", report.Summary().c_str());
    return report.problems.empty() ? kExitOk : kExitFailure;
}

}  // namespace kovra::tool
