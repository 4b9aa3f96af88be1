#pragma once
// The script subcommands (disasm, run, compile) and what they share.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "ToolCommand.h"

namespace kovra {
class CDecode;
}

namespace kovra::tool {

int RunDisasm(const std::vector<std::string>& arguments);
int RunScript(const std::vector<std::string>& arguments);
int RunCompile(const std::vector<std::string>& arguments);

/// The subcommand of that name from the command table.
const ToolCommand& CommandNamed(std::string_view name);

/// Loads the script image file at `path` (a disk path) under its file name.
bool LoadImageFile(const std::string& path, CDecode& runner);
/// Loads the image stored as entry `name` (UTF-8) of a PAC archive.
bool LoadImageFromArchive(const std::string& archivePath, const std::string& name, CDecode& runner);

/// Prints instruction `index` of `image` as one disassembly line.
void PrintInstruction(const CDecode& image, int32_t index);

/// Shift-JIS text as a quoted UTF-8 string: quotes and backslashes escaped, control bytes and
/// bytes that do not convert as \xNN.
std::string QuotedText(std::string_view sjis);

}  // namespace kovra::tool
