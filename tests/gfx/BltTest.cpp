/*
 * Checks the surface transfer operations one pixel at a time. It covers the opaque, alpha and rule
 * families in every mode, the dissolve pattern, mirroring and flipping, clipping against the
 * surface and a clip rectangle, rejection of empty or out-of-range rectangles, blur at edges, and
 * agreement of wide rows with one-pixel draws. Most mode checks go through BltPixel on 1 × 1
 * surfaces, so each table row is an independent formula check. Numbered pictures hold 0xFF000000 |
 * y << 8 | x, as the clipping test rebuilds, so the expected source pixel can be computed for
 * every destination pixel.
 */
#include <gtest/gtest.h>

#include "gfx/CMemoryHalfSurface.h"
#include "gfx/PixelFormulas.h"
#include "gfx/SurfaceSupport.h"

namespace kovra {
namespace {

using test::MakeNumbered;
using test::MakeSurface;
using test::Pixels;

// One table row: the mode and parameter passed to the draw, and the single destination word
// expected afterwards.
struct ModeCase {
    uint32_t mode;
    int32_t param;
    uint32_t expected;
};

/// Draws the one-pixel source s onto the one-pixel destination d with the family's Blt.
uint32_t BltPixel(DrawFamily family, uint32_t s, uint32_t d, uint32_t mode, int32_t param) {
    auto src = MakeSurface(1, 1, {s});
    auto dst = MakeSurface(1, 1, {d});
    // The whole 1 × 1 source is drawn at (0, 0), so the one destination pixel is exactly the
    // mode's result for s over d.
    switch (family) {
        case DrawFamily::Opaque: src->BltWhole(*dst, 0, 0, mode, param); break;
        case DrawFamily::Alpha: src->AlphaBltWhole(*dst, 0, 0, mode, param); break;
        case DrawFamily::Rule: src->RuleBltWhole(*dst, 0, 0, mode, param); break;
    }
    return dst->GetPixel(0, 0);
}

// Every byte differs between the two words, so taking a channel from the wrong operand or byte
// changes the result; the source's top byte 0x80 is the half coverage the alpha cases use.
constexpr uint32_t kSource = 0x80C04020;
constexpr uint32_t kDest = 0x40206080;

// Expected values worked out channel by channel from the formulas.
TEST(Blt, OpaqueModes) {
    // Worked rows: kScale 64 multiplies each channel by 64 / 256, so 0xC0 becomes 0x30, 0x40
    // becomes 0x10, 0x20 becomes 0x08, and the top byte becomes 0, giving 0x00301008. kHalf gives
    // the per-channel mean, (0xC0 + 0x20) / 2 = 0x70 and (0x40 + 0x60) / 2 = 0x50, with top byte
    // 0. kBlend at 0 and at -5 leaves the destination, and at 256 writes the source.
    const ModeCase cases[] = {
        {mode::kCopy, 0, 0x80C04020},
        {mode::kColour, 0x11223344, 0x11223344},
        {mode::kGrey, 0, 0x00606060},
        {mode::kHalfColour, 0x00FF0102, 0x008F3041},
        {mode::kScale, 0, 0x00000000},
        {mode::kScale, 64, 0x00301008},
        {mode::kScale, 256, 0x80C04020},
        {mode::kBrighten, 0, 0x80C04020},
        {mode::kBrighten, 64, 0x80CF6F57},
        {mode::kBrighten, 300, 0x00FFFFFF},
        {mode::kHalf, 0, 0x00705050},
        {mode::kBlend, 0, 0x40206080},
        {mode::kBlend, -5, 0x40206080},
        {mode::kBlend, 64, 0x00485868},
        {mode::kBlend, 256, 0x80C04020},
        {mode::kAdd, 0, 0x40206080},
        {mode::kAdd, 128, 0x40808090},
        {mode::kAdd, 256, 0xC0E0A0A0},
        {mode::kSubtract, 128, 0x40004070},
        {mode::kSubtract, 999, 0xC0002060},
        {mode::kTint, 0x00804020, 0x00601004},
        {mode::kScreen, 0x00804020, 0x80DF703C},
        {mode::kScreen, 0, 0x80C04020},
        {mode::kGreyTint, 0x00804020, 0x0030180C},
        {mode::kAddTint, 0x00804020, 0x40807084},
        {mode::kAddTint, 0, 0x40206080},
        {mode::kSubtractTint, 0x00804020, 0x4000507C},
        {mode::kInvert, 0, 0x7F3FBFDF},
        {mode::kBlendAdd, 64, 0x00786870},
        {mode::kBlendAdd, 0, 0x40206080},
        // Dissolve at (0, 0), cell 0: on from level 14.
        {mode::kDissolve, 15, 0x40206080},
        {mode::kDissolve, 13 * 16, 0x40206080},
        {mode::kDissolve, 14 * 16, 0x80C04020},
        {mode::kDissolve, 240, 0x80C04020},
        // Not opaque modes: nothing is drawn.
        {mode::kShadow, 100, 0x40206080},
        {3, 0, 0x40206080},
        {0x40000, 100, 0x40206080},
    };
    // The streamed mode and parameter name the failing row, since one test runs every row.
    for (const ModeCase& c : cases) {
        EXPECT_EQ(BltPixel(DrawFamily::Opaque, kSource, kDest, c.mode, c.param), c.expected)
            << std::hex << "mode " << c.mode << " param " << std::dec << c.param;
    }
}

// Opacity 128 is the halving average, not Lerp: with odd channels the two differ.
TEST(Blt, BlendAtHalfOpacityIsHalf) {
    // The expected 0x01 matches halving each channel before adding: (0x01 >> 1) + (0x03 >> 1) = 0
    // + 1, whereas Lerp at 128 rounds to 0x02.
    EXPECT_EQ(BltPixel(DrawFamily::Opaque, 0x00010101, 0x00030303, mode::kBlend, 128), 0x00010101u);
    EXPECT_EQ(pixel::Lerp(0x00010101, 0x00030303, 128), 0x00020202u);
    // The expected value is built from the library's own SatAdd and Scale rather than a literal
    // word.
    EXPECT_EQ(BltPixel(DrawFamily::Opaque, 0x00010101, 0x00030303, mode::kBlendAdd, 128),
              pixel::SatAdd(0x00010101, pixel::Scale(0x00010101, 128)));
}

// Alpha rows carry their own source word, because the source's top byte decides how much of it is
// drawn.
TEST(Blt, AlphaModes) {
    struct AlphaCase {
        uint32_t source;
        uint32_t mode;
        int32_t param;
        uint32_t expected;
    };
    // In the clear-source group, kHalf still gives 0x00705050, the same as the opaque kHalf row,
    // so that mode does not read the source alpha. An opaque kCopy keeps the top byte 0xFF, while
    // kColour writes top byte 0.
    const AlphaCase cases[] = {
        // Half-covering source (A = 0x80).
        {0x80C04020, mode::kCopy, 0, 0x00704F4F},
        {0x80C04020, mode::kColour, 0x112233, 0x00184059},
        {0x80C04020, mode::kGrey, 0, 0x0040606F},
        {0x80C04020, mode::kScale, 0, 0x000F2F3F},
        {0x80C04020, mode::kScale, 64, 0x00283743},
        {0x80C04020, mode::kScale, 256, 0x00704F4F},
        {0x80C04020, mode::kBrighten, 64, 0x0078676B},
        {0x80C04020, mode::kBrighten, 256, 0x0090B0BF},
        {0x80C04020, mode::kBlend, 0, 0x40206080},
        {0x80C04020, mode::kBlend, 100, 0x003F596C},
        {0x80C04020, mode::kBlend, 256, 0x00704F4F},
        {0x80C04020, mode::kAdd, 100, 0x40456C86},
        {0x80C04020, mode::kAdd, 256, 0x40808090},
        {0x80C04020, mode::kSubtract, 100, 0x4000547A},
        {0x80C04020, mode::kTint, 0x804020, 0x00403842},
        {0x80C04020, mode::kScreen, 0x804020, 0x007F685E},
        {0x80C04020, mode::kScreen, 0, 0x00704F4F},
        {0x80C04020, mode::kGreyTint, 0x804020, 0x00283C46},
        {0x80C04020, mode::kInvert, 0, 0x002F8FAF},
        {0x80C04020, mode::kShadow, 0, 0x40206080},
        {0x80C04020, mode::kShadow, 200, 0x00133A4D},
        {0x80C04020, mode::kBlendAdd, 100, 0x00646572},
        {0x80C04020, mode::kHalf, 0, 0x00705050},
        {0x80C04020, mode::kBlur, 0, 0x40206080},
        // Opaque source: the colour is written as is.
        {0xFFC04020, mode::kCopy, 0, 0xFFC04020},
        {0xFFC04020, mode::kColour, 0x112233, 0x00112233},
        {0xFFC04020, mode::kBrighten, 256, 0x00FFFFFF},
        {0xFFC04020, mode::kBlend, 100, 0x005E535A},
        {0xFFC04020, mode::kAdd, 256, 0x40DF9F9F},
        {0xFFC04020, mode::kScreen, 0x804020, 0xFFDF703C},
        {0xFFC04020, mode::kInvert, 0, 0x003FBFDF},
        {0xFFC04020, mode::kShadow, 200, 0x0007151C},
        {0xFFC04020, mode::kBlendAdd, 100, 0x00A86B66},
        // Clear source: the destination stays, except in the modes that ignore alpha.
        {0x00C04020, mode::kCopy, 0, 0x40206080},
        {0x00C04020, mode::kColour, 0x112233, 0x40206080},
        {0x00C04020, mode::kTint, 0x804020, 0x40206080},
        {0x00C04020, mode::kAdd, 256, 0x40206080},
        {0x00C04020, mode::kShadow, 200, 0x40206080},
        {0x00C04020, mode::kHalf, 0, 0x00705050},
    };
    for (const AlphaCase& c : cases) {
        EXPECT_EQ(BltPixel(DrawFamily::Alpha, c.source, kDest, c.mode, c.param), c.expected)
            << std::hex << c.source << " mode " << c.mode << " param " << std::dec << c.param;
    }
}

// Rule draws: kScale and kBlend already give the full source at 250 and 256, and kBrighten reaches
// white at 250. The kCopy and kAdd rows leave the destination unchanged.
TEST(Blt, RuleModes) {
    const ModeCase cases[] = {
        {mode::kScale, 0, 0x00000000},    {mode::kScale, 100, 0x00361209},
        {mode::kScale, 150, 0x00812B15},  {mode::kScale, 250, 0x80C04020},
        {mode::kScale, 256, 0x80C04020},  {mode::kBrighten, 0, 0x80C04020},
        {mode::kBrighten, 100, 0x80D1755E}, {mode::kBrighten, 150, 0x80EAC0B5},
        {mode::kBrighten, 250, 0x00FFFFFF}, {mode::kBrighten, 256, 0x00FFFFFF},
        {mode::kBlend, 0, 0x40206080},    {mode::kBlend, 100, 0x004D5765},
        {mode::kBlend, 150, 0x008B4A3F},  {mode::kBlend, 250, 0x80C04020},
        {mode::kBlend, 256, 0x80C04020},  {mode::kCopy, 0, 0x40206080},
        {mode::kAdd, 100, 0x40206080},
    };
    for (const ModeCase& c : cases) {
        EXPECT_EQ(BltPixel(DrawFamily::Rule, kSource, kDest, c.mode, c.param), c.expected)
            << std::hex << "mode " << c.mode << " param " << std::dec << c.param;
    }
}

// Level 8 draws exactly the cells 11, 1, 9, 3, 12, 6, 14, 4 of every 4 × 4 block.
TEST(Blt, DissolveLevelEightCells) {
    // The white source and a zero destination make each pixel show only whether its cell was
    // drawn.
    auto src = MakeSurface(8, 8, {}, 0xFFFFFFFF);
    auto dst = MakeSurface(8, 8);
    src->BltWhole(*dst, 0, 0, mode::kDissolve, 128);
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            // Example: (1, 0) is cell 4 and is drawn, (0, 1) is cell 1 and is drawn, (0, 0) is
            // cell 0 and is not. The 8 × 8 surface repeats the 4 × 4 block twice along each axis.
            int cell = (x & 3) * 4 + (y & 3);
            bool on = cell == 11 || cell == 1 || cell == 9 || cell == 3 || cell == 12 ||
                      cell == 6 || cell == 14 || cell == 4;
            EXPECT_EQ(dst->GetPixel(x, y), on ? 0xFFFFFFFFu : 0u) << x << "," << y;
        }
    }
}

