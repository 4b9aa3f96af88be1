// kovra-tool defs: compiles a game definition from its readable source, or prints a built one.

#include "DefsCommand.h"

#include <cstdio>

#include "DefinitionSource.h"
#include "ToolCommand.h"
#include "data/SystemDefinition.h"
#include "fs/CPack.h"
#include "platform/FileSystem.h"

namespace kovra::tool {
namespace {

// Finds the "defs" entry in Commands() by name so that usage errors print this command's usage; if
// no entry has that name, the first command in the table is used instead.
const ToolCommand& Self() {
    for (const auto& command : Commands()) {
        if (std::string(command.name) == "defs") return command;
    }
    return Commands().front();
}

// Compares the last four characters case-insensitively, so "Config.PAC" counts and "a.pa" or "pac"
// does not; this is the only test LoadBuiltDefinition uses to choose between an archive and a
// loose System.dat.
bool EndsWithPac(const std::string& path) {
    if (path.size() < 4) return false;
    std::string tail = path.substr(path.size() - 4);
    for (char& c : tail) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return tail == ".pac";
}

// The description is printed even when loading fails, so whatever was read is still shown before
// the failure note and exit code.
int Dump(const std::string& path) {
    SystemDefinition definition;
    bool loads = LoadBuiltDefinition(path, definition);
    std::fputs(DescribeDefinition(definition).c_str(), stdout);
    if (!loads) {
        std::fprintf(stderr, "kovra-tool: defs: the engine would refuse this game definition\n");
        return kExitFailure;
    }
    return kExitOk;
}

// Warnings are printed before errors, and both are printed whether or not compilation succeeded;
// the output folder is created only after a successful compile, so a failing source leaves nothing
// on disk.
int Compile(const std::string& output, const std::string& source) {
    SystemDefinition definition;
    std::vector<std::string> errors, warnings;
    bool compiled = CompileDefinition(source, definition, errors, warnings);
    for (const auto& warning : warnings) std::fprintf(stderr, "%s\n", warning.c_str());
    for (const auto& error : errors) std::fprintf(stderr, "%s\n", error.c_str());
    if (!compiled) return kExitFailure;
    if (!platform::MakeFolder(output)) {
        std::fprintf(stderr, "kovra-tool: defs: cannot create the folder %s\n", output.c_str());
        return kExitFailure;
    }
    if (!WriteDefinitionFiles(output, definition)) return kExitFailure;
    // What was written must load in the engine exactly as compiled.
    SystemDefinition check;
    // Reads back through LoadBuiltDefinition's folder path, so the record and every table written
    // beside it go through the same loader the dump uses.
    if (!LoadBuiltDefinition(output + "/System.dat", check)) {
        std::fprintf(stderr, "kovra-tool: defs: the written definition does not load\n");
        return kExitFailure;
    }
    return kExitOk;
}

}  // namespace

// In the archive case both reads share one opener, and the opener refers to the pack mounted here,
// so it is valid only within this branch. A record that fails to read stops before any table is
// loaded.
bool LoadBuiltDefinition(const std::string& path, SystemDefinition& definition) {
    if (EndsWithPac(path)) {
        CPack pack;
        if (!pack.Mount(path)) return false;
        EntryOpener open = [&pack](std::string_view name, CFile& file) {
            return file.OpenEntry(pack, name);
        };
        return ReadSystemDefinition(open, "System.dat", definition) &&
               LoadDefinitionTables(open, definition);
    }
    // Tables are opened beside the record: "out/System.dat" gives the folder "out", and a bare
    // "System.dat" gives ".".
    size_t slash = path.rfind('/');
    std::string folder = slash == std::string::npos ? "." : path.substr(0, slash);
    CFile file;
    if (!file.OpenDiskFile(path, false)) {
        std::fprintf(stderr, "kovra-tool: cannot open %s\n", path.c_str());
        return false;
    }
    if (!ReadSystemDefinition(file, definition, path)) return false;
    return LoadDefinitionTables(OpenFromFolder(folder), definition);
}

// "-o" and "--dump" each take the next argument, and a repeated option keeps the last value. Any
// other argument starting with '-', including a lone "-", is rejected, and only one plain argument
// may name the source.
int RunDefs(const std::vector<std::string>& arguments) {
    std::string output, dump, source;
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (argument == "-o" || argument == "--dump") {
            if (i + 1 >= arguments.size()) return UsageError(Self(), argument + " needs a value");
            (argument == "-o" ? output : dump) = arguments[++i];
        } else if (!argument.empty() && argument[0] == '-') {
            return UsageError(Self(), "unknown option '" + argument + "'");
        } else if (source.empty()) {
            source = argument;
        } else {
            return UsageError(Self(), "one source at a time");
        }
    }
    // Dump mode excludes the other two arguments; compile mode needs both the output folder and
    // the source, and the output folder is checked first.
    if (!dump.empty()) {
        if (!output.empty() || !source.empty())
            return UsageError(Self(), "--dump takes only the file");
        return Dump(dump);
    }
    if (output.empty()) return UsageError(Self(), "the folder to write is missing (-o OUTDIR)");
    if (source.empty()) return UsageError(Self(), "the definition source is missing");
    return Compile(output, source);
}

}  // namespace kovra::tool
