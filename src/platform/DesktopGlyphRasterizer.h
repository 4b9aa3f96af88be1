#pragma once
// The outline-font service on FreeType and fontconfig.
//
// Faces resolve as FontMatcher.h describes (or all to one pinned file), once per face name
// and weight; each font file is opened once and each of its sizes set up once
// (FreeTypeFace.h has the size rules). A character is converted from code page 932 to
// Unicode, its outline loaded unhinted and without embedded bitmaps, rendered with 256
// levels of coverage and each coverage v quantised to the level (v × 64 + 127) ÷ 255.
//
// Weight 700 and above asks for a bold face of the family. When the face found is not bold
// by design, the glyph is drawn one pixel wider instead: each row's coverage becomes
// c[x] + c[x − 1] (at most full), over one more column on the right. That thickens every
// vertical stroke by exactly one pixel to the right, keeps the left edge and the height,
// and never lightens a pixel. Widening the outline itself (FreeType's emboldening) would add
// about three quarters of the drawing's cost to every character of every message, and moves
// curved glyphs' edges by zero to two pixels.

#include <ft2build.h>
#include FT_FREETYPE_H

#include <map>
#include <memory>
#include <string>
#include <utility>

#include "platform/Cp932Table.h"
#include "platform/FontMatcher.h"
#include "platform/FreeTypeFace.h"
#include "platform/GlyphRasterizer.h"

namespace kovra::platform {

class DesktopGlyphRasterizer final : public GlyphRasterizer {
public:
    /// With a non-empty `overrideFile`, every face is face 0 of that file.
    explicit DesktopGlyphRasterizer(std::string overrideFile);
    ~DesktopGlyphRasterizer() override;
    DesktopGlyphRasterizer(const DesktopGlyphRasterizer&) = delete;
    DesktopGlyphRasterizer& operator=(const DesktopGlyphRasterizer&) = delete;

    /// Cell heights and average widths above kMaxPixels give an empty image, as does a height
    /// of 0 or less; a negative average width counts as its magnitude.
    bool Render(const GlyphFont& font, uint16_t code, GlyphImage& image) override;
    /// With an override file, that file's family alone.
    std::vector<std::string> FaceList() override;
    std::string DescribeFace(const GlyphFont& font) override;

    static constexpr int kMaxPixels = 1024;

private:
    // What a face name and weight resolved to; face is null when nothing could be opened.
    struct Resolution {
        FreeTypeFace* face = nullptr;
        bool syntheticBold = false;
    };

    const Resolution& Resolve(const std::string& faceSjis, bool bold);
    Resolution ResolveUncached(const std::string& faceSjis, bool bold);
    FreeTypeFace* OpenFace(const FontFile& file);
    FontMatcher& Matcher();
    // Makes `font` the current font; false when its face cannot be had.
    bool Select(const GlyphFont& font);
    // Draws `code` in the current font; false when it has no ink (the image is then 0 × 0).
    bool DrawCurrent(uint16_t code, GlyphImage& image);
    // The rendered glyph's coverage as levels; false for an empty bitmap.
    bool CopyLevels(FT_GlyphSlot slot, GlyphImage& image) const;

    std::string overrideFile_;
    FT_Library library_ = nullptr;
    std::unique_ptr<FontMatcher> matcher_;  // made on first use: an override never needs it
    std::map<std::pair<std::string, int>, std::unique_ptr<FreeTypeFace>> faces_;
    std::map<std::pair<std::string, bool>, Resolution> resolutions_;
    Cp932Table codes_;

    // The current font, kept while the text asks for the same one glyph after glyph.
    bool haveCurrent_ = false;
    GlyphFont current_;
    Resolution currentFace_;
    bool currentSized_ = false;
    int currentAscent_ = 0;
};

}  // namespace kovra::platform
