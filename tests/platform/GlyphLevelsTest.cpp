// Coverage to grey levels: the block conversion must give what the formula gives for every
// value, every pair of neighbours and every row length, whatever mix of blocks and single
// pixels a length takes.

#include "platform/GlyphLevels.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace kovra::platform {
namespace {

int Level(int coverage) {
    return (std::min(coverage, 255) * 64 + 127) / 255;
}

// Every ordered pair of coverages appears side by side: a0 b0 a0 b1 ... a255 b255.
std::vector<uint8_t> AllPairs() {
    std::vector<uint8_t> row;
    for (int a = 0; a < 256; ++a) {
        for (int b = 0; b < 256; ++b) {
            row.push_back(static_cast<uint8_t>(a));
            row.push_back(static_cast<uint8_t>(b));
        }
    }
    return row;
}

void ExpectLevels(const std::vector<uint8_t>& coverage, int count) {
    std::vector<uint8_t> plain(count + 1, 0xEE), widened(count + 2, 0xEE);
    CoverageToLevels(coverage.data(), count, plain.data());
    WidenedCoverageToLevels(coverage.data(), count, widened.data());
    for (int x = 0; x < count; ++x) {
        ASSERT_EQ(plain[x], Level(coverage[x])) << "count " << count << " at " << x;
    }
    EXPECT_EQ(plain[count], 0xEE) << "count " << count << ": wrote past the row";
    for (int x = 0; x <= count; ++x) {
        int left = x > 0 ? coverage[x - 1] : 0;
        int self = x < count ? coverage[x] : 0;
        ASSERT_EQ(widened[x], Level(self + left)) << "count " << count << " at " << x;
    }
    EXPECT_EQ(widened[count + 1], 0xEE) << "count " << count << ": wrote past the row";
}

TEST(GlyphLevels, MatchTheFormulaForEveryValueAndLength) {
    EXPECT_EQ(Level(0), 0);
    EXPECT_EQ(Level(2), 1);  // rounds to the nearest level
    EXPECT_EQ(Level(255), 64);
    std::vector<uint8_t> pairs = AllPairs();
    ExpectLevels(pairs, static_cast<int>(pairs.size()));
    for (int count = 1; count <= 40; ++count) {
        // Start inside the pair sequence so short rows see uneven neighbours.
        std::vector<uint8_t> row(pairs.begin() + 1000 + count * 37,
                                 pairs.begin() + 1000 + count * 38);
        ExpectLevels(row, count);
    }
}

}  // namespace
}  // namespace kovra::platform
