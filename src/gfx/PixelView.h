#pragma once
// The pixels of a surface as the drawing code sees them: rows of 0xAARRGGBB words `pitch`
// words apart, and the clipping rectangle that every drawing operation keeps to. The clipping
// rectangle always lies inside the pixels.

#include <cstddef>
#include <cstdint>

#include "gfx/Rect.h"

namespace kovra {

struct Point {
    int x = 0;
    int y = 0;
    bool operator==(const Point&) const = default;
};

struct PixelView {
    uint32_t* pixels = nullptr;
    int width = 0;
    int height = 0;
    int pitch = 0;
    Rect clip;

    bool IsEmpty() const { return pixels == nullptr; }
    Rect Bounds() const { return {0, 0, width, height}; }
    uint32_t* Row(int y) const { return pixels + static_cast<ptrdiff_t>(y) * pitch; }
    uint32_t& At(int x, int y) const { return Row(y)[x]; }
};

}  // namespace kovra
