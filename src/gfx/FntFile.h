#pragma once
// The bitmap font file: pre-drawn glyphs for the decorative text of scene objects.
// Little-endian:
//
//   0   3  "FNT"
//   3   1  not checked
//   4   4  glyph record count n (signed)
//   8  16n glyph records: top (signed; the first row's distance below the string origin),
//          width, height, data offset (from the start of the file; 0: no bitmap)
//   …      the bitmaps: width × height 16-bit words row by row, the high byte the alpha and
//          the low byte the grey level
//
// A character's glyph index comes from its Shift-JIS bytes: row 0 holds the single-byte
// characters (0x20-0x7F at 0-95, the half-width katakana 0xA0-0xDF at 96-159), and every lead
// byte owns a row of 189 entries, one per trail byte from 0x40 to 0xFC.

#include <cstdint>
#include <span>
#include <vector>

namespace kovra {

inline constexpr uint8_t kFntMagic[3] = {'F', 'N', 'T'};
inline constexpr uint32_t kFntHeaderSize = 8;
inline constexpr uint32_t kFntRecordSize = 16;
/// The widest and tallest glyph the reader takes: far beyond any real font, and small enough
/// that one glyph's bitmap stays a modest read.
inline constexpr int32_t kFntMaxGlyphSide = 4096;
inline constexpr int32_t kFntRowLength = 189;

struct FntRecord {
    int32_t top = 0;
    int32_t width = 0;
    int32_t height = 0;
    uint32_t dataOffset = 0;
};

/// Whether a character starting with this byte takes a second byte in a bitmap font string.
/// This is wider than Shift-JIS lead bytes: 0x80 and 0xFD-0xFF count too.
constexpr bool IsFntDoubleByte(uint8_t first) {
    return (first >= 0x80 && first <= 0x9F) || first >= 0xE0;
}

/// The glyph index of a character (`trail` is read only for double-byte characters). It may
/// be negative (control bytes, trail bytes below 0x40), which no glyph has.
constexpr int64_t FntGlyphIndex(uint8_t first, uint8_t trail) {
    if (first <= 0x7F) return int64_t{first} - 0x20;
    if (first <= 0x9F) return kFntRowLength * (int64_t{first} - 0x80) + (int64_t{trail} - 0x40);
    if (first <= 0xDF) return int64_t{first} - 0x40;
    return kFntRowLength * (int64_t{first} - 0xC0) + (int64_t{trail} - 0x40);
}

/// One glyph to write: its record's top, width and height, and width × height words (alpha
/// << 8 | grey). A glyph without words gets no bitmap (data offset 0) but keeps its width,
/// which still moves the text on.
struct FntGlyph {
    int32_t top = 0;
    int32_t width = 0;
    int32_t height = 0;
    std::vector<uint16_t> words;
};

/// The font file holding these glyphs at indices 0, 1, …; bitmaps follow the records in
/// glyph order. False (with a log line) when a glyph's size is negative or beyond the
/// reader's limit, or its words are not width × height.
bool EncodeFnt(std::span<const FntGlyph> glyphs, std::vector<uint8_t>& bytes);

}  // namespace kovra
