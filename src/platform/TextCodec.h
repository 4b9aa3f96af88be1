#pragma once
// Shift-JIS (code page 932) <-> UTF-8. Engine text stays Shift-JIS; it is converted only
// where it meets the desktop: window titles, message boxes, file names on disk, glyph lookup.

#include <string>
#include <string_view>

namespace kovra::text {

/// Strict conversions: false (and `out` cleared) on a byte sequence that does not convert,
/// including a lead byte cut off at the end of the input.
bool SjisToUtf8(std::string_view sjis, std::string& out);
bool Utf8ToSjis(std::string_view utf8, std::string& out);

/// Lenient conversion for display: every byte that does not convert becomes '?'.
std::string SjisToUtf8Lossy(std::string_view sjis);

}  // namespace kovra::text
