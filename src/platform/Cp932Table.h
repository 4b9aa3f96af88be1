#pragma once
// Code page 932 character codes to Unicode code points, for glyph lookup. Each lead byte's
// row of 256 trail bytes is converted once, the first time a character of it is asked for,
// so looking a character up afterwards costs two array reads and allocates nothing.

#include <array>
#include <cstdint>
#include <memory>

namespace kovra::platform {

class Cp932Table {
public:
    /// The code point of `code`: a single byte (0x00..0xFF), or lead × 256 + trail for a
    /// double-byte character. 0 for a code the code page does not map, a lone lead byte, or
    /// two bytes whose first is no lead byte.
    char32_t ToUnicode(uint16_t code);

private:
    using Row = std::array<char32_t, 256>;
    // Row 0 holds the single bytes; row L the double-byte characters of lead byte L.
    static std::unique_ptr<Row> BuildRow(uint8_t lead);

    std::array<std::unique_ptr<Row>, 256> rows_;
};

}  // namespace kovra::platform
