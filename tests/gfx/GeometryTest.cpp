// Stretch, quad, rotate, wave, filter and wrap transfers.

#include <gtest/gtest.h>

#include "gfx/SurfaceSupport.h"

namespace kovra {
namespace {

using test::MakeNumbered;
using test::MakeSurface;
using test::Pixels;

// The value MakeNumbered is expected to hold at (x, y): opaque, with x in the low byte and y in
// the next, so each pixel of a picture under 256 pixels a side has its own value.
uint32_t Numbered(int x, int y) { return 0xFF000000u | uint32_t(y) << 8 | uint32_t(x); }

TEST(StretchBlt, NearestSourcePixelForEachDestinationPixel) {
    auto src = MakeNumbered(4, 2);
    struct Case {
        Rect target;
        Rect source;
        uint32_t mode;
        int dstWidth, dstHeight;
        std::vector<uint32_t> expected;
    };
    const Case cases[] = {
        // Doubled: each source pixel becomes 2 × 2.
        {{0, 0, 4, 2}, {0, 0, 2, 1}, 0, 4, 2,
         {Numbered(0, 0), Numbered(0, 0), Numbered(1, 0), Numbered(1, 0), Numbered(0, 0),
          Numbered(0, 0), Numbered(1, 0), Numbered(1, 0)}},
        // Halved: columns 0 and 2 of each kept row.
        {{0, 0, 2, 1}, {0, 0, 4, 2}, 0, 2, 1, {Numbered(0, 0), Numbered(2, 0)}},
        // Three columns from four: j × 4 ÷ 3 = 0, 1, 2.
        {{0, 0, 3, 1}, {0, 0, 4, 1}, 0, 3, 1, {Numbered(0, 0), Numbered(1, 0), Numbered(2, 0)}},
        // Mirrored and flipped: starts at the bottom-right.
        {{0, 0, 4, 1}, {0, 0, 4, 2}, mode::kMirror | mode::kFlip, 4, 1,
         {Numbered(3, 1), Numbered(2, 1), Numbered(1, 1), Numbered(0, 1)}},
    };
    for (const Case& c : cases) {
        auto dst = MakeSurface(c.dstWidth, c.dstHeight);
        src->StretchBlt(*dst, c.target, c.source, c.mode, 0);
        EXPECT_EQ(Pixels(*dst), c.expected) << c.target.right << "x" << c.target.bottom;
    }
}

// A picture stretched across the left edge shows the same pixels as one drawn whole.
TEST(StretchBlt, ClippingDoesNotMoveThePicture) {
    // Both targets are 11 × 7, so both scale the 5 × 3 picture alike. The clipped one starts at
    // (−3, −2), which puts its pixel (x, y) on the whole one's (x + 3, y + 2), and this must hold
    // for each orientation.
    auto src = MakeNumbered(5, 3);
    for (uint32_t mode : {0u, mode::kMirror, mode::kFlip}) {
        auto whole = MakeSurface(11, 7);
        src->StretchBlt(*whole, {0, 0, 11, 7}, {0, 0, 5, 3}, mode, 0);
        auto clipped = MakeSurface(8, 5);
        src->StretchBlt(*clipped, {-3, -2, 8, 5}, {0, 0, 5, 3}, mode, 0);
        for (int y = 0; y < 5; ++y) {
            for (int x = 0; x < 8; ++x) {
                ASSERT_EQ(clipped->GetPixel(x, y), whole->GetPixel(x + 3, y + 2))
                    << mode << " " << x << "," << y;
            }
        }
    }
}

TEST(StretchBlt, NothingDrawnForDegenerateRectangles) {
    auto src = MakeNumbered(4, 4);
    // A zero-width target, an inverted one, one ending at y = −1 above the surface and one
    // starting at the right edge. The second call pairs a full target with an empty source, which
    // must draw nothing as well.
    const Rect targets[] = {{0, 0, 0, 4}, {3, 3, 1, 1}, {INT32_MIN, INT32_MIN, INT32_MAX, -1},
                            {4, 0, 8, 4}};
    for (const Rect& target : targets) {
        auto dst = MakeSurface(4, 4, {}, 7);
        src->StretchBlt(*dst, target, {0, 0, 4, 4}, 0, 0);
        src->StretchBlt(*dst, {0, 0, 4, 4}, {2, 2, 2, 2}, 0, 0);
        EXPECT_EQ(Pixels(*dst), std::vector<uint32_t>(16, 7)) << target.left;
    }
    // A huge target covering the screen: the screen is the middle of the picture.
    auto dst = MakeSurface(4, 4, {}, 7);
    // x = 0 lies 2^31 pixels into a target 2^32 − 1 wide, which maps to 4 × 2^31 ÷ (2^32 − 1),
    // just over 2, so every pixel shows source (2, 2). That product needs more than 32 bits.
    src->StretchBlt(*dst, {INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX}, {0, 0, 4, 4}, 0, 0);
    EXPECT_EQ(Pixels(*dst), std::vector<uint32_t>(16, Numbered(2, 2)));
}

// With all angles zero the rotation is a plain stretch for any centre. The blend at 100 over a
// 0x11111111 background shows any pixel one path draws and the other misses, including where the
// (−3, −1) target is clipped.
TEST(RotateBlt, ZeroAnglesEqualStretchBlt) {
    auto src = MakeNumbered(6, 5);
    const Rect targets[] = {{1, 2, 9, 7}, {-3, -1, 4, 3}, {0, 0, 3, 3}};
    for (const Rect& target : targets) {
        for (uint32_t mode : {0u, mode::kMirror, mode::kFlip | mode::kBlend}) {
            auto rotated = MakeSurface(8, 8, {}, 0x11111111);
            auto stretched = MakeSurface(8, 8, {}, 0x11111111);
            src->RotateBlt(*rotated, target, {1, 1, 6, 5}, {4, 4, 0, 0, 0}, mode, 100);
            src->StretchBlt(*stretched, target, {1, 1, 6, 5}, mode, 100);
            EXPECT_EQ(Pixels(*rotated), Pixels(*stretched)) << target.left << " " << mode;
        }
    }
}

TEST(RotateBlt, QuarterTurnAboutTheCentre) {
    auto src = MakeNumbered(4, 4);
    auto dst = MakeSurface(4, 4);
    // A quarter turn clockwise on screen (y grows downwards).
    src->RotateBlt(*dst, {0, 0, 4, 4}, {0, 0, 4, 4}, {2, 2, 16384, 0, 0}, 0, 0);
    // Destination (x, y) shows source (y, 3 − x), so the top-left pixel takes the source's
    // bottom-left (0, 3).
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) EXPECT_EQ(dst->GetPixel(x, y), Numbered(y, 3 - x)) << x << "," << y;
    }
}

