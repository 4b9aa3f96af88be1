// The bitmap font reader on arbitrary files; whatever it accepts measures and draws a text of
// single-byte, half-width katakana and double-byte characters (and a cut-off lead byte) on a
// full and a half-resolution surface, clipped at every edge.

#include <cstdint>
#include <vector>

#include "gfx/CGFont.h"
#include "gfx/CMemoryHalfSurface.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    kovra::CGFont font;
    if (!font.LoadBytes(std::vector<uint8_t>(data, data + size), "fuzz.fnt")) return 0;
    static constexpr char kText[] = " A~\xB1\xDF\x81\x40\x80\x41\xE0\x40\x1F\x81";
    const kovra::TextExtent box = font.Measure(kText);
    kovra::CMemorySurface full;
    kovra::CMemoryHalfSurface half;
    full.Create(40, 24, 1);
    half.Create(20, 12, 1);
    font.Draw(full, kText, -box.left / 2, 12 - box.top / 2);
    font.Draw(half, kText, 3, -3);
    return 0;
}
