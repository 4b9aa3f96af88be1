#pragma once
// Where each instruction of a compiled script came from in its sources, kept beside the image
// as the entry "NAME.lines" (the image format stays as it is), so that errors met while the
// script runs can name a source position instead of an instruction number.
//
// The file is text: a first line "kovra-lines 1", then "file NAME" lines numbering the source
// files from 0, then "at INSTRUCTION FILE LINE COLUMN" lines in ascending instruction order,
// each holding for the instructions up to the next.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kovra {

class SourceMap {
public:
    struct Position {
        uint32_t file = 0;
        int32_t line = 0;
        int32_t column = 0;
        bool operator==(const Position&) const = default;
    };

    /// Numbers a source file; returns its number.
    uint32_t AddFile(std::string name);
    /// Instruction `instruction` and those after it come from `at` (instructions in
    /// ascending order; a run at the same position is kept once).
    void Add(uint32_t instruction, const Position& at);

    std::string Serialize() const;
    /// Reads a map; false with the reason for anything malformed (it comes from a game's
    /// archives).
    static bool Parse(std::string_view text, SourceMap& map, std::string& why);

    /// "file:line:col" of `instruction`; empty when the map does not reach it.
    std::string Describe(uint32_t instruction) const;

private:
    struct Run {
        uint32_t first;
        Position at;
    };
    std::vector<std::string> files_;
    std::vector<Run> runs_;
};

/// The map's entry name for the script image `image`.
std::string SourceMapEntryName(std::string_view image);

}  // namespace kovra