// Angles are in 65536ths of a turn, so 8192 is an eighth turn about Y or X. The corners come
// clockwise from the top left, as the quarter-turn case shows. An eighth turn about Y makes the
// left edge 130 pixels tall and the right edge 81; about X the top and bottom edges change in the
// same way.
TEST(RotateBlt, TurnsAboutYAndXAreProjected) {
    struct Case {
        draw::Rotation rotation;
        Point expected[4];
    };
    // Worked out in single precision: eye distance 150, corners truncated toward zero.
    const Case cases[] = {
        {{50, 50, 0, 8192, 0}, {{3, -15}, {78, 9}, {78, 90}, {3, 115}}},
        {{50, 50, 0, 0, 8192}, {{-15, 3}, {115, 3}, {90, 78}, {9, 78}}},
        {{2, 2, 16384, 0, 0}, {{4, 0}, {4, 4}, {0, 4}, {0, 0}}},
    };
    for (const Case& c : cases) {
        // The quarter-turn case uses a 4 × 4 target to match its centre (2, 2); the other cases
        // turn a 100 × 100 target about its middle.
        Rect target = c.rotation.centreX == 2 ? Rect{0, 0, 4, 4} : Rect{0, 0, 100, 100};
        Point corners[4];
        draw::RotatedCorners(target, c.rotation, corners);
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(corners[i], c.expected[i]) << "corner " << i << ": " << corners[i].x << ","
                                                 << corners[i].y;
        }
    }
}

