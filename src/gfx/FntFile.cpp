/*
 * Turns the glyphs into the bitmap font layout. Every glyph is checked and the total size worked
 * out first, before anything is appended. Then the header, the 16-byte records and the bitmaps are
 * appended in glyph order, so each offset written in a record points at the bitmap written later.
 * A refused glyph list leaves `bytes` empty.
 */
#include "gfx/FntFile.h"

#include "fs/ByteOrder.h"
#include "platform/Log.h"

namespace kovra {

bool EncodeFnt(std::span<const FntGlyph> glyphs, std::vector<uint8_t>& bytes) {
    bytes.clear();
    // Every offset must fit the record's 32 bits; the file is refused long before.
    uint64_t size = kFntHeaderSize + uint64_t{kFntRecordSize} * glyphs.size();
    for (size_t i = 0; i < glyphs.size(); ++i) {
        const FntGlyph& g = glyphs[i];
        if (g.width < 0 || g.height < 0 || g.width > kFntMaxGlyphSide ||
            g.height > kFntMaxGlyphSide) {
            log::Error("glyph %zu is %d x %d; a side runs from 0 to %d", i, g.width, g.height,
                       kFntMaxGlyphSide);
            return false;
        }
        const uint64_t area = static_cast<uint64_t>(g.width) * static_cast<uint64_t>(g.height);
        if (!g.words.empty() && g.words.size() != area) {
            log::Error("glyph %zu is %d x %d but has %zu pixels", i, g.width, g.height,
                       g.words.size());
            return false;
        }
        size += 2 * g.words.size();
    }
    // Capping the total at INT32_MAX keeps the uint32_t offsets below from wrapping. It also keeps
    // the glyph count within the signed count field.
    if (size > INT32_MAX) {
        log::Error("%zu glyphs take %llu bytes, more than a font file holds", glyphs.size(),
                   static_cast<unsigned long long>(size));
        return false;
    }
    bytes.reserve(static_cast<size_t>(size));
    bytes.insert(bytes.end(), std::begin(kFntMagic), std::end(kFntMagic));
    bytes.push_back(0);
    PutLe32(bytes, static_cast<uint32_t>(glyphs.size()));
    // Offsets start right after the records. With two glyphs, the first 3 × 2 with words, the
    // first offset is 8 + 32 = 40 and the next is 40 + 3 × 2 × 2 = 52.
    uint32_t offset = kFntHeaderSize + kFntRecordSize * static_cast<uint32_t>(glyphs.size());
    for (const FntGlyph& g : glyphs) {
        // A negative top keeps its two's complement bits.
        PutLe32(bytes, static_cast<uint32_t>(g.top));
        PutLe32(bytes, static_cast<uint32_t>(g.width));
        PutLe32(bytes, static_cast<uint32_t>(g.height));
        // A glyph without words still advances `offset` by zero, so the glyphs after it keep
        // matching offsets.
        PutLe32(bytes, g.words.empty() ? 0 : offset);
        offset += 2 * static_cast<uint32_t>(g.words.size());
    }
    for (const FntGlyph& g : glyphs) {
        for (uint16_t word : g.words) PutLe16(bytes, word);
    }
    return true;
}

}  // namespace kovra
