#include "gfx/PixelFormulas.h"

#include <gtest/gtest.h>

#include <random>

#include "gfx/DitherTable.h"

namespace kovra::pixel {
namespace {

struct FormulaCase {
    const char* name;
    uint32_t result;
    uint32_t expected;
};

TEST(PixelFormulas, GiveTheWorkedValues) {
    const FormulaCase cases[] = {
        // Scale: each colour channel × k ÷ 256, alpha dropped.
        {"Scale 64", Scale(0x80C04020, 64), 0x00301008},
        {"Scale 256 keeps colour", Scale(0xFFC04020, 256), 0x00C04020},
        {"Scale 0", Scale(0xFFFFFFFF, 0), 0},
        // Lerp: from s at 0 to d at 256; channels that fall as well as rise.
        {"Lerp 192", Lerp(0x80C04020, 0x40206080, 192), 0x00485868},
        {"Lerp 0", Lerp(0x80C04020, 0x40206080, 0), 0x00C04020},
        {"Lerp 256", Lerp(0x80C04020, 0x40206080, 256), 0x00206080},
        {"Lerp falling channel", Lerp(0x00FF0000, 0x00000000, 1), 0x00FE0000},
        // Half halves before adding: two odd channels lose their low bits.
        {"Half", Half(0x80C04020, 0x40206080), 0x00705050},
        {"Half odd", Half(0x00010101, 0x00030303), 0x00010101},
        {"HalfBytes keeps alpha apart", HalfBytes(0xFF000000, 0x00000000), 0x7F000000},
        // SatAdd: colour channels saturate, alpha wraps.
        {"SatAdd", SatAdd(0x40206080, 0x80C04020), 0xC0E0A0A0},
        {"SatAdd saturates", SatAdd(0xC0F01080, 0x8020F0A0), 0x40FFFFFF},
        {"SatSub", SatSub(0x40206080, 0x80C04020), 0xC0002060},
        {"SatSub floors", SatSub(0x00102030, 0x00203010), 0x00000020},
        // Grey: (R + G + B) ÷ 3 truncated.
        {"Grey", GreyPixel(0x80C04020), 0x00606060},
        {"Grey truncates", GreyPixel(0x00010100), 0},
        // Brighten keeps alpha; 256 reaches white.
        {"Brighten 64", Brighten(0x80C04020, 64), 0x80CF6F57},
        {"Brighten 256", Brighten(0x80C04020, 256), 0x80FFFFFF},
        {"Tint", Tint(0x80C04020, 0x00804020), 0x00601004},
        {"Screen", Screen(0x80C04020, 0x00804020), 0x80DF703C},
        {"Screen white", Screen(0x00000000, 0x00FFFFFF), 0x00FFFFFF},
        {"GreyTint", GreyTint(0x80C04020, 0x00804020), 0x0030180C},
    };
    for (const FormulaCase& c : cases) EXPECT_EQ(c.result, c.expected) << c.name;
}

// The packed saturating formulas against the per-channel rule they implement.
TEST(PixelFormulas, SaturatingArithmeticMatchesPerChannelRule) {
    std::mt19937 random(7);
    for (int i = 0; i < 20000; ++i) {
        uint32_t d = random(), e = random();
        uint32_t add = 0, sub = 0;
        for (int shift = 0; shift < 24; shift += 8) {
            int dc = (d >> shift) & 0xFF, ec = (e >> shift) & 0xFF;
            add |= uint32_t(std::min(255, dc + ec)) << shift;
            sub |= uint32_t(std::max(0, dc - ec)) << shift;
        }
        add |= ((d >> 24) + (e >> 24)) << 24;
        sub |= ((d >> 24) - (e >> 24)) << 24;
        ASSERT_EQ(SatAdd(d, e), add) << std::hex << d << " " << e;
        ASSERT_EQ(SatSub(d, e), sub) << std::hex << d << " " << e;
    }
}

TEST(DitherTable, LevelsSwitchOnCellsInOrder) {
    auto onCells = [](int level) {
        std::vector<int> cells;
        for (int cell = 0; cell < DitherTable::kCells; ++cell) {
            if (DitherTable::Cells()[level * DitherTable::kCells + cell]) cells.push_back(cell);
        }
        return cells;
    };
    EXPECT_EQ(onCells(0), std::vector<int>{});
    EXPECT_EQ(onCells(1), std::vector<int>{11});
    EXPECT_EQ(onCells(8), (std::vector<int>{1, 3, 4, 6, 9, 11, 12, 14}));
    EXPECT_EQ(onCells(15), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 9, 10, 11, 12, 13, 14, 15}));
    // Cell (x & 3) × 4 + (y & 3): cell 11 is x = 2, y = 3.
    EXPECT_TRUE(DitherTable::IsOn(1, 6, 7));
    EXPECT_FALSE(DitherTable::IsOn(1, 7, 6));
}

}  // namespace
}  // namespace kovra::pixel
