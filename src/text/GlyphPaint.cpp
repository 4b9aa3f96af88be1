#include "text/GlyphPaint.h"

#include <algorithm>

#include "gfx/PixelFormulas.h"

namespace kovra {

namespace {

int32_t Channel(uint32_t colour, int shift, int row, int rows) {
    const int32_t c = static_cast<int32_t>((colour >> shift) & 0xFF);
    const int32_t top = c >= 192 ? 255 : c + 64;
    const int32_t bottom = c < 64 ? 0 : c - 64;
    return top + (bottom - top) * row / rows;
}

/// A level sum above 0 as a pixel alpha, in the top six bits.
uint32_t AlphaOf(int level) { return level >= 64 ? 0xFC000000u : static_cast<uint32_t>(level - 1) << 26; }

}  // namespace

uint32_t GradationColour(uint32_t colour, int row, int rows) {
    if (rows <= 0) return colour & pixel::kColour;
    return static_cast<uint32_t>(Channel(colour, 16, row, rows) << 16 |
                                 Channel(colour, 8, row, rows) << 8 | Channel(colour, 0, row, rows));
}

void PaintGlyph(const PixelView& target, int64_t left, int64_t top, const GlyphLevels& glyph,
                uint32_t colour, bool bold, bool gradation) {
    if (target.IsEmpty() || !glyph.levels || glyph.width <= 0 || glyph.height <= 0) return;
    const int64_t columns = glyph.width + (bold ? 1 : 0);
    // The part of the glyph inside the surface.
    const int64_t firstRow = std::max<int64_t>(0, -top);
    const int64_t endRow = std::min<int64_t>(glyph.height, int64_t{target.height} - top);
    const int64_t firstColumn = std::max<int64_t>(0, -left);
    const int64_t endColumn = std::min<int64_t>(columns, int64_t{target.width} - left);
    auto level = [&](const uint8_t* row, int64_t i) -> int {
        return i >= 0 && i < glyph.width ? row[i] : 0;
    };
    for (int64_t r = firstRow; r < endRow; ++r) {
        const uint32_t rowColour = (gradation ? GradationColour(colour, static_cast<int>(r), glyph.height)
                                              : colour) & pixel::kColour;
        const uint8_t* levels = glyph.levels + r * glyph.stride;
        uint32_t* out = target.Row(static_cast<int>(top + r));
        for (int64_t i = firstColumn; i < endColumn; ++i) {
            const int g = bold ? level(levels, i) + level(levels, i - 1) : levels[i];
            if (g > 0) out[left + i] = rowColour | AlphaOf(g);
        }
    }
}

}  // namespace kovra