TEST(Blt, MirrorAndFlipReadFromTheOtherEnds) {
    auto src = MakeNumbered(3, 2);
    struct Case {
        uint32_t mode;
        std::vector<uint32_t> expected;
    };
    // Mode 0 copies in row-major order, kMirror reverses each row, and kFlip swaps the two rows.
    const Case cases[] = {
        {0, {0xFF000000, 0xFF000001, 0xFF000002, 0xFF000100, 0xFF000101, 0xFF000102}},
        {mode::kMirror, {0xFF000002, 0xFF000001, 0xFF000000, 0xFF000102, 0xFF000101, 0xFF000100}},
        {mode::kFlip, {0xFF000100, 0xFF000101, 0xFF000102, 0xFF000000, 0xFF000001, 0xFF000002}},
        // Both: the first pixel drawn is the source's bottom-right one.
        {mode::kMirror | mode::kFlip,
         {0xFF000102, 0xFF000101, 0xFF000100, 0xFF000002, 0xFF000001, 0xFF000000}},
    };
    for (const Case& c : cases) {
        // A new destination for each case, so one case's pixels cannot pass for another's.
        auto dst = MakeSurface(3, 2);
        src->BltWhole(*dst, 0, 0, c.mode, 0);
        EXPECT_EQ(Pixels(*dst), c.expected) << std::hex << c.mode;
    }
}

