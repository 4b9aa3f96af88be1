#pragma once
// The problems kovra-tool check finds in a game's source, each at a place in a source file.

#include <set>
#include <string>
#include <vector>

namespace kovra::tool {

struct SourceProblem {
    std::string file;  // relative to the game source's folder ("scripts/Start.kvs")
    int line = 0;      // 0 when the problem is the file's as a whole
    int column = 0;    // 0 when only the line is known
    bool error = true;
    std::string message;

    /// "file:line:col: error: message" ("file:line: warning: message" without a column,
    /// "file: error: message" without a line).
    std::string Format() const;
};

class SourceProblems {
public:
    void Error(const std::string& file, int line, int column, const std::string& message) {
        Add({file, line, column, true, message});
    }
    void Warning(const std::string& file, int line, int column, const std::string& message) {
        Add({file, line, column, false, message});
    }
    /// Adds a problem unless the same one is there already: a file included by several
    /// scripts is compiled with each, and its mistakes are told once.
    void Add(SourceProblem problem);

    size_t ErrorCount() const;
    size_t WarningCount() const;
    /// Every problem formatted, sorted by file, then line and column.
    std::vector<std::string> Lines() const;

private:
    std::vector<SourceProblem> problems_;
    std::set<std::string> seen_;  // the formatted problems
};

}  // namespace kovra::tool
