/*
 * Builds, writes and reads the line map of one script image. AddFile numbers source files and Add
 * records runs of instructions that share one position. Serialize writes the text form, and Parse
 * reads it back with checks. Describe finds the run covering an instruction by binary search,
 * which needs the runs in strictly ascending order of first instruction, as Parse enforces.
 */
#include "script/SourceMap.h"

#include <algorithm>
#include <charconv>

namespace kovra {

namespace {

constexpr std::string_view kHeader = "kovra-lines 1";
// Beyond any script the compiler makes; a map claiming more is damaged.
constexpr size_t kMaxLines = 4'000'000;

// Skips leading spaces, then parses and consumes one decimal number of T's type; false when no
// number starts there or it does not fit T, with the spaces already consumed.
template <class T>
bool ReadNumber(std::string_view& text, T& value) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc()) return false;
    text.remove_prefix(static_cast<size_t>(end - text.data()));
    return true;
}

}  // namespace

uint32_t SourceMap::AddFile(std::string name) {
    files_.push_back(std::move(name));
    return static_cast<uint32_t>(files_.size() - 1);
}

void SourceMap::Add(uint32_t instruction, const Position& at) {
    // Only consecutive equal positions merge, since the last run already covers the instructions
    // that follow it.
    if (!runs_.empty() && runs_.back().at == at) return;
    runs_.push_back({instruction, at});
}

std::string SourceMap::Serialize() const {
    std::string text(kHeader);
    text += '\n';
    for (const std::string& file : files_) text += "file " + file + "\n";
    for (const Run& run : runs_) {
        text += "at " + std::to_string(run.first) + " " + std::to_string(run.at.file) + " " +
                std::to_string(run.at.line) + " " + std::to_string(run.at.column) + "\n";
    }
    return text;
}

bool SourceMap::Parse(std::string_view text, SourceMap& map, std::string& why) {
    // Cleared first so nothing earlier survives; on failure the map still holds what was read
    // before the damaged line.
    map = SourceMap();
    size_t lineNumber = 0;
    while (!text.empty()) {
        const size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (++lineNumber > kMaxLines) {
            why = "more lines than any script makes";
            return false;
        }
        if (lineNumber == 1) {
            if (line != kHeader) {
                why = "not a line map";
                return false;
            }
        } else if (line.starts_with("file ")) {
            map.files_.emplace_back(line.substr(5));
        } else if (line.starts_with("at ")) {
            line.remove_prefix(3);
            Run run{};
            // An "at" line needs exactly four numbers, a file declared by an earlier "file" line,
            // and a first instruction above the previous run's; after a run at 10, a run at 10 or
            // 5 fails.
            if (!ReadNumber(line, run.first) || !ReadNumber(line, run.at.file) || !ReadNumber(line, run.at.line) ||
                !ReadNumber(line, run.at.column) || !line.empty() || run.at.file >= map.files_.size() ||
                (!map.runs_.empty() && run.first <= map.runs_.back().first)) {
                why = "line " + std::to_string(lineNumber) + " is damaged";
                return false;
            }
            map.runs_.push_back(run);
        } else if (!line.empty()) {
            why = "line " + std::to_string(lineNumber) + " is damaged";
            return false;
        }
    }
    if (lineNumber == 0) {
        why = "empty";
        return false;
    }
    return true;
}

std::string SourceMap::Describe(uint32_t instruction) const {
    // The last run starting at or before the instruction.
    const auto after = std::upper_bound(runs_.begin(), runs_.end(), instruction,
                                        [](uint32_t at, const Run& run) { return at < run.first; });
    if (after == runs_.begin()) return {};
    const Position& at = std::prev(after)->at;
    return files_[at.file] + ":" + std::to_string(at.line) + ":" + std::to_string(at.column);
}

std::string SourceMapEntryName(std::string_view image) { return std::string(image) + ".lines"; }

}  // namespace kovra
