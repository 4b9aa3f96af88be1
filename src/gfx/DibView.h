#pragma once
// A device-independent bitmap as the picture decoders hand it over: a header's worth of
// numbers, an optional palette and the pixel bits. Rows are stored bottom-up (a negative
// height means top-down) and padded to a multiple of 4 bytes.

#include <cstddef>
#include <cstdint>

namespace kovra {

struct DibView {
    int width = 0;
    int height = 0;  // negative: the first row in `bits` is the top row
    int bitsPerPixel = 0;  // 8, 16, 24 or 32
    const uint32_t* palette = nullptr;  // B, G, R, unused bytes per entry (8-bit pictures)
    int paletteSize = 0;
    const uint8_t* bits = nullptr;
    size_t bitsSize = 0;

    int Rows() const { return height < 0 ? -height : height; }
    /// Bytes per row: (bits per pixel × width ÷ 8 + 3) ÷ 4 × 4.
    size_t Stride() const {
        return (static_cast<size_t>(bitsPerPixel) * static_cast<size_t>(width) / 8 + 3) / 4 * 4;
    }
    /// True when the numbers make sense and the bits hold every row.
    bool IsValid() const {
        if (width <= 0 || height == 0 || Rows() <= 0 || bits == nullptr) return false;
        if (bitsPerPixel != 8 && bitsPerPixel != 16 && bitsPerPixel != 24 && bitsPerPixel != 32) {
            return false;
        }
        if (width > 0x10000 || Rows() > 0x10000) return false;
        return Stride() * static_cast<size_t>(Rows()) <= bitsSize;
    }
    const uint8_t* Row(int y) const {
        int stored = height < 0 ? y : Rows() - 1 - y;
        return bits + Stride() * static_cast<size_t>(stored);
    }
};

}  // namespace kovra
