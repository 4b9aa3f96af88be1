/*
 * Formats problems as "file:line:col:" lines, drops exact duplicates by their formatted text,
 * counts errors and warnings, and sorts the lines by place for output.
 */
#include "SourceProblems.h"

#include <algorithm>
#include <tuple>

namespace kovra::tool {

std::string SourceProblem::Format() const {
    std::string place = file + ":";
    if (line > 0) place += std::to_string(line) + ":";
    if (line > 0 && column > 0) place += std::to_string(column) + ":";
    return place + (error ? " error: " : " warning: ") + message;
}

void SourceProblems::Add(SourceProblem problem) {
    // The formatted text is the key, so problems differing only in message are both kept. Of
    // identical ones, the first added stays.
    if (seen_.insert(problem.Format()).second) problems_.push_back(std::move(problem));
}

size_t SourceProblems::ErrorCount() const {
    return static_cast<size_t>(std::count_if(problems_.begin(), problems_.end(),
                                             [](const SourceProblem& p) { return p.error; }));
}

size_t SourceProblems::WarningCount() const {
    // Each problem is either an error or a warning, so warnings are whatever is not an error.
    return problems_.size() - ErrorCount();
}

std::vector<std::string> SourceProblems::Lines() const {
    std::vector<SourceProblem> sorted = problems_;
    std::stable_sort(
        sorted.begin(), sorted.end(), [](const SourceProblem& a, const SourceProblem& b) {
            return std::tie(a.file, a.line, a.column) < std::tie(b.file, b.line, b.column);
        });
    std::vector<std::string> lines;
    for (const SourceProblem& problem : sorted) lines.push_back(problem.Format());
    return lines;
}

}  // namespace kovra::tool
