#pragma once
// A memory surface over pixels it does not own: a locked texture, a window's frame buffer.
// It draws exactly like CMemorySurface; the owner keeps the pixels alive while it is used.

#include "gfx/CMemorySurface.h"

namespace kovra {

class CMemorySurfaceSupport : public CMemorySurface {
public:
    /// pitch in pixels per row (at least width).
    bool Attach(uint32_t* pixels, int width, int height, int pitch) {
        Destroy();
        if (pixels == nullptr || width < 1 || height < 1 || pitch < width) return false;
        AttachPixels(pixels, width, height, pitch);
        return true;
    }
};

}  // namespace kovra