// A 4 × 4 numbered picture drawn at each side of a 4 × 4 screen so that half of it is off:
// the visible half is the one nearest the screen, mirrored or not.
TEST(Blt, ClippingAtEveryEdgeKeepsThePictureInPlace) {
    auto src = MakeNumbered(4, 4);
    struct Case {
        int x, y;
        uint32_t mode;
    };
    // For {-2, 0, kMirror}, destination column 0 shows source column 3 - 2 = 1. The visible
    // columns are those of the whole mirrored picture placed at -2, not the clipped part mirrored
    // on its own.
    const Case cases[] = {
        {-2, 0, 0}, {2, 0, 0}, {0, -2, 0}, {0, 2, 0}, {-2, -3, 0}, {3, 3, 0},
        {-2, 0, mode::kMirror}, {2, 0, mode::kMirror}, {0, -2, mode::kFlip}, {0, 2, mode::kFlip},
        {-1, -1, mode::kMirror | mode::kFlip}, {1, 2, mode::kMirror | mode::kFlip},
    };
    for (const Case& c : cases) {
        auto dst = MakeSurface(4, 4);
        src->BltWhole(*dst, c.x, c.y, c.mode, 0);
        for (int y = 0; y < 4; ++y) {
            for (int x = 0; x < 4; ++x) {
                // Position inside the picture; outside 0..3 the destination pixel must stay 0.
                int sx = x - c.x, sy = y - c.y;
                uint32_t expected = 0;
                if (sx >= 0 && sx < 4 && sy >= 0 && sy < 4) {
                    if (mode::Mirrored(c.mode)) sx = 3 - sx;
                    if (mode::Flipped(c.mode)) sy = 3 - sy;
                    expected = 0xFF000000u | uint32_t(sy) << 8 | uint32_t(sx);
                }
                // ASSERT_EQ ends the test at the first wrong pixel instead of reporting up to
                // sixteen per case.
                ASSERT_EQ(dst->GetPixel(x, y), expected)
                    << "at " << c.x << "," << c.y << " mode " << c.mode << " pixel " << x << "," << y;
            }
        }
    }
}