// Samples past the picture's edges repeat its edge pixels. A source rectangle reaching 8
// pixels past every edge must therefore draw what the picture with its edges repeated 8 more
// times draws: turned rows are fetched without clamping where every sample lies inside, and
// this holds only if that stretch ends exactly where the samples leave the picture.
TEST(RotateBlt, SamplesPastTheEdgesRepeatTheEdgePixels) {
    // padded is the picture with each edge pixel repeated kPad times outward, 40 × 34 in all.
    // beyond asks for the same 40 × 34 area of the unpadded picture, so both draws scale alike and
    // must agree wherever a sample falls past an edge.
    constexpr int kWidth = 24, kHeight = 18, kPad = 8;
    auto src = MakeNumbered(kWidth, kHeight);
    std::vector<uint32_t> padded;
    for (int y = -kPad; y < kHeight + kPad; ++y) {
        for (int x = -kPad; x < kWidth + kPad; ++x) {
            padded.push_back(Numbered(std::clamp(x, 0, kWidth - 1), std::clamp(y, 0, kHeight - 1)));
        }
    }
    auto wide = MakeSurface(kWidth + 2 * kPad, kHeight + 2 * kPad, padded);
    const Rect beyond{-kPad, -kPad, kWidth + kPad, kHeight + kPad};
    const Rect whole{0, 0, kWidth + 2 * kPad, kHeight + 2 * kPad};
    // Steps of 331 give 197 turns spread over the whole circle, none of them zero. The second
    // rotation adds Y and X tilts that vary with the turn and go from below zero to above it.
    for (int turn = 331; turn < 65536; turn += 331) {  // no turn at all is a plain stretch
        const draw::Rotation rotations[] = {{40, 30, turn, 0, 0},
                                            {40, 30, turn, turn / 5 - 6000, turn / 7 - 4000}};
        for (const draw::Rotation& rotation : rotations) {
            for (uint32_t mode : {0u, mode::kMirror | mode::kFlip}) {
                // The plain copy writes fetched pixels straight; the alpha copy fetches into a
                // row and paints it through the source alpha.
                for (DrawFamily family : {DrawFamily::Opaque, DrawFamily::Alpha}) {
                    auto expected = MakeSurface(80, 60), actual = MakeSurface(80, 60);
                    const Rect target{6, 9, 74, 57};
                    if (family == DrawFamily::Opaque) {
                        wide->RotateBlt(*expected, target, whole, rotation, mode, 0);
                        src->RotateBlt(*actual, target, beyond, rotation, mode, 0);
                    } else {
                        wide->AlphaRotateBlt(*expected, target, whole, rotation, mode, 0);
                        src->AlphaRotateBlt(*actual, target, beyond, rotation, mode, 0);
                    }
                    ASSERT_EQ(Pixels(*actual), Pixels(*expected)) << turn << " " << mode;
                }
            }
        }
    }
}

// These corners, clockwise from the top left of (1, 1, 7, 5), make an axis-aligned quad, which
// must fill the same pixels as a mirrored stretch into that rectangle.
TEST(QuadBlt, AxisAlignedCornersEqualStretch) {
    auto src = MakeNumbered(3, 2);
    auto quad = MakeSurface(8, 6);
    auto stretched = MakeSurface(8, 6);
    const Point corners[4] = {{1, 1}, {7, 1}, {7, 5}, {1, 5}};
    src->QuadBlt(*quad, corners, {0, 0, 3, 2}, mode::kMirror, 0);
    src->StretchBlt(*stretched, {1, 1, 7, 5}, {0, 0, 3, 2}, mode::kMirror, 0);
    EXPECT_EQ(Pixels(*quad), Pixels(*stretched));
}

// The quad is about 4 × 10^9 pixels across, so only the 2 × 2 clip is drawn. Its pixels lie just
// past the quad's middle, and each samples source (1, 1).
TEST(QuadBlt, FarCornersDrawOnlyInsideTheClip) {
    auto src = MakeNumbered(2, 2);
    auto dst = MakeSurface(4, 4, {}, 9);
    dst->SetClip(1, 1, 3, 3);
    const Point corners[4] = {{-2000000000, -2000000000}, {2000000000, -2000000000},
                              {2000000000, 2000000000}, {-2000000000, 2000000000}};
    src->QuadBlt(*dst, corners, {0, 0, 2, 2}, 0, 0);
    const uint32_t centre = Numbered(1, 1);
    EXPECT_EQ(Pixels(*dst), (std::vector<uint32_t>{9, 9, 9, 9, 9, centre, centre, 9, 9, centre,
                                                   centre, 9, 9, 9, 9, 9}));
}

// The empty Wave has every field zero and moves no line, so both orientations must reproduce the
// 2× stretch.
TEST(WaveBlt, StillWaveEqualsStretch) {
    auto src = MakeNumbered(4, 3);
    for (bool vertical : {false, true}) {
        auto waved = MakeSurface(8, 6);
        auto stretched = MakeSurface(8, 6);
        src->WaveBlt(DrawFamily::Opaque, vertical, *waved, {0, 0, 8, 6}, {0, 0, 4, 3}, {}, 0, 0);
        src->StretchBlt(*stretched, {0, 0, 8, 6}, {0, 0, 4, 3}, 0, 0);
        EXPECT_EQ(Pixels(*waved), Pixels(*stretched)) << vertical;
    }
}

