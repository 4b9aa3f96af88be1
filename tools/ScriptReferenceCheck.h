#pragma once
// The check of what a game's scripts name with fixed arguments of engine calls: scripts and
// their entries, speakers, rows of the definition's lists, pictures, animations, sounds and
// rules, each looked up as the engine will look it up in the built game.

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "DefinitionSource.h"
#include "ScriptCallSites.h"
#include "SourceProblems.h"
#include "script/compiler/ScriptCompiler.h"

namespace kovra {
class SystemDefinition;
}

namespace kovra::tool {

class GameSource;

/// One script of the game, compiled.
struct CompiledScript {
    std::string imageName;  // Shift-JIS, as JumpScript and CallScript name it
    CompileResult result;
    /// Its entry numbers; only complete when it compiled without errors.
    std::set<int32_t> entries;
};

/// What the check needs of the game besides its scripts. Everything must outlive the check.
struct SourceFacts {
    const GameSource& source;
    const SystemDefinition& definition;
    const DefinitionPlaces& places;
    bool definitionCompiled;  // false: its tables may lack rows that had mistakes
};

class ScriptReferenceCheck {
public:
    ScriptReferenceCheck(const SourceFacts& facts, const std::vector<CompiledScript>& scripts,
                         SourceProblems& problems)
        : facts_(facts), scripts_(scripts), problems_(problems) {}

    /// Every call with fixed arguments in every script.
    void Run();

private:
    struct Place {
        std::string file;
        int line = 0;
        int column = 0;
    };

    void CheckCall(const CompiledScript& script, const CallSite& site);
    /// The script named by the Shift-JIS `name`, or nullptr after reporting that none is.
    const CompiledScript* FindScript(std::string_view name, const Place& at);
    void CheckEntry(const CompiledScript& target, int32_t entry, const Place& at);
    /// Row `row` of table `table`, which scripts call `what` ("face"): reported when the
    /// list lacks it.
    void CheckRow(int table, int32_t row, const char* what, const Place& at);
    Place PlaceOf(const CompiledScript& script, const InstructionOrigin& origin) const;

    const SourceFacts& facts_;
    const std::vector<CompiledScript>& scripts_;
    SourceProblems& problems_;
};

/// Script files are named from the scripts' folder ("Start.kvs"), as the build names them;
/// problems name them from the source's folder ("scripts/Start.kvs").
inline constexpr const char* kScriptsPrefix = "scripts/";

/// The path of `path` from the source's folder, for messages.
std::string SourceRelative(const GameSource& source, const std::string& path);

}  // namespace kovra::tool
