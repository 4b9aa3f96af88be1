#include "text/GlyphPaint.h"

#include <algorithm>

#include "gfx/CSurface.h"
#include "gfx/DrawMode.h"
#include "gfx/PixelFormulas.h"

namespace kovra {

namespace {

/// One channel's row values with gradation: from top = c + 64 (255 from 192) towards
/// bottom = c − 64 (0 below 64), row r being top + (bottom − top) × r ÷ rows truncated toward
/// zero. The quotient is stepped row by row with its remainder carried, as each division
/// would give it, so a glyph costs two divisions per channel instead of one per row.
class ChannelRamp {
public:
    ChannelRamp(uint32_t colour, int shift, int rows)
        : rows_(rows) {
        const int32_t c = static_cast<int32_t>((colour >> shift) & 0xFF);
        top_ = c >= 192 ? 255 : c + 64;
        const int32_t bottom = c < 64 ? 0 : c - 64;
        fall_ = top_ - bottom;  // 0..128; the values fall, so truncation rounds the fall down
        whole_ = fall_ / rows;
        part_ = fall_ % rows;
    }
    /// The value of the current row; then moves to the next one.
    int32_t Next() {
        const int32_t value = top_ - quotient_;
        quotient_ += whole_;
        remainder_ += part_;
        if (remainder_ >= rows_) {
            remainder_ -= rows_;
            ++quotient_;
        }
        return value;
    }

private:
    int32_t rows_, top_ = 0, fall_ = 0, whole_ = 0, part_ = 0;
    int32_t quotient_ = 0, remainder_ = 0;
};

/// Writes level g (0..64, higher clamped) as the colour with alpha (g − 1) × 4; level 0
/// leaves the pixel. Arithmetic without branches, which the compiler turns into vector code:
/// glyph edges switch between the two cases at random.
inline uint32_t LevelPixel(uint32_t old, uint32_t colour, uint32_t g) {
    g = std::min<uint32_t>(g, 64);
    const uint32_t mask = 0u - (g != 0 ? 1u : 0u);
    return (old & ~mask) | ((colour | (g - 1) << 26) & mask);
}

// Compiled for AVX2 beside the baseline, the processor choosing at load time: glyph rows are
// short, and eight pixels a step instead of four halves the cost of the text surface.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
#define KOVRA_GLYPH_ROWS __attribute__((target_clones("avx2", "default")))
#else
#define KOVRA_GLYPH_ROWS
#endif

KOVRA_GLYPH_ROWS void PaintRow(const uint8_t* levels, uint32_t* out, int64_t count, uint32_t colour) {
    for (int64_t i = 0; i < count; ++i) out[i] = LevelPixel(out[i], colour, levels[i]);
}

/// Bold: output column i (0..width) takes level i plus level i − 1, levels outside the row
/// counting 0; columns first..end − 1 are written.
KOVRA_GLYPH_ROWS void PaintBoldRow(const uint8_t* levels, int64_t width, uint32_t* out, int64_t first, int64_t end,
                  uint32_t colour) {
    auto level = [&](int64_t i) -> uint32_t { return i >= 0 && i < width ? levels[i] : 0; };
    const int64_t innerFirst = std::max<int64_t>(first, 1), innerEnd = std::min(end, width);
    for (int64_t i = first; i < std::min(innerFirst, end); ++i) {
        out[i - first] = LevelPixel(out[i - first], colour, level(i) + level(i - 1));
    }
    for (int64_t i = innerFirst; i < innerEnd; ++i) {
        out[i - first] = LevelPixel(out[i - first], colour, uint32_t{levels[i]} + levels[i - 1]);
    }
    for (int64_t i = std::max(innerEnd, innerFirst); i < end; ++i) {
        out[i - first] = LevelPixel(out[i - first], colour, level(i) + level(i - 1));
    }
}

}  // namespace

uint32_t GradationColour(uint32_t colour, int row, int rows) {
    if (rows <= 0 || row < 0) return colour & pixel::kColour;
    ChannelRamp red(colour, 16, rows), green(colour, 8, rows), blue(colour, 0, rows);
    uint32_t value = 0;
    for (int r = 0; r <= row; ++r) {
        value = static_cast<uint32_t>(red.Next() << 16 | green.Next() << 8 | blue.Next());
    }
    return value;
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
    if (firstColumn >= endColumn) return;
    ChannelRamp red(colour, 16, glyph.height), green(colour, 8, glyph.height),
        blue(colour, 0, glyph.height);
    for (int64_t r = 0; r < endRow; ++r) {
        uint32_t rowColour = colour & pixel::kColour;
        if (gradation) {
            rowColour = static_cast<uint32_t>(red.Next() << 16 | green.Next() << 8 | blue.Next());
        }
        if (r < firstRow) continue;
        const uint8_t* levels = glyph.levels + r * glyph.stride;
        uint32_t* out = target.Row(static_cast<int>(top + r)) + (left + firstColumn);
        if (bold) {
            PaintBoldRow(levels, glyph.width, out, firstColumn, endColumn, rowColour);
        } else {
            PaintRow(levels + firstColumn, out, endColumn - firstColumn, rowColour);
        }
    }
}

void DrawTextShadow(CSurface& source, const Rect& box, CSurface& target, int64_t x, int64_t y,
                    int32_t style, int32_t opacity) {
    auto silhouette = [&](int dx, int dy) {
        source.AlphaBlt(target, ClampCoord(x + dx), ClampCoord(y + dy), box, mode::kShadow, opacity);
    };
    if (style == 0) {
        silhouette(2, 2);
    } else if (style == 1) {
        for (int dy = -1; dy <= 1; ++dy) {
            for (int dx = -1; dx <= 1; ++dx) {
                if (dx != 0 || dy != 0) silhouette(dx, dy);
            }
        }
    }
}

}  // namespace kovra