// In horizontal mode, the amplitude in the second field moves the picture left at phase 0 and
// right at a half turn. The one in the sixth field moves it down at phase 0 and up at a half turn.
// The reference is the unwaved picture copied to the shifted place.
TEST(WaveBlt, AmplitudesDisplaceRowsAndColumns) {
    auto src = MakeNumbered(4, 4);
    struct Case {
        draw::Wave wave;
        int dx, dy;  // where the whole picture moves
    };
    // cos(0) = 1 and cos(half turn) = −1; speed 0 keeps the phase for every line.
    const Case cases[] = {
        {{0, 2, 0, 0, 0, 0, 0, 0, 0}, -2, 0},
        {{32768, 1, 0, 0, 0, 0, 0, 0, 0}, 1, 0},
        {{0, 0, 0, 0, 0, 1, 0, 0, 0}, 0, 1},
        {{0, 0, 0, 0, 32768, 1, 0, 0, 0}, 0, -1},
    };
    for (const Case& c : cases) {
        auto dst = MakeSurface(8, 8);
        src->WaveBltWhole(DrawFamily::Opaque, false, *dst, 2, 2, c.wave, 0, 0);
        auto expected = MakeSurface(8, 8);
        src->BltWhole(*expected, 2 + c.dx, 2 + c.dy, 0, 0);
        EXPECT_EQ(Pixels(*dst), Pixels(*expected)) << c.dx << "," << c.dy;
    }
    // The vertical variant: columns move up and down with the X wave's roles exchanged.
    auto dst = MakeSurface(8, 8);
    // Here the sixth field's amplitude 2 at phase 0 moves the picture up 2, the direction the
    // second field takes in horizontal mode.
    src->WaveBltWhole(DrawFamily::Opaque, true, *dst, 2, 2, {0, 0, 0, 0, 0, 2, 0, 0, 0}, 0, 0);
    auto expected = MakeSurface(8, 8);
    src->BltWhole(*expected, 2, 0, 0, 0);
    EXPECT_EQ(Pixels(*dst), Pixels(*expected));
}

TEST(WaveBlt, JitterUsesItsOwnGenerator) {
    auto src = MakeNumbered(2, 1);
    auto dst = MakeSurface(8, 1);
    draw::SeedWaveJitter(1);
    // Seed 1 draws 41 (41 ≤ 100: jitter) then 18467: 18467 mod 6 − 3 = +2.
    src->WaveBltWhole(DrawFamily::Opaque, false, *dst, 3, 0, {0, 0, 0, 0, 0, 0, 0, 3, 100}, 0, 0);
    // The seed fixes the draws, so the picture placed at x = 3 lands in columns 5 and 6.
    EXPECT_EQ(Pixels(*dst), (std::vector<uint32_t>{0, 0, 0, 0, 0, Numbered(0, 0), Numbered(1, 0), 0}));
}

TEST(FilterStretchBlt, AveragesTheCoveredArea) {
    // Blue 0, 90, 30 and alpha 255, 255, 0: two destination pixels each cover 1.5 sources.
    auto src = MakeSurface(3, 1, {0xFF000000, 0xFF00005A, 0x0000001E});
    auto dst = MakeSurface(2, 1);
    src->FilterStretchBlt(*dst, {0, 0, 2, 1}, {0, 0, 3, 1}, 0, 0);
    // Left: (0 + 0.5 × 90) ÷ 1.5 = 30, alpha 255. Right: (0.5 × 90 + 30) ÷ 1.5 = 50,
    // alpha (0.5 × 255) ÷ 1.5 = 85.
    EXPECT_EQ(Pixels(*dst), (std::vector<uint32_t>{0xFF00001E, 0x55000032}));
    // Any other mode is a plain stretch.
    src->FilterStretchBlt(*dst, {0, 0, 2, 1}, {0, 0, 3, 1}, mode::kInvert, 0);
    // Stretching 3 to 2 samples source columns 0 and 1, from j × 3 ÷ 2, and inverts them:
    // ~0xFF00005A = 0x00FFFFA5. The destination's earlier pixels play no part.
    EXPECT_EQ(Pixels(*dst), (std::vector<uint32_t>{0x00FFFFFF, 0x00FFFFA5}));
}

TEST(WrapStretchBlt, SourceContinuesFromTheOtherEdge) {
    auto src = MakeNumbered(4, 2);
    auto dst = MakeSurface(4, 2);
    // The source (2, 1, 6, 3) runs past the 4 × 2 picture to the right and below. Columns 4 and 5
    // wrap to 0 and 1 and row 2 wraps to row 0, so each row reads 2, 3, 0, 1, starting from row 1.
    src->WrapStretchBlt(*dst, {0, 0, 4, 2}, {2, 1, 6, 3}, 0, 0);
    EXPECT_EQ(Pixels(*dst), (std::vector<uint32_t>{Numbered(2, 1), Numbered(3, 1), Numbered(0, 1),
                                                   Numbered(1, 1), Numbered(2, 0), Numbered(3, 0),
                                                   Numbered(0, 0), Numbered(1, 0)}));
}

}  // namespace
}  // namespace kovra

