#pragma once
// The outline-font service: one character of a logical font rasterised into 65 grey levels.
// Message text asks it for every glyph it lays out; the configuration screen lists its faces.
// The desktop implementation resolves faces through the system's font configuration and draws
// outlines unhinted, so pictures are the same on every machine with the same font file.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace kovra::platform {

/// A logical font: the face and the cell the text layout asks for.
struct GlyphFont {
    std::string face;      // Shift-JIS face name, as the settings store it
    int height = 0;        // the character cell's height in pixels (ascent + descent)
    int averageWidth = 0;  // the average character width in pixels; 0 keeps the face's own
    int weight = 400;      // 100..900; 700 and above draw bold
};

/// One rasterised character. `levels` holds width × height grey levels 0..64, row by row,
/// `width` bytes per row. originX is the black box's left edge right of the pen position;
/// originY its top edge above the baseline; ascent the font's distance from the cell's top
/// to the baseline. So the black box's top-left lies at (originX, ascent − originY) from the
/// cell's top-left. A character the face lacks, or one without ink, is 0 × 0.
struct GlyphImage {
    int width = 0;
    int height = 0;
    int originX = 0;
    int originY = 0;
    int ascent = 0;
    std::vector<uint8_t> levels;
};

class GlyphRasterizer {
public:
    virtual ~GlyphRasterizer() = default;
    /// Rasterises `code`: a single byte, or lead × 256 + trail for a Shift-JIS double-byte
    /// character. False (logged) only when no face can be had at all; a character the face
    /// lacks gives true and an empty image.
    virtual bool Render(const GlyphFont& font, uint16_t code, GlyphImage& image) = 0;
    /// The Japanese-capable scalable families the configuration screen offers: Shift-JIS
    /// names, each family once.
    virtual std::vector<std::string> FaceList() = 0;
    /// What the face and weight of `font` resolve to, for diagnostics (kovra-tool font):
    /// UTF-8 "Family Style — file", with " (synthetic bold)" when a bold weight is drawn by
    /// widening a regular face. Empty when no face can be had, or the service cannot tell.
    virtual std::string DescribeFace(const GlyphFont& /*font*/) { return {}; }
};

/// The desktop's fonts. With `overrideFile` every face resolves to that font file instead:
/// tests and reference pictures pin one font that way.
std::unique_ptr<GlyphRasterizer> MakeDesktopGlyphRasterizer(std::string_view overrideFile = {});

}  // namespace kovra::platform
