#pragma once
// A bitmap font (FntFile.h): its glyph records, read whole when it opens, and the open file,
// which stays open while the font lives because glyph bitmaps are read only when a string
// that uses them is drawn.
//
// Damage is caught where it can do harm: a file whose count is negative, whose records run
// past its end, or that holds a glyph wider or taller than kFntMaxGlyphSide is refused when
// it opens (sizes decide the layout of every string). A bitmap whose offset runs past the end
// of the file is found when it is drawn: that glyph is left out, with a log line, and the
// text moves on by its width as usual.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fs/CFile.h"
#include "gfx/FntFile.h"

namespace kovra {

class CPack;
class CSurface;

/// The box a string's glyphs cover, relative to the string origin.
struct TextExtent {
    int32_t left = 0, top = 0, width = 0, height = 0;
    bool operator==(const TextExtent&) const = default;
};

class CGFont {
public:
    CGFont() = default;
    virtual ~CGFont() = default;
    CGFont(const CGFont&) = delete;
    CGFont& operator=(const CGFont&) = delete;

    /// Opens the font from an archive entry, a disk file (tools) or bytes in memory (tests,
    /// fuzzing) and reads its records. False, with a log line naming `name`, for a file that
    /// cannot be opened, is too short, lacks the magic, or is damaged as described above.
    bool LoadEntry(const CPack& pack, std::string_view name);
    bool LoadDiskFile(const std::string& diskPath);
    bool LoadBytes(std::vector<uint8_t> bytes, std::string_view name);

    const std::vector<FntRecord>& Records() const { return records_; }
    const std::string& Name() const { return name_; }

    /// The box of the text's glyphs: glyphs follow each other with 2 pixels between them, a
    /// glyph's top is its record's. The box starts from left 100, top 100, right −100, bottom
    /// −100 (a start, not a limit: a text whose glyphs all lie below 100 still measures from
    /// 100). Characters without a glyph (index not below the record count) take no place; a
    /// text without glyphs measures 0 × 0. Sizes beyond 32 bits are cut to the largest value.
    TextExtent Measure(std::string_view text) const;
    /// Writes the glyphs with the string origin at (x, y): each bitmap word becomes a grey
    /// pixel carrying its own alpha, replacing what was there (no blending), inside the
    /// surface's clipping rectangle.
    void Draw(CSurface& surface, std::string_view text, int x, int y);

private:
    bool ReadRecords();
    /// Calls visit(record, cursor) for each character that has a glyph, in order, with the
    /// cursor where the glyph starts. A lead byte at the end of the text is dropped.
    template <typename Visit>
    void ForEachGlyph(std::string_view text, Visit&& visit) const;
    /// Reads rows [first, last) of a glyph's bitmap into words_; false (logged) when they are
    /// not all in the file.
    bool ReadRows(const FntRecord& record, int32_t first, int32_t last);

    CFile file_;
    std::vector<FntRecord> records_;
    std::vector<uint16_t> words_;  // the rows being drawn, kept for the next glyph
    std::string name_;
};

}  // namespace kovra
