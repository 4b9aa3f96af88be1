#pragma once
// kovra-tool check SRC, and the build before it packs: compiles every script of a game's
// readable source with its definition and checks across files what each one names.

#include <string>
#include <utility>
#include <vector>

#include "data/SystemDefinition.h"
#include "script/compiler/ScriptCompiler.h"

namespace kovra::tool {

class GameSource;

struct SourceCheckReport {
    /// One line per problem, "file:line:col: error: message" or "...: warning: ...", files
    /// named as paths from the current folder ("mygame/scripts/Start.kvs"), sorted by file
    /// and place.
    std::vector<std::string> lines;
    size_t errors = 0;
    size_t warnings = 0;
    size_t scripts = 0;    // scripts compiled
    size_t tableRows = 0;  // rows of the definition's tables checked

    /// "checked 4 scripts and 22 table rows: 1 error and 2 warnings" ("no problems").
    std::string Summary() const;
};

/// What the check compiled, handed to a build so that it writes without compiling again.
struct CompiledGame {
    SystemDefinition definition;
    std::vector<std::pair<std::string, CompileResult>> scripts;  // image name (UTF-8), result
};

/// Checks the whole source; false when it found an error (warnings alone are no failure).
/// `layoutErrors` are those GameSource::Open gave ("path: message"), reported among the rest.
/// When there is no error and `compiled` is given, the definition and scripts move into it.
bool CheckGameSource(const GameSource& source, SourceCheckReport& report,
                     const std::vector<std::string>& layoutErrors = {}, CompiledGame* compiled = nullptr);

}  // namespace kovra::tool
