// kovra-tool compile: script sources (UTF-8) into compiled script images.

#include <cstdio>

#include "ScriptCommands.h"
#include "ScriptSourceFiles.h"
#include "fs/CAtomicFile.h"
#include "platform/FileSystem.h"
#include "platform/Log.h"
#include "script/CDecode.h"
#include "script/compiler/ScriptCompiler.h"

namespace kovra::tool {
namespace {

/// "folder/Name.kvs" -> "Name": images are found by their bare name in the script archive.
std::string ImageNameFor(const std::string& source) {
    // Only '/' separates folders, and a dot at position 0 is kept, so "a/b.c.kvs" gives "b.c" and
    // ".kvs" stays ".kvs".
    size_t slash = source.find_last_of('/');
    std::string name = slash == std::string::npos ? source : source.substr(slash + 1);
    size_t dot = name.find_last_of('.');
    if (dot != std::string::npos && dot > 0) name.resize(dot);
    return name;
}

/// The generated instructions under the source line each came from.
void PrintListing(const CompileResult& result, const CDecode& image) {
    // Holds the last source line printed so a header appears only when the source or line changes;
    // consecutive instructions from one line share it.
    InstructionOrigin shown;
    for (int32_t i = 0; i < image.InstructionCount(); ++i) {
        const InstructionOrigin& origin = result.origins[i];
        if (origin.source != shown.source || origin.line != shown.line) {
            const CompiledSource& source = result.sources[origin.source];
            // Lines are 1-based; a line outside the source's text prints with empty text rather
            // than failing.
            const std::string& text =
                origin.line >= 1 && static_cast<size_t>(origin.line) <= source.lines.size()
                    ? source.lines[origin.line - 1]
                    : std::string();
            std::printf("%s:%d: %s\n", source.path.c_str(), origin.line, text.c_str());
            shown = origin;
        }
        PrintInstruction(image, i);
    }
}

bool WriteFile(const std::string& path, const uint8_t* data, size_t size) {
    CAtomicFile file;
    // Opening, writing and committing must all succeed; any failing step logs the path and returns
    // false.
    if (!file.OpenDiskFile(path) || !file.File().Write(static_cast<uint32_t>(size), data) || !file.Commit()) {
        log::Error("cannot write %s", path.c_str());
        return false;
    }
    return true;
}

bool CompileOne(const ScriptCompiler& compiler, const std::string& source,
                const std::string& output, bool listing) {
    CompileResult result = compiler.Compile(source);
    for (const CompileError& error : result.errors) {
        std::fprintf(stderr, "%s\n", error.Format().c_str());
    }
    // Every reported error is printed first, then nothing is written unless compilation succeeded.
    if (!result.Succeeded()) return false;
    std::vector<uint8_t> bytes = WriteScriptImage(result.image);
    if (listing) {
        CDecode image;
        // The listing decodes the very bytes about to be written; if they fail to load, nothing is
        // written.
        if (!image.Load(ImageNameFor(source), bytes)) return false;
        PrintListing(result, image);
    }
    // The line map goes beside the image, so that errors at run time name source lines.
    const std::string map = MakeSourceMap(result).Serialize();
    // The image is written first; if that fails, the short-circuit skips the line map.
    return WriteFile(output, bytes.data(), bytes.size()) &&
           WriteFile(output + ".lines", reinterpret_cast<const uint8_t*>(map.data()), map.size());
}

}  // namespace

int RunCompile(const std::vector<std::string>& arguments) {
    const ToolCommand& self = CommandNamed("compile");
    std::string output;
    bool listing = false;
    std::vector<std::string> sources;
    for (size_t i = 0; i < arguments.size(); ++i) {
        if (arguments[i] == "-o") {
            if (i + 1 == arguments.size()) return UsageError(self, "-o needs a file or folder");
            output = arguments[++i];
        } else if (arguments[i] == "--listing") {
            listing = true;
        } else if (arguments[i].starts_with("-")) {
            return UsageError(self, "unknown option '" + arguments[i] + "'");
        } else {
            sources.push_back(arguments[i]);
        }
    }
    if (output.empty()) return UsageError(self, "needs -o OUT");
    if (sources.empty()) return UsageError(self, "needs a source file");
    // Several sources, a trailing slash or an existing folder switch to folder mode: "-o out a.kvs
    // b.kvs" writes out/a and out/b.
    bool intoFolder = sources.size() > 1 || output.ends_with("/") || platform::IsFolder(output);
    if (intoFolder && !platform::IsFolder(output) && !platform::MakeFolder(output)) {
        std::fprintf(stderr, "kovra-tool: compile: cannot make the folder %s\n", output.c_str());
        return kExitFailure;
    }
    ScriptCompiler compiler(ReadScriptSource, NearestScriptSource);
    bool good = true;
    for (const std::string& source : sources) {
        std::string target = intoFolder ? output + "/" + ImageNameFor(source) : output;
        // CompileOne is called before the && so every source is compiled even after an earlier
        // failure.
        good = CompileOne(compiler, source, target, listing) && good;
    }
    return good ? kExitOk : kExitFailure;
}

}  // namespace kovra::tool
