// Fills, frames, lines and gradient lines.

#include <gtest/gtest.h>

#include "gfx/SurfaceSupport.h"

namespace kovra {
namespace {

using test::MakeSurface;
using test::Pixels;

TEST(FillRect, Modes) {
    // kHalf halves each byte before adding, so low bits drop: blue 0x21 ÷ 2 + 0x81 ÷ 2 = 0x10 +
    // 0x40 = 0x50, not 0x51. kBlend 64 moves each colour byte a quarter of the way to kColour, red
    // 0x20 + (0xC0 − 0x20) × 64 ÷ 256 = 0x48, and takes the colour's alpha 0x00; param 0 leaves
    // the pixel as it was, alpha included.
    constexpr uint32_t kColour = 0x00C04021, kDest = 0xFF206081;
    struct Case {
        uint32_t mode;
        int32_t param;
        uint32_t expected;
    };
    // kAdd adds kColour × param ÷ 256 and keeps alpha 0xFF, so red at 128 is 0x20 + 0x60 = 0x80;
    // 999 adds the whole colour, as 256 would, and −1 adds nothing. kSubtract stops at zero, so
    // red 0x20 − 0x60 gives 0x00. kInvert ignores the colour and inverts the destination.
    // kBlendAdd 64 is the blend result plus the colour's quarter: red 0x48 + 0x30 = 0x78.
    const Case cases[] = {
        {mode::kCopy, 0, 0x00C04021},
        // Averaging works byte by byte: the opaque alpha halves without adding 0x80 to red.
        {mode::kHalf, 0, 0x7F705050},
        {mode::kBlend, 0, kDest},
        {mode::kBlend, 64, 0x00485869},
        {mode::kBlend, 256, 0x00C04021},
        {mode::kAdd, 128, 0xFF808091},
        {mode::kAdd, 999, 0xFFE0A0A2},
        {mode::kAdd, -1, kDest},
        {mode::kSubtract, 128, 0xFF004071},
        {mode::kInvert, 0, 0x00DF9F7E},
        {mode::kBlendAdd, 64, 0x00786871},
        {mode::kDissolve, 240, 0x00C04021},
        {mode::kDissolve, 15, kDest},
        {mode::kGrey, 0, kDest},  // not a fill mode
    };
    for (const Case& c : cases) {
        auto dst = MakeSurface(1, 1, {kDest});
        dst->FillRect(0, 0, 1, 1, kColour, c.mode, c.param);
        EXPECT_EQ(dst->GetPixel(0, 0), c.expected) << std::hex << c.mode << " " << c.param;
    }
}

// Rectangles are left, top, right, bottom, with right and bottom exclusive. The first fill stops
// before x = 3, and the clip keeps it to rows 0 and 1. The third fill is one column at INT32_MIN,
// off the surface, so it must draw nothing.
TEST(FillRect, ClipsAndIgnoresBadRectangles) {
    auto dst = MakeSurface(4, 3);
    dst->SetClip(1, 0, 4, 2);
    dst->FillRect(-100, -100, 3, 100, 5, 0, 0);
    dst->FillRect(3, 2, 1, 0, 6, 0, 0);  // inverted
    dst->FillRect(INT32_MIN, INT32_MIN, INT32_MIN + 1, INT32_MAX, 7, 0, 0);
    EXPECT_EQ(Pixels(*dst), (std::vector<uint32_t>{0, 5, 5, 0, 0, 5, 5, 0, 0, 0, 0, 0}));
    // With the clip cleared, Clear covers all 12 pixels, including the columns the old clip left
    // out.
    dst->SetClipRect(nullptr);
    dst->Clear(0x01020304);
    EXPECT_EQ(Pixels(*dst), std::vector<uint32_t>(12, 0x01020304));
}

// Only the edge pixels of the area are drawn, so a 2 × 2 area is all edge and a zero-width one
// draws nothing.
TEST(FrameRect, OutlinesAndOnePixelHighRectangles) {
    struct Case {
        Rect area;
        std::vector<uint32_t> expected;  // 4 × 3
    };
    const Case cases[] = {
        {{0, 0, 4, 3}, {1, 1, 1, 1, 1, 0, 0, 1, 1, 1, 1, 1}},
        // One pixel high: only the top and bottom rows, which are the same row.
        {{1, 1, 4, 2}, {0, 0, 0, 0, 0, 1, 1, 1, 0, 0, 0, 0}},
        {{1, 0, 3, 2}, {0, 1, 1, 0, 0, 1, 1, 0, 0, 0, 0, 0}},
        {{2, 0, 2, 3}, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        auto dst = MakeSurface(4, 3);
        dst->FrameRectOrWhole(&c.area, 1, 0, 0);
        EXPECT_EQ(Pixels(*dst), c.expected) << c.area.left << "," << c.area.top;
    }
}

/// The pixels set to 1 on a 5 × 5 surface, as (x, y) pairs in row order.
std::vector<std::pair<int, int>> SetPixels(const CSurface& surface) {
    // Collects the pixels drawn in colour 1 on a zeroed surface in scan order, so the expected
    // lists below must also be in row order.
    std::vector<std::pair<int, int>> set;
    for (int y = 0; y < surface.GetHeight(); ++y) {
        for (int x = 0; x < surface.GetWidth(); ++x) {
            if (surface.GetPixel(x, y) == 1) set.emplace_back(x, y);
        }
    }
    return set;
}

// The short axis steps when the error passes half the long axis. From (0,0) to (4,1) row 1 starts
// at x = 2, and drawn from (4,1) row 0 also starts at x = 2. Either way the middle pixel takes the
// far end's row.
TEST(Line, BresenhamMovesTheShortAxisAtHalfTheLength) {
    using Pixels = std::vector<std::pair<int, int>>;
    struct Case {
        int x1, y1, x2, y2;
        Pixels expected;
    };
    const Case cases[] = {
        {0, 0, 4, 1, {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 1}}},
        {0, 0, 4, 2, {{0, 0}, {1, 1}, {2, 1}, {3, 2}, {4, 2}}},
        {0, 0, 1, 4, {{0, 0}, {0, 1}, {1, 2}, {1, 3}, {1, 4}}},
        // Drawn from the other end, the error runs from that end.
        {4, 1, 0, 0, {{0, 0}, {1, 0}, {2, 0}, {3, 1}, {4, 1}}},
        {2, 2, 2, 2, {{2, 2}}},
        {0, 4, 4, 0, {{4, 0}, {3, 1}, {2, 2}, {1, 3}, {0, 4}}},
        // Clipped: only the pixels on the surface.
        {-10, -10, 10, 10, {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}}},
        {INT32_MIN, 3, INT32_MAX, 3, {{0, 3}, {1, 3}, {2, 3}, {3, 3}, {4, 3}}},
        {7, 0, 9, 4, {}},
    };
    for (const Case& c : cases) {
        auto dst = MakeSurface(5, 5);
        dst->Line(c.x1, c.y1, c.x2, c.y2, 1, 0, 0);
        EXPECT_EQ(SetPixels(*dst), c.expected) << c.x1 << "," << c.y1 << " " << c.x2 << "," << c.y2;
    }
}

// Both ends of HLine and VLine are drawn. VLine(4, −5, 1) is clipped to (4,0) and (4,1), and the
// row-9 line falls entirely below the 5 × 5 surface.
TEST(Line, HorizontalAndVerticalAreInclusiveAndClipped) {
    auto dst = MakeSurface(5, 5);
    dst->HLine(1, 3, 0, 1, 0, 0);
    dst->HLine(3, 1, 1, 1, 0, 0);  // reversed: nothing
    dst->VLine(4, -5, 1, 1, 0, 0);
    dst->HLine(-9, 99, 9, 1, 0, 0);
    EXPECT_EQ(SetPixels(*dst), (std::vector<std::pair<int, int>>{{1, 0}, {2, 0}, {3, 0}, {4, 0}, {4, 1}}));
}

TEST(Line, ModesAsFills) {
    auto dst = MakeSurface(3, 1, {0xFF206081, 0xFF206081, 0xFF206081});
    dst->HLine(0, 0, 0, 0x00C04021, mode::kHalf, 0);
    dst->HLine(1, 1, 0, 0x00C04021, mode::kBlend, 64);
    dst->HLine(2, 2, 0, 0x00C04021, mode::kDissolve, 240);  // lines do not dissolve
    EXPECT_EQ(Pixels(*dst), (std::vector<uint32_t>{0x7F705050, 0x00485869, 0xFF206081}));
}

TEST(GradientLine, AddsAColourRunningBetweenTheEnds) {
    struct Case {
        int32_t param;
        std::vector<uint32_t> expected;
    };
    // Blue from 0 to 255 over four steps of 255 × 256 ÷ 4 = 16320 (8.8 fixed point).
    const Case cases[] = {
        {256, {0x00, 0x3F, 0x7F, 0xBF, 0xFF}},
        {128, {0x00, 0x1F, 0x3F, 0x5F, 0x7F}},
        {0, {0, 0, 0, 0, 0}},
    };
    // The horizontal, vertical and diagonal forms must each give the same five values along their
    // length; the diagonal is checked on its pixels (i, i).
    for (const Case& c : cases) {
        auto h = MakeSurface(5, 1);
        h->GradientHLine(0, 4, 0, 0x000000, 0x0000FF, mode::kAdd, c.param);
        EXPECT_EQ(Pixels(*h), c.expected) << c.param;
        auto v = MakeSurface(1, 5);
        v->GradientVLine(0, 0, 4, 0x000000, 0x0000FF, mode::kAdd, c.param);
        EXPECT_EQ(Pixels(*v), c.expected) << c.param;
        auto d = MakeSurface(5, 5);
        d->GradientLine(0, 0, 4, 4, 0x000000, 0x0000FF, mode::kAdd, c.param);
        for (int i = 0; i < 5; ++i) EXPECT_EQ(d->GetPixel(i, i), c.expected[size_t(i)]) << i;
    }
    // Other modes use the first colour only.
    auto h = MakeSurface(3, 1);
    h->GradientHLine(0, 2, 0, 0x00000010, 0x000000FF, mode::kCopy, 0);
    EXPECT_EQ(Pixels(*h), (std::vector<uint32_t>{0x10, 0x10, 0x10}));
}

}  // namespace
}  // namespace kovra