TEST(Blt, ClipRectangleAndSourceOutsideThePicture) {
    auto src = MakeNumbered(4, 4);
    auto dst = MakeSurface(6, 6);
    // Only (1..2, 1..2) are drawn, so right and bottom are exclusive. The picture is drawn at (0,
    // 0), so destination (1, 1) shows source (1, 1): the clip trims without shifting.
    dst->SetClip(1, 1, 3, 3);
    src->BltWhole(*dst, 0, 0, 0, 0);
    std::vector<uint32_t> expected(36, 0);
    expected[1 * 6 + 1] = 0xFF000101;
    expected[1 * 6 + 2] = 0xFF000102;
    expected[2 * 6 + 1] = 0xFF000201;
    expected[2 * 6 + 2] = 0xFF000202;
    EXPECT_EQ(Pixels(*dst), expected);

    // A source rectangle reaching past the picture draws only the part that exists, where it
    // would have been drawn.
    dst->SetClipRect(nullptr);
    dst->Clear(0);
    // Row and column -1 do not exist, so source (0, 0) lands at destination (1, 1), one step in,
    // as if the rectangle from -1 had been drawn.
    src->Blt(*dst, 0, 0, {-1, -1, 2, 2}, 0, 0);
    expected.assign(36, 0);
    expected[1 * 6 + 1] = 0xFF000000;
    expected[1 * 6 + 2] = 0xFF000001;
    expected[2 * 6 + 1] = 0xFF000100;
    expected[2 * 6 + 2] = 0xFF000101;
    EXPECT_EQ(Pixels(*dst), expected);
}

