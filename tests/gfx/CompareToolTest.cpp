// kovra-tool compare, run as a developer runs it on two screenshots.

#include <gtest/gtest.h>

#include "gfx/SurfaceSupport.h"
#include "support/Golden.h"
#include "support/RunProgram.h"
#include "support/TempFolder.h"

namespace kovra {
namespace {

// SetUp writes its pictures into the fixture's own temporary folder before each test, and every
// case runs the built tool against those files.
class CompareToolTest : public ::testing::Test {
protected:
    // a.png and a.bmp hold the same colours. b.png differs at (1, 2) by 5 in blue and at (4, 3) by
    // 4 in red, wide.png has one more column, and text.png holds three bytes that are not a
    // picture.
    void SetUp() override {
        auto base = test::MakeSurface(6, 4, {}, 0xFF406080);
        ASSERT_TRUE(base->SavePng(folder_ / "a.png", false));
        ASSERT_TRUE(base->SaveBmp24(folder_ / "a.bmp"));
        base->SetPixel(1, 2, 0xFF406085);  // blue 5 higher
        base->SetPixel(4, 3, 0xFF446080);  // red 4 higher
        ASSERT_TRUE(base->SavePng(folder_ / "b.png", false));
        ASSERT_TRUE(test::MakeSurface(7, 4, {}, 0xFF406080)->SavePng(folder_ / "wide.png", false));
        folder_.Write("text.png", {'n', 'o', 't'});
    }
    // Joins the built tool, the word compare and the arguments into one command line. The result
    // holds the exit code and the output.
    test::ProgramResult Compare(const std::string& arguments) const {
        return test::RunProgram(test::BuiltProgram("kovra-tool") + " compare " + arguments);
    }
    std::string At(const std::string& name) const { return folder_ / name; }
    test::TempFolder folder_;
};

TEST_F(CompareToolTest, ReportsAndExitsByTheResult) {
    struct Case {
        std::string arguments;
        int exitCode;
        std::string output;
    };
    // Exit codes are 0 for a match, 1 for a difference or an unreadable file, and 2 for bad
    // arguments. With tolerance 4 only the blue change of 5 counts, and tolerance 5 counts
    // neither, so a difference must exceed the tolerance. The box's right and bottom are
    // exclusive: the lone pixel (1, 2) gives right 2 and bottom 3. With tolerance 255 the extra
    // column still gives 4 differing pixels.
    const Case cases[] = {
        {At("a.png") + " " + At("a.png"), 0,
         "sizes: 6x4 and 6x4\ndiffering pixels: 0\nlargest difference: 0\nbox: none\n"},
        {At("a.png") + " " + At("a.bmp"), 0, "differing pixels: 0\n"},  // formats may differ
        {At("a.png") + " " + At("b.png"), 1,
         "differing pixels: 2\nlargest difference: 5\nbox: left 1 top 2 right 5 bottom 4\n"},
        {At("a.png") + " " + At("b.png") + " --tolerance 4", 1,
         "differing pixels: 1\nlargest difference: 5\nbox: left 1 top 2 right 2 bottom 3\n"},
        {"--tolerance 5 " + At("a.png") + " " + At("b.png"), 0, "differing pixels: 0\n"},
        {At("a.png") + " " + At("wide.png") + " --tolerance 255", 1,
         "sizes: 6x4 and 7x4\ndiffering pixels: 4\n"},
        {At("a.png") + " " + At("text.png"), 1, "text.png: not a picture the engine reads"},
        {At("a.png") + " " + At("none.png"), 1, "cannot open " + At("none.png")},
        {"", 2, "needs two pictures"},
        {At("a.png"), 2, "usage: kovra-tool compare A B"},
        {At("a.png") + " " + At("b.png") + " " + At("a.png"), 2, "unexpected argument"},
        {At("a.png") + " " + At("b.png") + " --tolerance 256", 2, "from 0 to 255, not 256"},
        {At("a.png") + " " + At("b.png") + " --tolerance 1x", 2, "not 1x"},
        {At("a.png") + " " + At("b.png") + " --diff", 2, "--diff needs a file name"},
    };
    for (const Case& c : cases) {
        auto result = Compare(c.arguments);
        EXPECT_EQ(result.exitCode, c.exitCode) << c.arguments << "\n" << result.output;
        // Only a substring is checked, so the expected text can be part of a line or report.
        EXPECT_NE(result.output.find(c.output), std::string::npos) << c.arguments << "\n"
                                                                   << result.output;
    }
}

// The difference picture is the one the test harness writes: red where counted.
TEST_F(CompareToolTest, WritesTheDifferencePicture) {
    auto result = Compare(At("a.png") + " " + At("b.png") + " --tolerance 4 --diff " + At("d.png"));
    EXPECT_EQ(result.exitCode, 1) << result.output;
    CMemorySurface a, b, diff, expected;
    ASSERT_TRUE(test::LoadGoldenPicture(At("a.png"), a));
    ASSERT_TRUE(test::LoadGoldenPicture(At("b.png"), b));
    ASSERT_TRUE(test::LoadGoldenPicture(At("d.png"), diff));
    // The reference is drawn in-process from the same two pictures and tolerance, and the tool's
    // file must match it word for word.
    ASSERT_TRUE(DrawDifference(PictureRef::Of(a.View()), PictureRef::Of(b.View()), 4, expected));
    EXPECT_EQ(test::Pixels(diff), test::Pixels(expected));
    EXPECT_EQ(diff.GetPixel(1, 2), 0xFFFF0000u);
    EXPECT_NE(diff.GetPixel(4, 3), 0xFFFF0000u);  // within the tolerance
}

}  // namespace
}  // namespace kovra