namespace kovra {
namespace {

// The stretch, quad and rotate paths apply each family's formulas exactly as Blt does: at 1:1
// scale they must give Blt's pixels for every family, mode and param.
TEST(Geometry, EveryPathUsesTheFamilyFormulas) {
    std::vector<uint32_t> s, d;
    uint32_t x = 99;
    // A fixed seed gives pseudo-random 5 × 4 source and destination pixels; every fourth source
    // pixel has its alpha byte flipped.
    for (int i = 0; i < 5 * 4; ++i) {
        x = x * 1103515245u + 12345u;
        s.push_back(x ^ (i % 4 == 0 ? 0xFF000000u : i % 4 == 1 ? 0x00000000u : 0));
        x = x * 1103515245u + 12345u;
        d.push_back(x);
    }
    struct Case {
        DrawFamily family;
        uint32_t mode;
        int32_t param;
    };
    const Case cases[] = {
        {DrawFamily::Opaque, mode::kBlend, 77},   {DrawFamily::Opaque, mode::kAdd, 300},
        {DrawFamily::Opaque, mode::kDissolve, 100}, {DrawFamily::Opaque, mode::kGreyTint, 0x8040C0},
        {DrawFamily::Alpha, mode::kCopy, 0},      {DrawFamily::Alpha, mode::kBlendAdd, 90},
        {DrawFamily::Alpha, mode::kShadow, 300},  {DrawFamily::Alpha, mode::kTint, 0x102030},
        {DrawFamily::Rule, mode::kScale, 140},    {DrawFamily::Rule, mode::kBlend, 170},
        {DrawFamily::Rule, mode::kBrighten, 60},
    };
    // whole, corners and the zero-angle rotation about (2, 2) all map source (x, y) to (x, y), so
    // the paths can differ only in their per-pixel formulas.
    const Rect whole{0, 0, 5, 4};
    const Point corners[4] = {{0, 0}, {5, 0}, {5, 4}, {0, 4}};
    for (const Case& c : cases) {
        for (uint32_t orientation : {0u, mode::kMirror | mode::kFlip}) {
            // Each mode is also run mirrored and flipped, so reversed sampling goes through the
            // same formulas.
            const uint32_t m = c.mode | orientation;
            auto src = MakeSurface(5, 4, s);
            auto blt = MakeSurface(5, 4, d);
            auto stretch = MakeSurface(5, 4, d);
            auto quad = MakeSurface(5, 4, d);
            auto rotate = MakeSurface(5, 4, d);
            switch (c.family) {
                case DrawFamily::Opaque:
                    src->Blt(*blt, 0, 0, whole, m, c.param);
                    src->StretchBlt(*stretch, whole, whole, m, c.param);
                    src->QuadBlt(*quad, corners, whole, m, c.param);
                    src->RotateBlt(*rotate, whole, whole, {2, 2, 0, 0, 0}, m, c.param);
                    break;
                case DrawFamily::Alpha:
                    src->AlphaBlt(*blt, 0, 0, whole, m, c.param);
                    src->AlphaStretchBlt(*stretch, whole, whole, m, c.param);
                    src->AlphaQuadBlt(*quad, corners, whole, m, c.param);
                    src->AlphaRotateBlt(*rotate, whole, whole, {2, 2, 0, 0, 0}, m, c.param);
                    break;
                case DrawFamily::Rule:
                    src->RuleBlt(*blt, 0, 0, whole, m, c.param);
                    src->RuleStretchBlt(*stretch, whole, whole, m, c.param);
                    src->RuleQuadBlt(*quad, corners, whole, m, c.param);
                    src->RuleRotateBlt(*rotate, whole, whole, {2, 2, 0, 0, 0}, m, c.param);
                    break;
            }
            // A case that left the destination unchanged would make the three equalities below
            // hold whatever the paths do, so each case must change it.
            EXPECT_NE(Pixels(*blt), d) << std::hex << m;
            EXPECT_EQ(Pixels(*stretch), Pixels(*blt)) << std::hex << m;
            EXPECT_EQ(Pixels(*quad), Pixels(*blt)) << std::hex << m;
            EXPECT_EQ(Pixels(*rotate), Pixels(*blt)) << std::hex << m;
        }
    }
}

}  // namespace
}  // namespace kovra
