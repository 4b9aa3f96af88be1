#pragma once
// Archive entry names (Shift-JIS) shown to people and turned into file names.

#include <string>
#include <string_view>

namespace kovra::tool {

/// The name in UTF-8; bytes that do not convert, and control characters, as \xNN.
std::string DisplayName(std::string_view sjis);

/// A file name that stays inside the folder it is written to, whatever the entry name
/// holds: separators ('/' and '\') become '_', and "", "." and ".." get a leading '_'.
std::string SafeEntryFileName(std::string_view sjis);

}  // namespace kovra::tool
