#pragma once
// Compiles Kovra script source (UTF-8 text, see docs/script-language.md) into a compiled
// script image: instructions, Shift-JIS string table, variable names and the function records
// of entries with parameters. The same source always gives the same image.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "script/ScriptImageWriter.h"
#include "script/SourceMap.h"

namespace kovra {

struct CompileError {
    std::string file;
    int line = 0;
    int column = 0;
    std::string message;

    /// "file:line:col: message"
    std::string Format() const;
};

/// A source file the compiler read, kept for listings.
struct CompiledSource {
    std::string path;
    std::vector<std::string> lines;  // without their line ends
};

/// Where in the sources an instruction came from: the statement that made it.
struct InstructionOrigin {
    int32_t source = -1;  // index into CompileResult::sources
    int line = 0;
    int column = 0;
    /// For a LoadImm of a value written as such (a number, a text, a constant's name): where
    /// that value stands, so that checks of a call's arguments can point at one of them. 0
    /// for every other instruction.
    int valueLine = 0;
    int valueColumn = 0;
};

struct CompileResult {
    /// True when there are no errors; the image is only meant to be written then.
    bool Succeeded() const { return errors.empty(); }

    ScriptImageParts image;
    std::vector<InstructionOrigin> origins;  // one per instruction
    std::vector<CompiledSource> sources;     // the main file first, then includes
    std::vector<CompileError> errors;        // in the order they were found
};

/// The line map of a compiled script: every instruction's origin, by source file name.
SourceMap MakeSourceMap(const CompileResult& result);

class ScriptCompiler {
public:
    /// Reads the file at `path` into `text`; false when it cannot be read. The disk for the
    /// tool, a table of texts for tests.
    using FileReader = std::function<bool(const std::string& path, std::string& text)>;

    /// Errors beyond this many are not reported; the run stops collecting them.
    static constexpr size_t kMaxErrors = 50;

    /// Explains why the include at `path` could not be read, as the end of the error
    /// ("; did you mean 'common.kvh'?"); empty when there is nothing to add.
    using IncludeAdvice = std::function<std::string(const std::string& path)>;

    explicit ScriptCompiler(FileReader reader, IncludeAdvice advice = {})
        : reader_(std::move(reader)), advice_(std::move(advice)) {}

    /// Compiles the script whose main file is at `path`; includes are found relative to the
    /// file that names them.
    CompileResult Compile(const std::string& path) const;

private:
    FileReader reader_;
    IncludeAdvice advice_;
};

}  // namespace kovra
