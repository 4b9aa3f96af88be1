/*
 * Gathers every problem in a game's readable source into one SourceProblems collection. The
 * problems come from four places: the layout errors the caller passes in, the definition
 * compiler's messages parsed back into file, line and column, each script's compile errors, and
 * the cross-file reference and table checks that run once everything has compiled. The sorted,
 * deduplicated lines are prefixed with the source root and copied into the report along with the
 * counts. Only when no error was found are the compiled definition and script results moved into
 * the caller's CompiledGame.
 */
#include "SourceCheck.h"

#include <cstdlib>

#include "DefinitionSource.h"
#include "DefinitionTableCheck.h"
#include "GameSource.h"
#include "ScriptReferenceCheck.h"
#include "ScriptSourceFiles.h"
#include "SourceProblems.h"
#include "data/SystemDefinition.h"
#include "platform/TextCodec.h"
#include "script/Instruction.h"

namespace kovra::tool {
namespace {

/// "Music.tsv:3:2: message" or "Music.tsv:3:1: warning: message" from the definition
/// compiler.
void AddDefinitionMessage(const std::string& text, bool error, SourceProblems& problems) {
    // The first colon ends the file name, and the search for ": " starts there, so it skips the
    // place's own colons. For "Music.tsv:3:2: message", colon is 9 and end is 13; for
    // "Music.tsv:3:1: warning: message", end is also 13 and the "warning: " prefix is stripped
    // further down.
    const size_t colon = text.find(':');
    const size_t end = colon == std::string::npos ? std::string::npos : text.find(": ", colon);
    // A message without the file-and-place shape is filed against System.def as a whole, with line
    // and column 0.
    if (end == std::string::npos) {
        problems.Add({"definition/System.def", 0, 0, error, text});
        return;
    }
    std::string message = text.substr(end + 2);
    if (message.starts_with("warning: ")) message.erase(0, 9);
    // The place: line, then column when one is given.
    const char* place = text.c_str() + colon + 1;
    char* after = nullptr;
    // strtol reads the line number after the file's colon and leaves `after` on the next
    // character. A column is read only when that character is another ':'. For "Music.tsv:3:
    // message", the column parse meets " message", finds no digits and gives 0.
    const long line = std::strtol(place, &after, 10);
    const long column = *after == ':' ? std::strtol(after + 1, nullptr, 10) : 0;
    // The "definition/" prefix makes the file a path from the game source's folder, like the
    // script problems.
    problems.Add({"definition/" + text.substr(0, colon), static_cast<int>(line),
                  static_cast<int>(column), error, message});
}

/// Compiles the script `name` of the scripts' folder ("Start.kvs"); its messages and line
/// map name files from that folder, as the build's do.
CompiledScript Compile(const GameSource& source, const std::string& name) {
    const std::string folder = source.ScriptFolder() + "/";
    // The compiler resolves includes through this lambda. A name that would leave the scripts
    // folder gets the explanatory text back instead of a path from NearestScriptSource.
    const ScriptCompiler compiler(source.ScriptReader(), [&folder](const std::string& file) {
        return GameSource::LeavesScriptFolder(file)
                   ? "; a game's includes are read only from inside its scripts folder"
                   : NearestScriptSource(folder + file);
    });
    CompiledScript script;
    text::Utf8ToSjis(ScriptImageName(name), script.imageName);
    script.result = compiler.Compile(name);
    // Every Entry instruction's operand is collected as one of the script's entry numbers, kept
    // with the script for the checks that follow.
    for (const Instruction& instruction : script.result.image.instructions) {
        if (instruction.type == static_cast<uint32_t>(OpCode::Entry))
            script.entries.insert(static_cast<int32_t>(instruction.operand));
    }
    return script;
}

// Zero takes the plural: "0 scripts", "1 script", "4 scripts".
std::string Counted(size_t count, const char* one, const char* many) {
    return std::to_string(count) + " " + (count == 1 ? one : many);
}

}  // namespace

// With 4 scripts, 22 rows, 0 errors and 2 warnings, this gives "checked 4 scripts and 22 table
// rows: 2 warnings".
std::string SourceCheckReport::Summary() const {
    std::string text = "checked " + Counted(scripts, "script", "scripts") + " and " +
                       Counted(tableRows, "table row", "table rows") + ": ";
    if (errors == 0 && warnings == 0) return text + "no problems";
    if (errors > 0) text += Counted(errors, "error", "errors");
    if (errors > 0 && warnings > 0) text += " and ";
    if (warnings > 0) text += Counted(warnings, "warning", "warnings");
    return text;
}

bool CheckGameSource(const GameSource& source, SourceCheckReport& report,
                     const std::vector<std::string>& layoutErrors, CompiledGame* compiled) {
    SourceProblems problems;
    // Everything before the first ": " is taken as the file. When there is no ": ", the whole text
    // becomes the file name and the message is empty.
    for (const std::string& error : layoutErrors) {
        // "stand/a.b.score: a score is named ...": a file's name, no line.
        const std::string relative = SourceRelative(source, error);
        const size_t colon = relative.find(": ");
        problems.Error(relative.substr(0, colon), 0, 0,
                       colon == std::string::npos ? "" : relative.substr(colon + 2));
    }
    SystemDefinition definition;
    DefinitionPlaces places;
    std::vector<std::string> errors, warnings;
    // The definition's messages are added whether or not it compiled. Its success flag is passed
    // on in the facts for the later checks.
    const bool definitionCompiled =
        CompileDefinition(source.DefinitionPath(), definition, errors, warnings, &places);
    for (const std::string& error : errors) AddDefinitionMessage(error, true, problems);
    for (const std::string& warning : warnings) AddDefinitionMessage(warning, false, problems);

    std::vector<CompiledScript> scripts;
    for (const std::string& path : source.ScriptSources()) {
        // The scripts folder and its slash are cut from the path, so a path of ScriptFolder() +
        // "/Start.kvs" is compiled as "Start.kvs".
        scripts.push_back(Compile(source, path.substr(source.ScriptFolder().size() + 1)));
        for (const CompileError& error : scripts.back().result.errors) {
            // A file included by several scripts reports the same errors with each.
            // SourceProblems::Add keeps only one of each.
            problems.Error(kScriptsPrefix + error.file, error.line, error.column, error.message);
        }
    }

    const SourceFacts facts{source, definition, places, definitionCompiled};
    // These checks run only after every script has compiled, because they are handed all of them
    // at once.
    ScriptReferenceCheck(facts, scripts, problems).Run();
    report.tableRows = DefinitionTableCheck(facts, problems).Run();
    report.scripts = scripts.size();
    // Files are named as paths from the current folder, so that editors and terminals can
    // follow them; bare when the check runs inside the source.
    const std::string prefix = source.Root() == "." ? "" : source.Root() + "/";
    for (const std::string& line : problems.Lines()) report.lines.push_back(prefix + line);
    report.errors = problems.ErrorCount();
    report.warnings = problems.WarningCount();
    // Any error returns before `compiled` is touched, so the caller's CompiledGame is left as it
    // was.
    if (report.errors != 0) return false;
    if (compiled != nullptr) {
        compiled->definition = std::move(definition);
        compiled->scripts.clear();
        // scripts[i] was compiled from ScriptSources()[i] in the loop above, so the two pair by
        // index. The results are moved out, which leaves `scripts` spent.
        for (size_t i = 0; i < scripts.size(); ++i)
            compiled->scripts.emplace_back(ScriptImageName(source.ScriptSources()[i]), std::move(scripts[i].result));
    }
    return true;
}

}  // namespace kovra::tool
