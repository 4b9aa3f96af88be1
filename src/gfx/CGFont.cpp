/*
 * Loads bitmap fonts and lays out and draws text with them. Each Load method records the name,
 * opens file_ over its source and hands over to ReadRecords, which checks the header and parses
 * every glyph record at once. ForEachGlyph maps single- and double-byte characters to records and
 * advances a cursor. Measure and Draw both walk the text through it, so they place glyphs
 * identically. Draw reads only the clipped rows of each glyph from the still-open file through
 * ReadRows into words_, which is reused from glyph to glyph.
 */
#include "gfx/CGFont.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "fs/ByteOrder.h"
#include "gfx/CSurface.h"
#include "platform/Log.h"

namespace kovra {

namespace {

// Clamps to the int32 range rather than wrapping, so a width of 3,000,000,000 comes out as
// 2,147,483,647.
int32_t Saturate(int64_t value) {
    return static_cast<int32_t>(std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

}  // namespace

bool CGFont::LoadEntry(const CPack& pack, std::string_view name) {
    // The name is stored before opening because ReadRecords and ReadRows put it into their log
    // lines.
    name_ = name;
    if (!file_.OpenEntry(pack, name)) {
        log::Error("bitmap font %s: no such entry, or it cannot be read",
                   log::Printable(name).c_str());
        return false;
    }
    return ReadRecords();
}

bool CGFont::LoadDiskFile(const std::string& diskPath) {
    name_ = diskPath;
    if (!file_.OpenDiskFile(diskPath, false)) {
        log::Error("bitmap font %s cannot be opened", diskPath.c_str());
        return false;
    }
    return ReadRecords();
}

bool CGFont::LoadBytes(std::vector<uint8_t> bytes, std::string_view name) {
    name_ = name;
    // This opening has no failure path here; damaged bytes are caught by ReadRecords.
    file_.OpenOwnedMemory(std::move(bytes));
    return ReadRecords();
}

bool CGFont::ReadRecords() {
    const char* name = name_.c_str();
    uint8_t header[kFntHeaderSize];
    if (file_.Read(kFntHeaderSize, header) != kFntHeaderSize) {
        log::Error("bitmap font %s: %llu bytes, too short for its header", name,
                   static_cast<unsigned long long>(file_.Size()));
        return false;
    }
    if (std::memcmp(header, kFntMagic, sizeof kFntMagic) != 0) {
        log::Error("bitmap font %s: does not start with \"FNT\"", name);
        return false;
    }
    // The glyph count is at bytes 4 to 7, little-endian, and read as signed, so a value with the
    // top bit set shows up as negative and is refused.
    const auto count = static_cast<int32_t>(LoadLe32(header + 4));
    if (count < 0) {
        log::Error("bitmap font %s: glyph count %d", name, count);
        return false;
    }
    // The count is checked against the bytes there before anything is reserved for it.
    const uint64_t recordBytes = uint64_t{kFntRecordSize} * static_cast<uint64_t>(count);
    // The product is formed in 64 bits, so no 31-bit count can overflow it. A header claiming a
    // million glyphs in a 100-byte file is refused here, before the vector below is sized.
    if (kFntHeaderSize + recordBytes > file_.Size()) {
        log::Error("bitmap font %s: %d glyph records need %llu bytes; the file has %llu", name,
                   count, static_cast<unsigned long long>(kFntHeaderSize + recordBytes),
                   static_cast<unsigned long long>(file_.Size()));
        return false;
    }
    std::vector<uint8_t> bytes(static_cast<size_t>(recordBytes));
    if (file_.Read(static_cast<uint32_t>(recordBytes), bytes.data()) != recordBytes) {
        log::Error("bitmap font %s: its glyph records cannot be read", name);
        return false;
    }
    // Each record is parsed from its own slice of the buffer, with four little-endian fields at
    // offsets 0, 4, 8 and 12.
    records_.resize(static_cast<size_t>(count));
    for (size_t i = 0; i < records_.size(); ++i) {
        const uint8_t* at = bytes.data() + i * kFntRecordSize;
        FntRecord& r = records_[i];
        r.top = static_cast<int32_t>(LoadLe32(at));
        r.width = static_cast<int32_t>(LoadLe32(at + 4));
        r.height = static_cast<int32_t>(LoadLe32(at + 8));
        r.dataOffset = LoadLe32(at + 12);
        // Sides are checked now because every layout depends on widths. One bad record refuses the
        // whole font, and records_ is cleared so that no half-read table remains.
        if (r.width < 0 || r.height < 0 || r.width > kFntMaxGlyphSide ||
            r.height > kFntMaxGlyphSide) {
            log::Error("bitmap font %s: glyph %zu is %d x %d; a side runs from 0 to %d", name, i,
                       r.width, r.height, kFntMaxGlyphSide);
            records_.clear();
            return false;
        }
    }
    return true;
}

template <typename Visit>
void CGFont::ForEachGlyph(std::string_view text, Visit&& visit) const {
    // The cursor is kept in 64 bits because a long text of wide glyphs can pass the int32 range;
    // Measure saturates its results later.
    int64_t cursor = 0;
    for (size_t i = 0; i < text.size();) {
        const auto first = static_cast<uint8_t>(text[i]);
        uint8_t trail = 0;
        if (IsFntDoubleByte(first)) {
            // A lead byte with no trail byte is the last byte of the text, so the walk simply
            // ends.
            if (i + 1 == text.size()) break;
            trail = static_cast<uint8_t>(text[i + 1]);
            i += 2;
        } else {
            i += 1;
        }
        const int64_t index = FntGlyphIndex(first, trail);
        // A character whose index is negative or not below the record count is skipped without
        // moving the cursor.
        if (index < 0 || static_cast<uint64_t>(index) >= records_.size()) continue;
        const FntRecord& record = records_[static_cast<size_t>(index)];
        visit(record, cursor);
        // For example, glyphs of width 5 and 7 start at 0 and 7, and the second ends at 14.
        cursor += int64_t{record.width} + 2;
    }
}

TextExtent CGFont::Measure(std::string_view text) const {
    int64_t minLeft = 100, minTop = 100, maxRight = -100, maxBottom = -100;
    bool any = false;
    // With the two glyphs above, both with top 3 and height 10, the box ends at left 0, top 3,
    // right 14 and bottom 13, which gives the extent {0, 3, 14, 10}.
    ForEachGlyph(text, [&](const FntRecord& r, int64_t cursor) {
        any = true;
        minLeft = std::min(minLeft, cursor);
        minTop = std::min<int64_t>(minTop, r.top);
        maxRight = std::max(maxRight, cursor + r.width);
        maxBottom = std::max(maxBottom, int64_t{r.top} + r.height);
    });
    if (!any) return {};
    return {Saturate(minLeft), Saturate(minTop), Saturate(maxRight - minLeft),
            Saturate(maxBottom - minTop)};
}

bool CGFont::ReadRows(const FntRecord& r, int32_t first, int32_t last) {
    // Each pixel is a 16-bit word, so a row takes 2 × width bytes. For width 10, height 12 and
    // offset 1000, rows 3 to 5 start at 1060, and the whole bitmap ends at 1240.
    const uint64_t rowBytes = 2 * static_cast<uint64_t>(r.width);
    const uint64_t start = r.dataOffset + rowBytes * static_cast<uint64_t>(first);
    const uint64_t end = uint64_t{r.dataOffset} + rowBytes * static_cast<uint64_t>(r.height);
    // The end of the whole bitmap is checked, not just the end of the requested rows. The start
    // must also fit the signed 32-bit offset that Seek takes.
    if (end > file_.Size() || start > static_cast<uint64_t>(INT32_MAX)) {
        log::Warning(
            "bitmap font %s: a %d x %d bitmap at %u runs past the end of the file "
            "(%llu bytes); the glyph is left out",
            name_.c_str(), r.width, r.height, r.dataOffset,
            static_cast<unsigned long long>(file_.Size()));
        return false;
    }
    // The rows [first, last) take count bytes, and words_ holds half as many words. It is resized
    // in place, so an earlier glyph's buffer is reused.
    const auto count = static_cast<uint32_t>(rowBytes * static_cast<uint64_t>(last - first));
    words_.resize(count / 2);
    // The bytes land in words_ unconverted; Draw decodes each one with LoadLe16, so the host byte
    // order does not matter.
    if (!file_.Seek(SeekOrigin::Begin, static_cast<int32_t>(start)) ||
        file_.Read(count, words_.data()) != count) {
        log::Warning("bitmap font %s: a glyph bitmap at %u cannot be read", name_.c_str(),
                     r.dataOffset);
        return false;
    }
    return true;
}

void CGFont::Draw(CSurface& surface, std::string_view text, int x, int y) {
    // The clipping rectangle is kept in stored pixels, half of what callers use on the
    // half-resolution surfaces.
    const int scale = surface.IsHalf() ? 2 : 1;
    const Rect& c = surface.ClipRect();
    // SetPixel halves the coordinates it receives, so the clip is doubled to caller coordinates to
    // match. A stored clip right of 160 on a half surface becomes 320.
    const int64_t clipLeft = int64_t{c.left} * scale, clipTop = int64_t{c.top} * scale;
    const int64_t clipRight = int64_t{c.right} * scale, clipBottom = int64_t{c.bottom} * scale;
    // If the surface cannot be locked, nothing is drawn.
    if (!surface.Lock()) return;
    ForEachGlyph(text, [&](const FntRecord& r, int64_t cursor) {
        // A record with offset 0 has no bitmap: the glyph still takes its width in the layout but
        // draws nothing.
        if (r.dataOffset == 0) return;
        const int64_t left = x + cursor, top = int64_t{y} + r.top;
        // The part of the bitmap inside the clipping rectangle; only its rows are read.
        const int64_t col0 = std::max<int64_t>(0, clipLeft - left);
        const int64_t col1 = std::min<int64_t>(r.width, clipRight - left);
        const int64_t row0 = std::max<int64_t>(0, clipTop - top);
        const int64_t row1 = std::min<int64_t>(r.height, clipBottom - top);
        // Example: a glyph of width 8 whose left edge is at −3 with a clip left of 0 gets col0 3,
        // so only columns 3 to 7 are written. A glyph entirely outside the clip is not read at
        // all.
        if (col0 >= col1 || row0 >= row1) return;
        if (!ReadRows(r, static_cast<int32_t>(row0), static_cast<int32_t>(row1))) return;
        for (int64_t row = row0; row < row1; ++row) {
            // words_ starts at row0 and holds every column of each row read, so the row's address
            // is offset by (row − row0) whole rows.
            const uint8_t* bytes =
                reinterpret_cast<const uint8_t*>(words_.data()) +
                2 * static_cast<size_t>(row - row0) * static_cast<size_t>(r.width);
            for (int64_t col = col0; col < col1; ++col) {
                const uint16_t word = LoadLe16(bytes + 2 * static_cast<size_t>(col));
                // The high byte of the word becomes the alpha and the low byte is copied into red,
                // green and blue, so the word 0x80FF becomes 0x80FFFFFF. SetPixel ignores points
                // off the surface.
                surface.SetPixel(
                    static_cast<int>(left + col), static_cast<int>(top + row),
                    static_cast<uint32_t>(word >> 8) << 24 | (word & 0xFFu) * 0x010101u);
            }
        }
    });
    // The surface is unlocked once, after every glyph, including glyphs that were skipped or
    // failed to read.
    surface.Unlock();
}

}  // namespace kovra