TEST(Blt, NothingDrawnForEmptyOutsideOrHugeRectangles) {
    auto src = MakeNumbered(4, 4);
    struct Case {
        int x, y;
        Rect source;
    };
    // Cases: a zero-width rectangle, one with right < left, a position on the clip's exclusive
    // right edge, one ending exactly at the top edge, and positions or rectangles where adding a
    // size overflows int.
    const Case cases[] = {
        {0, 0, {2, 2, 2, 4}},  // empty
        {0, 0, {3, 3, 1, 1}},  // inverted
        {4, 0, {0, 0, 4, 4}},  // right of the clip
        {0, -4, {0, 0, 4, 4}},  // above
        {INT32_MAX, INT32_MAX, {0, 0, 4, 4}},
        {INT32_MIN, INT32_MIN, {0, 0, 4, 4}},
        {0, 0, {INT32_MIN, INT32_MIN, INT32_MIN + 2, INT32_MIN + 2}},
        {0, 0, {INT32_MAX - 1, 0, INT32_MAX, 1}},
        // Trimming the source to the picture moves the position beyond the range of int.
        {0x30000000, 0, {INT32_MIN, 0, 4, 4}},
        {-0x30000000, 0, {0, 0, INT32_MAX, 4}},
    };
    for (const Case& c : cases) {
        // The background 0x12345678 differs from 0 and from every numbered word, so any write
        // shows.
        auto dst = MakeSurface(4, 4, {}, 0x12345678);
        src->Blt(*dst, c.x, c.y, c.source, 0, 0);
        EXPECT_EQ(Pixels(*dst), std::vector<uint32_t>(16, 0x12345678)) << c.x << "," << c.y;
    }
}

// Blur averages each pixel with its four neighbours; at the rectangle's edge a missing
// neighbour is replaced by the opposite one.
TEST(Blt, BlurUsesTheOppositeNeighbourAtEdges) {
    // One row of three: 0x40, 0x80, 0xC0 in blue, inside a 3 × 1 source rectangle.
    auto src = MakeSurface(3, 1, {0xFF000040, 0xFF000080, 0xFF0000C0});
    auto dst = MakeSurface(3, 1);
    // The expected words have top byte 0 although the source's is 0xFF, so the blur result carries
    // no alpha.
    src->BltWhole(*dst, 0, 0, mode::kBlur, 0);
    // Left pixel: 4 × 0x40 + right 0x80 twice (left missing) + centre for up and down
    // (both missing) = 0x100 + 0x100 + 0x80 = 0x280 >> 3 = 0x50.
    // Middle: 4 × 0x80 + 0x40 + 0xC0 + 2 × 0x80 = 0x400 >> 3 = 0x80.
    // Right: 4 × 0xC0 + 2 × 0x80 + 2 × 0xC0 = 0x580 >> 3 = 0xB0.
    EXPECT_EQ(Pixels(*dst), (std::vector<uint32_t>{0x50, 0x80, 0xB0}));
}

