/*
 * Converts DIB pixels of 32, 24, 16 bits or palette indices into 32-bit surface pixels, either one
 * to one or halved by a 2 × 2 box filter. Both writers clip the source rectangle to the DIB with
 * Prepare, then skip each target pixel outside the surface. RawColour reads a pixel's word, and
 * the black-means-transparent rule is applied on top.
 */
#include "gfx/DibImport.h"

#include <algorithm>

#include "fs/ByteOrder.h"

namespace kovra::draw {

namespace {

// Zero stays fully transparent; anything else gets alpha 255.
uint32_t OpaqueUnlessBlack(uint32_t colour) { return colour == 0 ? 0 : colour | 0xFF000000; }

/// The word of a DIB pixel before the transparency rule (alpha 0 below 32 bits).
uint32_t RawColour(const DibView& dib, int x, int y) {
    const uint8_t* p = dib.Row(y);
    switch (dib.bitsPerPixel) {
        case 32: {
            p += static_cast<size_t>(x) * 4;
            return LoadLe32(p);
        }
        case 24:
            p += static_cast<size_t>(x) * 3;
            return static_cast<uint32_t>(p[0] | p[1] << 8 | p[2] << 16);
        case 16: {
            p += static_cast<size_t>(x) * 2;
            // Example: 0xFFFF becomes 0xF8FCF8.
            uint32_t v = static_cast<uint32_t>(p[0] | p[1] << 8);
            // 5-6-5: each field moved to the top of its byte.
            return (v >> 11) << 19 | ((v >> 5) & 63) << 10 | (v & 31) << 3;
        }
        // Any other depth is read as one palette index per byte. A missing palette or an
        // out-of-range index gives 0, which then counts as transparent, and the palette entry's
        // top byte is masked off.
        default: {
            uint8_t index = p[x];
            if (dib.palette == nullptr || index >= dib.paletteSize) return 0;
            return dib.palette[index] & 0xFFFFFF;
        }
    }
}

bool Prepare(const DibView& dib, Rect& source) {
    if (!dib.IsValid()) return false;
    // The source is clipped to the DIB's width and rows, and an empty result makes the caller
    // write nothing.
    source = source.Intersect({0, 0, dib.width, dib.Rows()});
    return !source.IsEmpty();
}

}  // namespace

uint32_t DibPixel(const DibView& dib, int x, int y) {
    // A 16-bit value is 0 exactly when its widened colour is, so one rule serves all depths.
    uint32_t c = RawColour(dib, x, y);
    return dib.bitsPerPixel == 32 ? c : OpaqueUnlessBlack(c);
}

void WriteDib(const DibView& dib, const PixelView& dst, int x, int y, Rect source) {
    if (dst.IsEmpty() || !Prepare(dib, source)) return;
    for (int sy = source.top; sy < source.bottom; ++sy) {
        // Coordinates are summed in 64 bits, so a far offset cannot overflow int before the bounds
        // test.
        long long ty = static_cast<long long>(y) + sy - source.top;
        if (ty < 0 || ty >= dst.height) continue;
        for (int sx = source.left; sx < source.right; ++sx) {
            long long tx = static_cast<long long>(x) + sx - source.left;
            if (tx < 0 || tx >= dst.width) continue;
            dst.At(static_cast<int>(tx), static_cast<int>(ty)) = DibPixel(dib, sx, sy);
        }
    }
}

void WriteDibHalf(const DibView& dib, const PixelView& dst, int x, int y, Rect source) {
    if (dst.IsEmpty() || !Prepare(dib, source)) return;
    const bool hasAlpha = dib.bitsPerPixel == 32;
    // Only whole 2 × 2 blocks are filtered; an odd last row or column of the source is left out.
    for (int sy = source.top; sy + 1 < source.bottom; sy += 2) {
        long long ty = (static_cast<long long>(y) + sy - source.top) / 2;
        if (ty < 0 || ty >= dst.height) continue;
        for (int sx = source.left; sx + 1 < source.right; sx += 2) {
            long long tx = (static_cast<long long>(x) + sx - source.left) / 2;
            if (tx < 0 || tx >= dst.width) continue;
            uint32_t sums[4] = {0, 0, 0, 0};  // B, G, R, A
            for (int i = 0; i < 4; ++i) {
                uint32_t c = RawColour(dib, sx + (i & 1), sy + (i >> 1));
                uint32_t a = c >> 24;
                for (int channel = 0; channel < 3; ++channel) {
                    uint32_t v = (c >> (8 * channel)) & 0xFF;
                    sums[channel] += hasAlpha ? v * a : v;
                }
                // Below 32 bits RawColour gives alpha 0, so this sum matters only in the alpha
                // branch.
                sums[3] += a;
            }
            uint32_t out;
            // Example: two opaque pixels of blue 200 and two transparent ones sum to 102000 in
            // blue, shifted right by 10 to 99, with alpha (255 + 255) >> 2 = 127.
            if (hasAlpha) {
                // Colours weighted by their alpha, so transparent pixels lend no colour.
                out = sums[3] == 0 ? 0
                                   : (sums[3] >> 2) << 24 | (sums[2] >> 10) << 16 |
                                         (sums[1] >> 10) << 8 | (sums[0] >> 10);
            } else {
                // Without alpha, the plain average of the four is taken, then the black rule
                // applies again.
                out = OpaqueUnlessBlack((sums[2] >> 2) << 16 | (sums[1] >> 2) << 8 | (sums[0] >> 2));
            }
            dst.At(static_cast<int>(tx), static_cast<int>(ty)) = out;
        }
    }
}

}  // namespace kovra::draw
