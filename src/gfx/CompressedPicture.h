#pragma once
// The engine's own picture format: a small header, then B, G, R bytes (top row first) packed
// as literal bytes and short back-references, one flag bit per item.
//
//   0  3  "GR" and one unchecked byte; all three stored bitwise inverted when the first
//         byte has its top bit set
//   3  2  unused
//   5  4  width        9  4  height        13  4  unpacked size in bytes
//  17  4  item count n, then ⌈n ÷ 8⌉ flag bytes (least significant bit first; set: the item
//         is a back-reference)
//   …  4  packed length m, then m packed bytes
//
// A literal item is one byte. A back-reference is a 16-bit value a: copy (a & 7) + 1 bytes,
// one at a time, from (a >> 3) + 1 bytes back in the output, so overlapping copies repeat.

#include <cstdint>
#include <vector>

#include "gfx/PixelView.h"

namespace kovra {

/// Packs a picture (alpha is not stored). The header's first three bytes are inverted when
/// `invertHeader`. The decoder in CBitmap reads the result back pixel for pixel.
std::vector<uint8_t> EncodeCompressedPicture(const PixelView& pixels, bool invertHeader);

}  // namespace kovra
