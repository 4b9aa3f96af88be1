/*
 * Compares two pictures pixel by pixel over the larger of their widths and heights, taking the
 * largest red, green or blue difference. A pixel only one picture has gives kMissing.
 * ComparePictures counts the pixels over the tolerance and their bounding box. DrawDifference
 * paints the same test into a surface: red where it fails and dim grey elsewhere.
 */
#include "gfx/PictureCompare.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "gfx/CSurface.h"
#include "gfx/PixelFormulas.h"

namespace kovra {

namespace {

// A pixel only one picture has differs beyond any tolerance; it is reported as 255.
constexpr int kMissing = 256;

// Returns null when the picture has no pixels or (x, y) lies past its width or height. pitch
// counts pixels, not bytes.
const uint32_t* PixelAt(const PictureRef& picture, int x, int y) {
    if (picture.pixels == nullptr || x >= picture.width || y >= picture.height) return nullptr;
    return picture.pixels + static_cast<ptrdiff_t>(y) * picture.pitch + x;
}

/// The largest channel difference at (x, y).
int Difference(const PictureRef& expected, const PictureRef& actual, int x, int y) {
    const uint32_t* e = PixelAt(expected, x, y);
    const uint32_t* a = PixelAt(actual, x, y);
    if (e == nullptr || a == nullptr) return kMissing;
    const int red = std::abs(static_cast<int>(pixel::Red(*e)) - static_cast<int>(pixel::Red(*a)));
    const int green =
        std::abs(static_cast<int>(pixel::Green(*e)) - static_cast<int>(pixel::Green(*a)));
    const int blue =
        std::abs(static_cast<int>(pixel::Blue(*e)) - static_cast<int>(pixel::Blue(*a)));
    return std::max({red, green, blue});
}

int UnionWidth(const PictureRef& a, const PictureRef& b) { return std::max(a.width, b.width); }
int UnionHeight(const PictureRef& a, const PictureRef& b) { return std::max(a.height, b.height); }

}  // namespace

PictureDifference ComparePictures(const PictureRef& expected, const PictureRef& actual,
                                  int tolerance) {
    PictureDifference result;
    result.sizesDiffer = expected.width != actual.width || expected.height != actual.height;
    const int width = UnionWidth(expected, actual), height = UnionHeight(expected, actual);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const int difference = Difference(expected, actual, x, y);
            // A missing pixel (256) is capped to 255 in `largest`. It is checked against the
            // tolerance uncapped.
            result.largest = std::max(result.largest, std::min(difference, 255));
            if (difference <= tolerance) continue;
            // Rows are scanned top to bottom, so the first counted pixel fixes `top` and each
            // later one moves `bottom` down to its row. `left` and `right` only widen.
            result.box = result.count == 0 ? Rect{x, y, x + 1, y + 1}
                                           : Rect{std::min(result.box.left, x), result.box.top,
                                                  std::max(result.box.right, x + 1), y + 1};
            ++result.count;
        }
    }
    return result;
}

bool DrawDifference(const PictureRef& expected, const PictureRef& actual, int tolerance,
                    CSurface& out) {
    const int width = UnionWidth(expected, actual), height = UnionHeight(expected, actual);
    if (!out.Create(width, height, 1)) return false;
    std::vector<uint32_t> pixels(static_cast<size_t>(width) * static_cast<size_t>(height));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const uint32_t* reference = PixelAt(expected, x, y);
            // Red stays as the default for pixels the expected picture lacks, as well as for those
            // over the tolerance.
            uint32_t shown = 0xFFFF0000;
            // Grey 200 gives 0x20 + 50 = 0x52, so 0xFF525252. The brightest possible is 0x5F.
            if (reference != nullptr && Difference(expected, actual, x, y) <= tolerance) {
                // A quarter of the brightness over a dark floor: the scene stays recognisable
                // and never looks red.
                shown = 0xFF000000 | (0x20 + pixel::Grey(*reference) / 4) * 0x010101;
            }
            pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)] =
                shown;
        }
    }
    out.WritePixelsFromArray(pixels, nullptr);
    return true;
}

}  // namespace kovra