TEST(Blt, VectorRowsMatchPerPixelFormulasOnWideSurfaces) {
    // Rows wider than a vector with odd tails, through the public operation.
    std::vector<uint32_t> s, d;
    // A linear congruential generator with a fixed seed gives the same words on every run;
    // unsigned overflow wraps modulo 2^32.
    uint32_t x = 12345;
    for (int i = 0; i < 37 * 3; ++i) {
        x = x * 1103515245u + 12345u;
        // Inverts the top byte of every third source word, so neighbouring pixels differ in alpha.
        s.push_back(x ^ (i % 3 == 0 ? 0xFF000000u : 0));
        x = x * 1103515245u + 12345u;
        d.push_back(x);
    }
    for (uint32_t m : {mode::kCopy, mode::kBlend, mode::kCopy | mode::kMirror}) {
        auto src = MakeSurface(37, 3, s);
        auto dst = MakeSurface(37, 3, d);
        src->AlphaBltWhole(*dst, 0, 0, m, 77);
        auto got = Pixels(*dst);
        for (size_t i = 0; i < got.size(); ++i) {
            // A mirrored row reads from the same row with the column reversed. Example: i = 38 is
            // row 1, column 1, and reads s[37 + 35] = s[72].
            size_t from = mode::Mirrored(m) ? i / 37 * 37 + (36 - i % 37) : i;
            // The one-pixel reference uses mode::Base(m), since a 1 × 1 draw has nothing to
            // mirror.
            ASSERT_EQ(got[i], BltPixel(DrawFamily::Alpha, s[from], d[i], mode::Base(m), 77)) << i;
        }
    }
    // Modes whose rows run through vector kernels: the same words as one pixel at a time.
    struct Case {
        DrawFamily family;
        uint32_t mode;
    };
    const Case cases[] = {{DrawFamily::Opaque, mode::kScale},    {DrawFamily::Opaque, mode::kBlend},
                          {DrawFamily::Opaque, mode::kAdd},      {DrawFamily::Opaque, mode::kSubtract},
                          {DrawFamily::Rule, mode::kScale},      {DrawFamily::Rule, mode::kBrighten},
                          {DrawFamily::Rule, mode::kBlend}};
    for (const Case& c : cases) {
        // The parameters cover the smallest value, a middle value, the halving value 128 and both
        // ends of the byte range.
        for (int32_t param : {1, 77, 128, 255, 256}) {
            auto src = MakeSurface(37, 3, s);
            auto dst = MakeSurface(37, 3, d);
            switch (c.family) {
                case DrawFamily::Opaque: src->BltWhole(*dst, 0, 0, c.mode, param); break;
                case DrawFamily::Rule: src->RuleBltWhole(*dst, 0, 0, c.mode, param); break;
                // The alpha family is not in the table; the empty branch keeps every enumerator
                // handled.
                case DrawFamily::Alpha: break;
            }
            auto got = Pixels(*dst);
            for (size_t i = 0; i < got.size(); ++i) {
                ASSERT_EQ(got[i], BltPixel(c.family, s[i], d[i], c.mode, param))
                    << int(c.family) << " " << c.mode << " " << param << " " << i;
            }
        }
    }
}

}  // namespace
}  // namespace kovra

namespace kovra {
namespace {

TEST(ClipBlit, TrimsThePositionAndSource) {
    struct Case {
        int x, y;
        Rect source;
        bool visible;
        int clippedX, clippedY;
        Rect clipped;
    };
    const Rect clip{0, 0, 10, 10};
    // Examples: at x = -3, three columns lie left of the clip, so x becomes 0 and source.left
    // becomes 3. At (8, -1), only columns 8 and 9 fit, giving source.right 2, and the row above is
    // cut, giving y 0 and top 1.
    const Case cases[] = {
        {-3, 2, {0, 0, 5, 5}, true, 0, 2, {3, 0, 5, 5}},
        {8, -1, {0, 0, 5, 5}, true, 8, 0, {0, 1, 2, 5}},
        {2, 9, {1, 1, 4, 4}, true, 2, 9, {1, 1, 4, 2}},
        {10, 0, {0, 0, 5, 5}, false, 10, 0, {0, 0, 5, 5}},
        {-5, 0, {0, 0, 5, 5}, false, -5, 0, {0, 0, 5, 5}},
        {0, -5, {0, 0, 5, 5}, false, 0, -5, {0, 0, 5, 5}},
    };
    // ClipBlit trims x, y and source in place, so each case works on copies.
    for (const Case& c : cases) {
        int x = c.x, y = c.y;
        Rect source = c.source;
        EXPECT_EQ(CSurface::ClipBlit(x, y, source, clip), c.visible) << c.x << "," << c.y;
        // After a false result the trimmed values are not checked.
        if (!c.visible) continue;
        EXPECT_EQ(x, c.clippedX);
        EXPECT_EQ(y, c.clippedY);
        EXPECT_EQ(source, c.clipped) << c.x << "," << c.y;
    }
}

// A half surface halves what is given to it: its clip, and positions drawn into it.
TEST(CMemoryHalfSurface, HalvesPositionsAndClip) {
    auto src = MakeNumbered(2, 2);
    CMemoryHalfSurface half;
    ASSERT_TRUE(half.Create(8, 8, 1));
    half.SetClip(0, 0, 6, 8);  // stored columns 0..2
    src->BltWhole(half, 4, 3, 0, 0);  // stored (2, 1)
    // The position is halved but the source keeps its size. Source row 1 lands on stored row 2,
    // and source column 1 would land on stored column 3, which the halved clip excludes.
    EXPECT_EQ(half.View().At(2, 1), 0xFF000000u);
    EXPECT_EQ(half.View().At(2, 2), 0xFF000100u);
    EXPECT_EQ(half.View().At(3, 1), 0u);  // outside the clip
}

}  // namespace
}  // namespace kovra
