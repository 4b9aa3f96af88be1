// kovra-tool rule: greyscale pictures of the screen size to transition rule files and back,
// with the size taken from --size, a game's definition or the 800 x 600 default.

#include <gtest/gtest.h>

#include <filesystem>

#include "gfx/CBitmap.h"
#include "gfx/SurfaceSupport.h"
#include "support/RunProgram.h"
#include "support/TempFolder.h"

namespace kovra {
namespace {

using test::RunProgram;

// Each run starts the tool that the build placed beside the tests, so every case goes through the
// real command line, parsing and exit codes included.
std::string Tool() {
    return test::BuiltProgram("kovra-tool");
}

/// A width × height picture whose grey level at (x, y) is `level(x, y)`.
template <class Level>
void WriteGrey(const std::string& path, int width, int height, Level level) {
    // One ARGB word per pixel, row by row from the top; `level` must stay within 0..255 or it
    // spills into the neighbouring channels.
    std::vector<uint32_t> pixels;
    for (int y = 0; y < height; ++y) {
        // Multiplying by 0x010101 copies the level into red, green and blue, and 0xFF000000 makes
        // the pixel opaque; for example, level 159 gives 0xFF9F9F9F.
        for (int x = 0; x < width; ++x) pixels.push_back(0xFF000000u | level(x, y) * 0x010101u);
    }
    ASSERT_TRUE(test::MakeSurface(width, height, pixels)->SavePng(path, false));
}

uint32_t Level(int x, int y) {
    // The mask keeps the level within one byte. The ramp differs from pixel to pixel, so a swapped
    // row or column shows: Level(9, 5) = 144 + 15 = 159.
    return static_cast<uint32_t>((x * 16 + y * 3) & 0xFF);
}

TEST(RuleTool, RoundTripsAGreyPicture) {
    test::TempFolder folder;
    WriteGrey(folder / "rule.png", 16, 8, Level);
    auto made = RunProgram(Tool() + " rule --size 16x8 " + folder / "rule.png" + " -o " +
                           folder / "FadeFilter01.fil");
    ASSERT_EQ(made.exitCode, 0) << made.output;
    const std::vector<uint8_t> bytes = folder.Read("FadeFilter01.fil");
    // A rule holds one byte per pixel and nothing else: 16 × 8 = 128 bytes.
    ASSERT_EQ(bytes.size(), 16u * 8u);
    EXPECT_EQ(bytes[0], Level(0, 0));
    // Row 5, column 9 lies at 16 × 5 + 9 = 89, which shows that rows are stored one after another.
    EXPECT_EQ(bytes[16 * 5 + 9], Level(9, 5));  // row by row

    auto back = RunProgram(Tool() + " rule --to-png --size 16x8 " + folder / "FadeFilter01.fil" +
                           " -o " + folder / "back.png");
    ASSERT_EQ(back.exitCode, 0) << back.output;
    CBitmap bitmap;
    ASSERT_TRUE(bitmap.Decode(folder.Read("back.png")));
    CMemorySurface picture;
    ASSERT_TRUE(picture.CreateFromDib(bitmap.View(), 1));
    for (int y = 0; y < 8; ++y) {
        // Only the lowest byte is compared, since all three colour bytes carry the same level.
        for (int x = 0; x < 16; ++x) EXPECT_EQ(picture.GetPixel(x, y) & 0xFF, Level(x, y));
    }
}

TEST(RuleTool, TheSizeIsChecked) {
    test::TempFolder folder;
    WriteGrey(folder / "small.png", 16, 8, Level);
    WriteGrey(folder / "screen.png", 800, 600, Level);
    // 127 zero bytes, one short of what a 16 × 8 rule needs.
    folder.Write("short.fil", std::vector<uint8_t>(16 * 8 - 1));
    // A game folder with the demo's definition, which gives 800 x 600.
    const std::string definition =
        std::string(KOVRA_SOURCE_DIR) + "/games/demo/definition/System.def";
    // Builds `game/Config.pac` from the demo's definition, so that `--game` has a real game folder
    // to read the 800 × 600 size from.
    ASSERT_EQ(RunProgram(Tool() + " defs -o " + folder / "config" + " " + definition).exitCode, 0);
    std::filesystem::create_directories(folder / "game");
    ASSERT_EQ(
        RunProgram(Tool() + " pack -o " + folder / "game/Config.pac" + " " + folder / "config")
            .exitCode,
        0);
    struct Case {
        std::string arguments;
        int exitCode;
        const char* message;
    };
    // Faults in the input end with exit code 1 and faults in the arguments with exit code 2. The
    // case using `folder.Path()` points at the temporary folder itself, which has `game` but no
    // `Config.pac` of its own.
    const Case cases[] = {
        {"--size 20x8 " + folder / "small.png", 1,
         "is 16 x 8; a rule must have the screen's size, 20 x 8"},
        {folder / "small.png", 1, "the screen's size, 800 x 600"},
        {"--game " + folder / "game" + " " + folder / "small.png", 1, "size, 800 x 600"},
        {"--game " + folder / "game" + " " + folder / "screen.png", 0, ""},
        {"--game " + folder.Path() + " " + folder / "small.png", 1, "holds no game definition"},
        {"--to-png --size 16x8 " + folder / "short.fil", 1,
         "holds 127 bytes; a rule for a 16 x 8 screen holds 128"},
        {"--size 16by8 " + folder / "small.png", 2, "--size takes WIDTHxHEIGHT"},
        {"--size 0x8 " + folder / "small.png", 2, "--size takes WIDTHxHEIGHT"},
        {"--size 16x8 --game " + folder / "game" + " " + folder / "small.png", 2, "not both"},
    };
    for (const Case& c : cases) {
        auto run = RunProgram(Tool() + " rule " + c.arguments + " -o " + folder / "out");
        EXPECT_EQ(run.exitCode, c.exitCode) << c.arguments << "\n" << run.output;
        // Each message is matched as a substring of the output. The empty message of the passing
        // case is always found, so only its exit code is checked.
        EXPECT_NE(run.output.find(c.message), std::string::npos) << c.arguments << "\n"
                                                                 << run.output;
    }
}

}  // namespace
}  // namespace kovra
