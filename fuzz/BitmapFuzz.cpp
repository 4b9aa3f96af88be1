// The picture decoders (BMP, PNG, compressed pictures, JPEG) on arbitrary files, and the
// import of whatever they accept.

#include <cstdint>
#include <span>

#include "gfx/CBitmap.h"
#include "gfx/CMemorySurface.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    kovra::CBitmap bitmap;
    if (bitmap.Decode(std::span<const uint8_t>(data, size))) {
        kovra::CMemorySurface surface;
        surface.CreateFromDib(bitmap.View(), 1);
    }
    return 0;
}
