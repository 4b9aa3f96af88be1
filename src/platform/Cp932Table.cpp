/*
 * Maps Shift JIS codes to Unicode code points. Each 256-entry row of the table is built the first
 * time a code with that high byte is looked up, by decoding every possible second byte through
 * SjisToUtf8. A result is kept only when it is exactly one code point.
 */
#include "platform/Cp932Table.h"

#include <string>

#include "platform/TextCodec.h"

namespace kovra::platform {
namespace {

// The code point of `utf8` when it is exactly one well-formed UTF-8 sequence, else 0.
char32_t SingleCodePoint(const std::string& utf8) {
    if (utf8.empty()) return 0;
    auto byte = [&](size_t i) { return static_cast<uint8_t>(utf8[i]); };
    uint8_t first = byte(0);
    // Lead bytes from 0x80 to 0xDF are all treated as starting a two-byte sequence.
    size_t length = first < 0x80 ? 1 : first >= 0xF0 ? 4 : first >= 0xE0 ? 3 : 2;
    if (utf8.size() != length) return 0;
    if (length == 1) return first;
    // 0x7F >> length keeps the lead byte's payload bits. For a three-byte sequence that is 0x7F >>
    // 3 = 0x0F, the low four bits.
    char32_t point = first & (0x7F >> length);
    for (size_t i = 1; i < length; ++i) point = (point << 6) | (byte(i) & 0x3F);
    return point;
}

}  // namespace

char32_t Cp932Table::ToUnicode(uint16_t code) {
    uint8_t lead = static_cast<uint8_t>(code >> 8);
    // A nonzero high byte must be a lead byte, else the result is 0. High byte 0 uses row 0, which
    // holds the single-byte codes.
    if (lead != 0 && !text::IsLeadByte(lead)) return 0;
    std::unique_ptr<Row>& row = rows_[lead];
    // Rows are built once and kept in rows_, so later lookups in the same row are a single index.
    if (!row) row = BuildRow(lead);
    return (*row)[code & 0xFF];
}

std::unique_ptr<Cp932Table::Row> Cp932Table::BuildRow(uint8_t lead) {
    auto row = std::make_unique<Row>();
    std::string sjis, utf8;
    for (int second = 0; second < 256; ++second) {
        sjis.clear();
        // Row 0 decodes the lone second byte, and every other row decodes the lead byte followed
        // by it. A decode that fails or yields more than one code point stores 0.
        if (lead != 0) sjis += static_cast<char>(lead);
        sjis += static_cast<char>(second);
        (*row)[second] = text::SjisToUtf8(sjis, utf8) ? SingleCodePoint(utf8) : 0;
    }
    return row;
}

}  // namespace kovra::platform
