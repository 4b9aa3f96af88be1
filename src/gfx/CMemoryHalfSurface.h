#pragma once
// A memory surface stored at half width and half height. Every coordinate, size and rectangle
// given to it is halved (truncating) before drawing; it reports twice its stored size, and
// pictures written into it are reduced with a 2 × 2 box filter.

#include "gfx/CMemorySurface.h"

namespace kovra {

class CMemoryHalfSurface : public CMemorySurface {
public:
    CMemoryHalfSurface() { half_ = true; }

    int GetWidth() const override { return view_.width * 2; }
    int GetHeight() const override { return view_.height * 2; }
};

}  // namespace kovra
