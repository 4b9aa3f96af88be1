#pragma once
// Writing a glyph's grey levels into a text surface. A level g in 1..64 becomes the colour
// with alpha (g − 1) × 4, so level 1 is fully transparent and 64 gives 252; level 0 leaves the
// pixel alone. Bold writes each row one pixel wider, every pixel taking its own level plus its
// left neighbour's, saturating at alpha 252. Gradation lightens the top row by 64 per channel
// and darkens towards the bottom by 64.

#include <cstdint>

#include "gfx/PixelView.h"
#include "gfx/Rect.h"

namespace kovra {

class CSurface;

struct GlyphLevels {
    const uint8_t* levels = nullptr;  // 0..64, row by row
    int width = 0;
    int height = 0;
    int stride = 0;  // bytes from one row to the next
};

/// The colour of row `row` of `rows` with gradation: each channel from c + 64 (255 from 192)
/// at the top towards c − 64 (0 below 64), in steps truncated toward zero.
uint32_t GradationColour(uint32_t colour, int row, int rows);

/// Writes `glyph` with its top-left at (left, top) of `target`, clipped to the surface.
void PaintGlyph(const PixelView& target, int64_t left, int64_t top, const GlyphLevels& glyph,
                uint32_t colour, bool bold, bool gradation);

/// The shadow of text drawn from `box` of `source` with its top-left at (x, y) of `target`: a
/// silhouette that darkens by the glyphs' alpha times opacity ÷ 256, once at (+2, +2) for
/// style 0, at the eight neighbouring places for style 1 (an outline), none for other styles.
void DrawTextShadow(CSurface& source, const Rect& box, CSurface& target, int64_t x, int64_t y,
                    int32_t style, int32_t opacity);

}  // namespace kovra
