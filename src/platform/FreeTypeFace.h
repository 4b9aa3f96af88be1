#pragma once
// One font file's face, opened once and kept, with the sizes a logical font asks for.
//
// A logical font names its cell, not its em: the em size in pixels is
// height × unitsPerEm ÷ (usWinAscent + usWinDescent) of the OS/2 table (the hhea ascender and
// descender when the font has no OS/2 table), and a non-zero average width scales the
// horizontal em to averageWidth × unitsPerEm ÷ xAvgCharWidth (else it equals the vertical
// one). Both are rounded to the nearest 1/64 pixel and handed to FreeType as they are: the
// outlines are scaled by that fraction, not by a whole number of pixels, since they are
// drawn unhinted. The ascent is height × usWinAscent ÷ (usWinAscent + usWinDescent),
// rounded to the nearest pixel.

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace kovra::platform {

class FreeTypeFace {
public:
    /// Opens face `index` of `file`; null when FreeType cannot, or the face has no outlines.
    static std::unique_ptr<FreeTypeFace> Open(FT_Library library, const std::string& file,
                                              int index);
    ~FreeTypeFace();
    FreeTypeFace(const FreeTypeFace&) = delete;
    FreeTypeFace& operator=(const FreeTypeFace&) = delete;

    /// Makes the size of a logical font of this cell the face's active size. Each size is
    /// set up once and kept, so switching back to it costs nothing. False when FreeType
    /// refuses the size, or when an em would pass 4,096 pixels (only damaged metrics, such as
    /// an xAvgCharWidth of 1, ask for that).
    bool UseSize(int height, int averageWidth);
    /// The baseline's distance from the cell's top for a cell `height` pixels high.
    int Ascent(int height) const;
    /// Whether the face is drawn bold by design (OS/2 weight class 700 or more, or the
    /// bold style flag of a font without OS/2 table).
    bool IsBold() const { return bold_; }

    FT_Face Face() const { return face_; }
    /// "Family Style — file", for diagnostics.
    std::string Describe() const;

private:
    FreeTypeFace(FT_Face face, std::string file);

    struct SizeEntry {
        FT_F26Dot6 emX;
        FT_F26Dot6 emY;
        FT_Size size;
    };
    // Text uses a handful of sizes; past this many, the oldest size object is set anew.
    static constexpr size_t kMaxSizes = 8;
    static constexpr FT_F26Dot6 kMaxEm = 4096 * 64;

    FT_Face face_;
    std::string file_;
    int64_t unitsPerEm_ = 0;
    int64_t ascentUnits_ = 0;   // usWinAscent
    int64_t cellUnits_ = 0;     // usWinAscent + usWinDescent
    int64_t averageUnits_ = 0;  // xAvgCharWidth; 0 when the font has none
    bool bold_ = false;
    std::vector<SizeEntry> sizes_;
    size_t nextReused_ = 0;
};

}  // namespace kovra::platform
