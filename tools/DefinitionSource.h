#pragma once
// The readable source of a game definition: a record file of "Name = value" lines and one
// tab-separated text file per table, all UTF-8. See docs/game-definition.md.

#include <array>
#include <string>
#include <vector>

#include "data/SystemDefinition.h"

namespace kovra::tool {

/// Where the rows of one table stand in its source, so that checks can name a cell.
struct TableSourcePlaces {
    std::string file;            // the table source's name ("Music.tsv"); empty without one
    std::vector<int> rowLines;   // the source line of each row of the table
    /// For each row, the column (in characters, from 1) where each of its cells starts, in
    /// the source's column order.
    std::vector<std::vector<int>> cellColumns;
    /// Table columns before this one are filled by the compiler and stand in no source.
    size_t firstSourceColumn = 0;
};

using DefinitionPlaces = std::array<TableSourcePlaces, kTableCount>;

/// Compiles the record source at `sourcePath` and the table sources beside it into
/// `definition` (items, tables with the command items' fixed columns filled in). Errors go
/// to `errors` as "file:line: message"; warnings to `warnings`. True when there is no error.
/// With `places`, also tells where each table's rows stand in their sources.
bool CompileDefinition(const std::string& sourcePath, SystemDefinition& definition,
                       std::vector<std::string>& errors, std::vector<std::string>& warnings,
                       DefinitionPlaces* places = nullptr);

/// Writes "System.dat" and every named table file into `folder`.
bool WriteDefinitionFiles(const std::string& folder, const SystemDefinition& definition);

/// The source form of a definition: the record and then every table, each under a comment
/// line giving its number and file name.
std::string DescribeDefinition(const SystemDefinition& definition);

/// Name of the table source for a table file name: its extension replaced by ".tsv".
std::string TableSourceName(const std::string& tableFileUtf8);

}  // namespace kovra::tool
