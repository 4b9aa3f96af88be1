#pragma once
// The script's printf: a Shift-JIS format text with integer conversions only, so that no
// format from game data can read memory it was not given.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace kovra {

/// Formats `values` in order into the text. Conversions are %d, %i, %u, %x, %X, %o and %c
/// with the flags "-+ #0", a width and a precision of up to 255, and %% for a percent sign;
/// a conversion past the last value takes 0, and anything else after a '%' is copied as it
/// stands. The result is cut to at most `maxBytes` bytes without splitting a character.
std::string FormatScriptText(std::string_view format, std::span<const int32_t> values, size_t maxBytes);

}  // namespace kovra
