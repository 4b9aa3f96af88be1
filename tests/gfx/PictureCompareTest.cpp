#include "gfx/PictureCompare.h"

#include <gtest/gtest.h>

#include <vector>

#include "gfx/CMemorySurface.h"
#include "gfx/SurfaceSupport.h"

namespace kovra {
namespace {

PictureRef Ref(const std::vector<uint32_t>& pixels, int width, int height) {
    return {pixels.data(), width, height, width};
}

TEST(PictureCompare, CountsLargestAndBox) {
    const std::vector<uint32_t> base(4 * 3, 0xFF808080);
    struct Case {
        const char* what;
        std::vector<uint32_t> actual;
        int tolerance;
        int64_t count;
        int largest;
        Rect box;
    };
    auto with = [&](std::initializer_list<std::pair<int, uint32_t>> changes) {
        std::vector<uint32_t> pixels = base;
        for (auto [at, value] : changes) pixels[static_cast<size_t>(at)] = value;
        return pixels;
    };
    const Case cases[] = {
        {"equal", base, 0, 0, 0, {}},
        {"alpha is never compared", with({{5, 0x00808080}}), 0, 0, 0, {}},
        {"one channel off by 3", with({{5, 0xFF808083}}), 0, 1, 3, {1, 1, 2, 2}},
        {"within the tolerance", with({{5, 0xFF808083}}), 3, 0, 3, {}},
        {"just beyond it", with({{5, 0xFF80807C}}), 3, 1, 4, {1, 1, 2, 2}},
        {"scattered pixels", with({{2, 0xFF7F8080}, {4, 0xFF808180}, {9, 0xFF000000}}), 0, 3,
         128, {0, 0, 3, 3}},
        {"largest counts the tolerated too", with({{0, 0xFF8080A0}, {11, 0xFF818080}}), 32, 0, 32,
         {}},
    };
    for (const Case& c : cases) {
        PictureDifference d = ComparePictures(Ref(base, 4, 3), Ref(c.actual, 4, 3), c.tolerance);
        EXPECT_EQ(d.count, c.count) << c.what;
        EXPECT_EQ(d.largest, c.largest) << c.what;
        EXPECT_EQ(d.box, c.box) << c.what;
        EXPECT_FALSE(d.sizesDiffer) << c.what;
        EXPECT_EQ(d.Equal(), c.count == 0) << c.what;
    }
}

// Pixels only one picture has count whatever the tolerance, so pictures of different sizes
// never pass as equal.
TEST(PictureCompare, SizesThatDifferNeverMatch) {
    const std::vector<uint32_t> small(2 * 2, 0xFF102030), wide(3 * 2, 0xFF102030);
    PictureDifference d = ComparePictures(Ref(small, 2, 2), Ref(wide, 3, 2), 255);
    EXPECT_TRUE(d.sizesDiffer);
    EXPECT_EQ(d.count, 2);
    EXPECT_EQ(d.largest, 255);
    EXPECT_EQ(d.box, (Rect{2, 0, 3, 2}));
    // A picture in a wider row (pitch beyond the width) compares by its own pixels only.
    const std::vector<uint32_t> padded = {0xFF102030, 0xFF102030, 0xFFFFFFFF,
                                          0xFF102030, 0xFF102030, 0xFFFFFFFF};
    EXPECT_TRUE(ComparePictures(Ref(small, 2, 2), {padded.data(), 2, 2, 3}, 0).Equal());
}

TEST(PictureCompare, DifferencePictureMarksCountedPixelsRed) {
    const std::vector<uint32_t> expected = {0xFF000000, 0xFFFFFFFF, 0xFF3060C0, 0xFF808080};
    const std::vector<uint32_t> actual = {0xFF000000, 0xFF3060C1};  // one column
    CMemorySurface diff;
    ASSERT_TRUE(DrawDifference(Ref(expected, 2, 2), Ref(actual, 1, 2), 1, diff));
    // Grey (R + G + B) ÷ 3 of the reference at a quarter over 0x20; red where counted,
    // including the pixels the narrower picture lacks.
    EXPECT_EQ(test::Pixels(diff),
              (std::vector<uint32_t>{0xFF202020, 0xFFFF0000, 0xFF3C3C3C, 0xFFFF0000}));
}

}  // namespace
}  // namespace kovra
