#pragma once
// Conversion of DIB pixels into surface pixels.

#include <cstdint>

#include "gfx/DibView.h"
#include "gfx/PixelView.h"

namespace kovra::draw {

/// The surface pixel for DIB pixel (x, y) (top row 0). Pictures without alpha come out opaque,
/// except that a colour of exactly 0 stays 0x00000000: pure black is the transparent colour.
uint32_t DibPixel(const DibView& dib, int x, int y);

/// Writes the `source` rectangle of the DIB (top row 0) at (x, y), inside the surface.
void WriteDib(const DibView& dib, const PixelView& dst, int x, int y, Rect source);

/// The same for a half-resolution surface: (x, y) and `source` are in full-resolution pixels,
/// and each stored pixel is the 2 × 2 box filter of the DIB pixels it covers.
void WriteDibHalf(const DibView& dib, const PixelView& dst, int x, int y, Rect source);

}  // namespace kovra::draw
