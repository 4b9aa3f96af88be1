// Quad, rotate and wave transfers with coordinates at the ends of the int range: collapsed and
// self-crossing shapes, corners thrown far away by the projection, rectangles as large as
// int allows. Their arithmetic must stay defined (the sanitizer build runs these), and what
// they draw must still be pixels of the source, inside the clip.

#include <gtest/gtest.h>

#include <climits>

#include "gfx/SurfaceSupport.h"

namespace kovra {
namespace {

using test::MakeNumbered;
using test::MakeSurface;
using test::Pixels;

constexpr uint32_t kBackground = 0x12345678;

/// Every pixel of `dst` is either still the background, or a numbered source pixel from
/// inside `source` drawn inside `allowed`.
void ExpectOnlySourcePixels(const CSurface& dst, const Rect& source, const Rect& allowed,
                            const char* what) {
    const std::vector<uint32_t> pixels = Pixels(dst);
    for (int y = 0; y < dst.GetHeight(); ++y) {
        for (int x = 0; x < dst.GetWidth(); ++x) {
            const uint32_t p = pixels[static_cast<size_t>(y * dst.GetWidth() + x)];
            if (p == kBackground) continue;
            const int sx = static_cast<int>(p & 0xFF), sy = static_cast<int>(p >> 8 & 0xFF);
            const bool inSource = (p >> 24) == 0xFF && (p >> 16 & 0xFF) == 0 && sx >= source.left &&
                                  sx < source.right && sy >= source.top && sy < source.bottom;
            const bool inAllowed =
                x >= allowed.left && x < allowed.right && y >= allowed.top && y < allowed.bottom;
            ASSERT_TRUE(inSource && inAllowed)
                << what << ": " << std::hex << p << " at " << std::dec << x << "," << y;
        }
    }
}

// Four corners on one line, two far ends of the screen's diagonal: every row is a sliver
// whose two ends nearly meet and whose source ends lie far apart (the source rectangle is as
// large as the shape), the case whose step per pixel overflowed. At most the diagonal's own
// pixels may be drawn.
TEST(ExtremeGeometry, QuadCollapsedOntoALine) {
    const int far = 2000000000;
    const Point lines[][4] = {
        {{-far, -far}, {-far, -far}, {far, far}, {far, far}},
        {{far, far}, {far, far}, {far, far}, {-far, -far}},
        {{far, far}, {far, far}, {-far, -far}, {far, far}},
        {{far, far}, {-far, -far}, {-far, -far}, {far, far}},
        {{far, far}, {-far, -far}, {far, far}, {-far, -far}},
    };
    auto src = MakeNumbered(16, 12);
    for (const auto& corners : lines) {
        for (uint32_t mode : {0u, mode::kMirror | mode::kFlip}) {
            auto dst = MakeSurface(12, 12, {}, kBackground);
            src->QuadBlt(*dst, corners, {-far, -far, far, far}, mode, 0);
            const std::vector<uint32_t> pixels = Pixels(*dst);
            for (int y = 0; y < 12; ++y) {
                for (int x = 0; x < 12; ++x) {
                    if (x != y) {
                        ASSERT_EQ(pixels[size_t(y * 12 + x)], kBackground) << x << "," << y;
                    }
                }
            }
            ExpectOnlySourcePixels(*dst, {0, 0, 16, 12}, {0, 0, 12, 12}, "diagonal");
        }
    }
}

TEST(ExtremeGeometry, QuadShapes) {
    const int big = INT_MAX, small = INT_MIN;
    struct Case {
        const char* what;
        Point corners[4];
        Rect source;
    };
    const Case cases[] = {
        {"one point", {{3, 3}, {3, 3}, {3, 3}, {3, 3}}, {0, 0, 4, 4}},
        {"one pixel", {{3, 3}, {4, 3}, {4, 4}, {3, 4}}, {0, 0, 4, 4}},
        {"self-crossing", {{0, 0}, {8, 8}, {0, 8}, {8, 0}}, {0, 0, 4, 4}},
        {"int range", {{small, small}, {big, small}, {big, big}, {small, big}}, {0, 0, 4, 4}},
        {"int range crossed",
         {{big, big}, {small, big}, {big, small}, {small, small}},
         {1, 1, 3, 3}},
        {"needle", {{0, small}, {1, small}, {1, big}, {0, big}}, {0, 0, 4, 4}},
        {"huge source", {{0, 0}, {8, 1}, {7, 8}, {1, 7}}, {small, small, big, big}},
        {"sliver source", {{0, 0}, {8, 0}, {8, 8}, {0, 8}}, {2, small, 3, big}},
    };
    auto src = MakeNumbered(4, 4);
    for (const Case& c : cases) {
        auto dst = MakeSurface(8, 8, {}, kBackground);
        dst->SetClip(1, 1, 7, 7);
        src->QuadBlt(*dst, c.corners, c.source, 0, 0);
        ExpectOnlySourcePixels(*dst, c.source.Intersect({0, 0, 4, 4}), {1, 1, 7, 7}, c.what);
    }
    // The one-pixel quad draws exactly its pixel.
    auto dst = MakeSurface(8, 8, {}, kBackground);
    src->QuadBlt(*dst, cases[1].corners, {0, 0, 4, 4}, 0, 0);
    EXPECT_EQ(dst->GetPixel(3, 3), 0xFF000000u | 2u << 8 | 2u);
}

// Turns whose projection throws the corners far away (behind the eye), so that the shape
// collapses onto the screen's diagonal; from inputs that reached the overflow.
TEST(ExtremeGeometry, RotationsProjectedFarAway) {
    struct Case {
        Rect target, source;
        draw::Rotation rotation;
    };
    const Case cases[] = {
        {{-1, -23, 128387552, 1204650921},
         {-97334273, -1541498966, 33, 3},
         {38, -2123125430, 1075562243, -1866163440, 2126677978}},
        {{-2055352463, -2, -987928746, 405101409},
         {-1148576468, -878347348, 1083967339, 1315958574},
         {731940784, 23, -1625664536, 23, -1082956873}},
        {{-566222502, -1392985778, -36, -15},
         {-16, -1359309389, 1673066398, 732116229},
         {1099435973, 2073873851, 1122032534, -1398723832, 4}},
        {{-2110387907, -1503241460, -367020751, -1377933904},
         {3, -35, 1498729975, 653910489},
         {2007625610, -10, 9, -1033490045, -18}},
        // Rectangles spanning the int range, a little turned and a quarter turned.
        {{INT_MIN, INT_MIN, INT_MAX, INT_MAX}, {0, 0, 16, 12}, {0, 0, 100, 0, 0}},
        {{INT_MIN, 0, INT_MAX, 1}, {INT_MIN, INT_MIN, INT_MAX, INT_MAX}, {5, 5, 16384, 0, 0}},
        {{0, 0, 16, 12}, {0, 0, 16, 12}, {INT_MAX, INT_MIN, 3000, 16000, -16000}},
        {{0, 0, 1, 1}, {0, 0, 16, 12}, {0, 0, INT_MIN, INT_MAX, INT_MIN}},
    };
    auto src = MakeNumbered(16, 12);
    for (const Case& c : cases) {
        for (DrawFamily family : {DrawFamily::Opaque, DrawFamily::Alpha}) {
            auto dst = MakeSurface(16, 12, {}, kBackground);
            if (family == DrawFamily::Opaque) {
                src->RotateBlt(*dst, c.target, c.source, c.rotation, 0, 0);
            } else {
                src->AlphaRotateBlt(*dst, c.target, c.source, c.rotation, 0, 0);
            }
            ExpectOnlySourcePixels(*dst, c.source.Intersect({0, 0, 16, 12}), {0, 0, 16, 12},
                                   "rotation");
        }
    }
}

// A still wave over rectangles as tall (or wide) as int allows maps destination line d to
// source line d: the whole picture appears as it is. The line arithmetic of these overflowed.
TEST(ExtremeGeometry, WaveOverTheWholeIntRange) {
    auto src = MakeNumbered(16, 12);
    auto expected = MakeSurface(16, 12, {}, kBackground);
    src->BltWhole(*expected, 0, 0, 0, 0);
    for (bool vertical : {false, true}) {
        const Rect tall = vertical ? Rect{INT_MIN, 0, INT_MAX, 12} : Rect{0, INT_MIN, 16, INT_MAX};
        auto dst = MakeSurface(16, 12, {}, kBackground);
        src->WaveBlt(DrawFamily::Opaque, vertical, *dst, tall, tall, {}, 0, 0);
        EXPECT_EQ(Pixels(*dst), Pixels(*expected)) << vertical;
    }
}

TEST(ExtremeGeometry, WavesWithExtremeNumbers) {
    struct Case {
        Rect target, source;
        draw::Wave wave;
    };
    const draw::Wave wild{INT_MAX, INT_MIN, INT_MAX, INT_MIN, INT_MIN,
                          INT_MAX, INT_MIN, INT_MAX, INT_MAX};
    const draw::Wave wide{0, INT_MAX, 1, INT_MAX, 0, INT_MIN, 1, 1, 100};
    const Case cases[] = {
        {{0, INT_MIN, 16, INT_MAX}, {0, INT_MIN, 16, INT_MAX}, wild},
        {{0, INT_MIN, 16, INT_MAX}, {0, 0, 16, 1}, wide},
        {{0, 0, 16, 1}, {0, INT_MIN, 16, INT_MAX}, wild},
        {{INT_MIN, INT_MIN, INT_MAX, INT_MAX}, {INT_MIN, INT_MIN, INT_MAX, INT_MAX}, wide},
        {{-3, -3, 20, 20}, {0, 0, 16, 12}, {1, INT_MIN, -7, -5, 9, INT_MAX, 3, INT_MAX, 50}},
    };
    auto src = MakeNumbered(16, 12);
    draw::SeedWaveJitter(7);
    for (const Case& c : cases) {
        for (bool vertical : {false, true}) {
            auto dst = MakeSurface(16, 12, {}, kBackground);
            src->WaveBlt(DrawFamily::Opaque, vertical, *dst, c.target, c.source, c.wave, 0, 0);
            ExpectOnlySourcePixels(*dst, c.source.Intersect({0, 0, 16, 12}), {0, 0, 16, 12},
                                   "wave");
        }
    }
}

}  // namespace
}  // namespace kovra
