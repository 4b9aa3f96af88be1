// Drawing operations with arbitrary coordinates, modes and params (as scripts pass them), and
// pictures with arbitrary header numbers: nothing may read or write outside the pixels.

#include <cstdint>
#include <cstring>
#include <vector>

#include "FuzzInput.h"
#include "fs/CFile.h"
#include "gfx/CMemoryHalfSurface.h"

namespace {

// Mostly small numbers near the surfaces, sometimes extreme ones.
struct Input : FuzzInput {
    // Plain numbers are v % 40, in -39..39 since % keeps the sign, which keeps most coordinates
    // near the 16 by 12 and 14 by 10 surfaces.
    int32_t Int() { return Next(40); }
    // One of 20 modes, plus the 0x30000000 bits of the same number: raw 0x10000105 has bit 0x100
    // set, so it comes back whole, and 268435717 % 20 = 17 gives 0x10000 | 0x10000000.
    uint32_t Mode() {
        static const uint32_t kModes[] = {0, 1, 2, 4, 8, 16, 32, 64, 128, 256, 512, 1024, 2048,
                                          4096, 8192, 0x4000, 0x8000, 0x10000, 0x20000, 0x100000};
        uint32_t v = static_cast<uint32_t>(Int());
        return kModes[v % 20] | (v & 0x30000000);
    }
    kovra::Rect Rect() { return {Int(), Int(), Int(), Int()}; }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace kovra;
    Input in{data, size};
    CMemorySurface full;
    CMemoryHalfSurface half;
    full.Create(16, 12, 1);
    half.Create(14, 10, 1);
    // Source and destination are each picked from both surfaces, so a surface can also be drawn
    // onto itself.
    CSurface* surfaces[2] = {&full, &half};
    // Only two numbers are required; once the input runs out Next returns 0, so the remaining
    // arguments of the last operation read as zeros.
    while (in.size >= 8) {
        CSurface& src = *surfaces[in.Int() & 1];
        CSurface& dst = *surfaces[in.Int() & 1];
        const uint32_t mode = in.Mode();
        const int32_t param = in.Int();
        const DrawFamily family = static_cast<DrawFamily>(static_cast<uint32_t>(in.Int()) % 3);
        // Remainder 11 reaches the default case.
        switch (static_cast<uint32_t>(in.Int()) % 12) {
            case 0: src.Blt(dst, in.Int(), in.Int(), in.Rect(), mode, param); break;
            case 1: src.AlphaStretchBlt(dst, in.Rect(), in.Rect(), mode, param); break;
            case 2: {
                Point corners[4];
                for (Point& p : corners) p = {in.Int(), in.Int()};
                src.RuleQuadBlt(dst, corners, in.Rect(), mode, param);
                break;
            }
            case 3:
                src.RotateBlt(dst, in.Rect(), in.Rect(),
                              {in.Int(), in.Int(), in.Int(), in.Int(), in.Int()}, mode, param);
                break;
            case 4: {
                draw::Wave wave{in.Int(), in.Int(), in.Int(), in.Int(), in.Int(),
                                in.Int(), in.Int(), in.Int(), in.Int()};
                src.WaveBlt(family, param & 1, dst, in.Rect(), in.Rect(), wave, mode, param);
                break;
            }
            // Only the 0x30000000 bits of the mode are passed here.
            case 5: src.FilterStretchBlt(dst, in.Rect(), in.Rect(), mode & 0x30000000, param); break;
            case 6: src.WrapStretchBlt(dst, in.Rect(), in.Rect(), mode, param); break;
            case 7: {
                Rect r = in.Rect();
                dst.FillRect(r.left, r.top, r.right, r.bottom, in.Int(), mode, param);
                dst.FrameRect(r.left, r.top, r.right, r.bottom, in.Int(), mode, param);
                break;
            }
            case 8:
                dst.GradientLine(in.Int(), in.Int(), in.Int(), in.Int(), in.Int(), in.Int(), mode,
                                 param);
                break;
            case 9: {
                // Nothing in this loop resets the clip, so every later operation on dst runs under
                // the clip set last.
                Rect clip = in.Rect();
                dst.SetClipRect(&clip);
                break;
            }
            case 10: {
                // A picture whose numbers come from the input, its bits from what follows.
                DibView dib{in.Int(), in.Int(), in.Int(), nullptr, 0, in.data, in.size};
                dst.WriteDib(dib, in.Int(), in.Int(), in.Rect());
                break;
            }
            default: {
                CFile mask;
                // Whatever input remains is read as an alpha mask file, and the three low bits of
                // param give its three switches.
                std::vector<uint8_t> bytes(in.data, in.data + in.size);
                mask.OpenMemory(bytes.data(), bytes.size());
                dst.LoadAlphaMask(mask, param & 1, param & 2, param & 4);
                std::vector<uint32_t> words;
                // This rectangle is read after the mask bytes were copied, so its numbers come
                // from the start of those same bytes.
                Rect r = in.Rect();
                // The array read from r is written back to the same r, so both copies see one
                // arbitrary rectangle.
                dst.ReadPixelsToArray(words, &r);
                dst.WritePixelsFromArray(words, &r);
                break;
            }
        }
    }
    return 0;
}
