#pragma once
// Shift-JIS (code page 932) <-> UTF-8. Engine text stays Shift-JIS; it is converted only
// where it meets the desktop: window titles, message boxes, file names on disk, glyph lookup.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace kovra::text {

/// The first byte of a Shift-JIS double-byte character.
constexpr bool IsLeadByte(uint8_t byte) {
    return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
}

/// Length of the longest start of `sjis` that fits in `maxBytes` without cutting a
/// double-byte character (a lead byte without its trail byte is left out too).
constexpr size_t FitPrefix(std::string_view sjis, size_t maxBytes) {
    size_t length = 0;
    while (length < sjis.size()) {
        size_t width = IsLeadByte(static_cast<uint8_t>(sjis[length])) ? 2 : 1;
        if (length + width > sjis.size() || length + width > maxBytes) break;
        length += width;
    }
    return length;
}

/// Strict conversions: false (and `out` cleared) on a byte sequence that does not convert,
/// including a lead byte cut off at the end of the input.
bool SjisToUtf8(std::string_view sjis, std::string& out);
bool Utf8ToSjis(std::string_view utf8, std::string& out);

/// Lenient conversion for display: every byte that does not convert becomes '?'.
std::string SjisToUtf8Lossy(std::string_view sjis);

}  // namespace kovra::text
