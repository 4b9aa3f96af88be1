#pragma once
// The readable source of a game definition: a record file of "Name = value" lines and one
// tab-separated text file per table, all UTF-8. See docs/game-definition.md.

#include <string>
#include <vector>

#include "data/SystemDefinition.h"

namespace kovra::tool {

/// Compiles the record source at `sourcePath` and the table sources beside it into
/// `definition` (items, tables with the command items' fixed columns filled in). Errors go
/// to `errors` as "file:line: message"; warnings to `warnings`. True when there is no error.
bool CompileDefinition(const std::string& sourcePath, SystemDefinition& definition,
                       std::vector<std::string>& errors, std::vector<std::string>& warnings);

/// Writes "System.dat" and every named table file into `folder`.
bool WriteDefinitionFiles(const std::string& folder, const SystemDefinition& definition);

/// The source form of a definition: the record and then every table, each under a comment
/// line giving its number and file name.
std::string DescribeDefinition(const SystemDefinition& definition);

/// Name of the table source for a table file name: its extension replaced by ".tsv".
std::string TableSourceName(const std::string& tableFileUtf8);

}  // namespace kovra::tool
