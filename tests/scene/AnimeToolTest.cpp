// The animation description, and kovra-tool anim and picture on files written here.

#include <gtest/gtest.h>

#include "gfx/CBitmap.h"
#include "gfx/SurfaceSupport.h"
#include "scene/AnimeSource.h"
#include "support/RunProgram.h"
#include "support/TempFolder.h"

namespace kovra {
namespace {

// Checks that ParseAnimeSource turns a text description into AnimeData and rejects bad text with a
// "name:line:" message, then runs the built kovra-tool in a temporary folder. Its anim command
// builds a binary file, dumps it back to text and previews it as a PNG sheet, and its picture
// command writes a compressed picture. kSource feeds both the parser test and the build test, so
// every count asserted later (three pictures, seven patterns, four motions) follows from its
// statements. As the tool tests assert, exit code 0 is success, 1 is bad input and 2 is a usage
// error.
const char* const kSource =
    "# a button with two looks and a grid of cells\n"
    "header SPM VER-2.00\n"
    "tracks 2\n"
    "picture button.png\n"
    "pattern 20 10 hit 1 1 19 9 mirror\n"
    "  part button.png 0 0 20 10 from 0 0 20 10 mode 0x80 opacity 128\n"
    "  part glow.png -2 -2 22 12 from 0 0 24 14\n"
    "motion idle\n"
    "  frame 0 5\n"
    "  frame 0 2 1   # second track\n"
    "sheet cells.png 8 4 2 3 wait 1\n";

TEST(AnimeSource, StatementsAndSheetShortForm) {
    AnimeData data;
    std::string error;
    ASSERT_TRUE(ParseAnimeSource(kSource, "a.txt", data, error)) << error;
    EXPECT_EQ(data.header, "SPM VER-2.00");
    EXPECT_EQ(data.trackCount, 2u);
    // Pictures are listed once each, in order of first mention: button.png from the picture
    // statement (the part that names it again reuses index 0), glow.png from the second part and
    // cells.png from the sheet.
    EXPECT_EQ(data.pictureNames, (std::vector<std::string>{"button.png", "glow.png", "cells.png"}));
    ASSERT_EQ(data.patterns.size(), 7u);  // one, then 2 × 3 cells
    const AnimePattern& button = data.patterns[0];
    // The mirror keyword on the pattern line is what produces this flipBits value.
    EXPECT_EQ(button.flipBits, 0x10000000u);
    EXPECT_EQ(button.hitRect, (Rect{1, 1, 19, 9}));
    EXPECT_EQ(button.parts[0], (AnimePart{0, {0, 0, 20, 10}, 0, 0, {0, 0, 20, 10}, 0x80, 128, 0}));
    EXPECT_EQ(button.parts[1].picture, 1u);
    // "frame 0 2 1" gives pattern 0, duration 2 and pattern 1 on the second track; "frame 0 5"
    // leaves the second track at -1.
    EXPECT_EQ(data.motions[0].frames[1], (AnimeFrame{2, {0, 1}}));
    EXPECT_EQ(data.motions[0].frames[0], (AnimeFrame{5, {0, -1}}));
    // The sheet: cell (row 2, column 1) is pattern 1 + 2 × 2 + 1 and motion row2's second frame.
    EXPECT_EQ(data.patterns[6].parts[0].sourceRect, (Rect{8, 8, 16, 12}));
    // Each cell's part fills an 8 × 4 pattern from its origin, the cell size given in the sheet
    // statement.
    EXPECT_EQ(data.patterns[6].parts[0].destRect, (Rect{0, 0, 8, 4}));
    ASSERT_EQ(data.motions.size(), 4u);
    // Motions are idle plus one per sheet row, three rows here; "wait 1" gives each sheet frame a
    // duration of 1 and leaves the second track at -1.
    EXPECT_EQ(data.motions[3].name, "row2");
    EXPECT_EQ(data.motions[3].frames[1], (AnimeFrame{1, {6, -1}}));
}

// Each case pairs bad text with its exact message: the name "s", then the line counted from 1 with
// blank lines included. The missing-pattern check names the motion and gives no line.
TEST(AnimeSource, ErrorsNameTheLine) {
    const std::pair<const char*, const char*> cases[] = {
        {"pattern 1 1\npart p 0 0 1 1 to 0 0 1 1\n",
         "s:2: expected \"from\" before the source rectangle"},
        {"part p 0 0 1 1 from 0 0 1 1\n", "s:1: part before any pattern"},
        {"\n\nmotion m\nframe 0 x\n", "s:4: \"x\" is not a number"},
        {"frame 0 1\n", "s:1: frame before any motion"},
        {"pattern 1 1\npart p 0 0 1 1 from 0 0 1 1 opacity 300\n", "s:2: 300 is out of range"},
        {"header XYZ\n", "s:1: the header must begin with SPM"},
        {"wobble\n", "s:1: unknown statement \"wobble\""},
        {"motion m\nframe 3 0\n", "s: motion m shows pattern 3, which does not exist"},
        {"pattern 4\n", "s:1: expected: pattern W H [hit L T R B] [mirror] [flip]"},
        {"motion m\nframe 0 0 1\n", "s:2: more patterns than tracks"},
        {"\npicture p\x0bq\n", "s:2: the control character 0x0B is not allowed"},
    };
    // A fresh AnimeData and error string per case keep one case's output out of the next.
    for (const auto& [text, message] : cases) {
        AnimeData data;
        std::string error;
        EXPECT_FALSE(ParseAnimeSource(text, "s", data, error)) << text;
        EXPECT_EQ(error, message) << text;
    }
}

// Runs the built kovra-tool on files in a temporary folder that lives as long as the fixture.
struct Tool {
    test::TempFolder folder;
    test::ProgramResult Run(const std::string& arguments) {
        return test::RunProgram(test::BuiltProgram("kovra-tool") + " " + arguments);
    }
    // Single quotes keep the full path together as one argument on the tool's command line.
    std::string Path(const std::string& name) { return "'" + (folder / name) + "'"; }
};

TEST(AnimTool, BuildDumpAndPreview) {
    Tool tool;
    const std::string text = kSource;
    tool.folder.Write("a.txt", std::vector<uint8_t>(text.begin(), text.end()));
    // The pictures the preview draws from: the cells sheet in red, the button in blue.
    auto cells = test::MakeSurface(16, 12, {}, 0xFFFF0000);
    ASSERT_TRUE(cells->SavePng(tool.folder / "cells.png", true));
    auto button = test::MakeSurface(20, 10, {}, 0xFF0000FF);
    ASSERT_TRUE(button->SavePng(tool.folder / "button.png", true));

    auto built = tool.Run("anim -o " + tool.Path("a.spm") + " " + tool.Path("a.txt"));
    ASSERT_EQ(built.exitCode, 0) << built.output;
    AnimeData fromFile, fromSource;
    std::string error;
    // Equality with the parsed source shows that the binary file keeps every field the description
    // sets.
    ASSERT_TRUE(ParseAnime(tool.folder.Read("a.spm"), "a.spm", fromFile));
    ASSERT_TRUE(ParseAnimeSource(kSource, "a.txt", fromSource, error));
    EXPECT_EQ(fromFile, fromSource);

    // The dump is itself a description that builds the same file.
    auto dump = tool.Run("anim --dump " + tool.Path("a.spm"));
    ASSERT_EQ(dump.exitCode, 0) << dump.output;
    AnimeData fromDump;
    ASSERT_TRUE(ParseAnimeSource(dump.output, "dump", fromDump, error)) << error << dump.output;
    EXPECT_EQ(fromDump, fromFile);

    auto preview = tool.Run("anim --preview " + tool.Path("sheet.png") + " " + tool.Path("a.spm"));
    ASSERT_EQ(preview.exitCode, 0) << preview.output;
    // The missing glow.png is reported in the output, but the preview still succeeds.
    EXPECT_NE(preview.output.find("glow.png was not found"), std::string::npos) << preview.output;
    CBitmap sheet;
    ASSERT_TRUE(sheet.Decode(tool.folder.Read("sheet.png")));
    // Seven patterns in a 3 × 3 grid of cells: 24 (the glow part) + 2 × 4 margin wide, and
    // 16 (the smallest cell) + 2 × 4 margin + 8 label high.
    EXPECT_EQ(sheet.Width(), 3 * 32);
    EXPECT_EQ(sheet.Height(), 3 * 32);
    CMemorySurface shown;
    ASSERT_TRUE(shown.CreateFromDib(sheet.View(), 1));
    // Pattern 0 is drawn at half opacity over the grey; pattern 1 is a red cell.
    uint32_t buttonPixel = shown.GetPixel(4 + 2 + 5, 8 + 4 + 5);
    // Blue at opacity 128 over grey 0xC8 averages to (0xFF + 0xC8) / 2 = 0xE3 in the low byte.
    EXPECT_EQ(buttonPixel & 0xFF, (0xFFu + 0xC8u) / 2) << std::hex << buttonPixel;
    // Pattern 1 is the first sheet cell, copied opaque from the red cells.png into the grid's
    // second column.
    EXPECT_EQ(shown.GetPixel(32 + 4 + 2, 8 + 4 + 1), 0xFFFF0000u);
}

TEST(AnimTool, ErrorsAndUsage) {
    Tool tool;
    const std::string bad = "pattern 2 2\nframe 0 0\n";
    tool.folder.Write("bad.txt", std::vector<uint8_t>(bad.begin(), bad.end()));
    auto result = tool.Run("anim -o " + tool.Path("x.spm") + " " + tool.Path("bad.txt"));
    EXPECT_EQ(result.exitCode, 1);
    // The error prefix is the path as the tool received it, without the quotes.
    EXPECT_EQ(result.output, tool.folder / "bad.txt" + ":2: frame before any motion\n");
    // Giving no arguments after anim is a usage error (2); dumping a text file as if it were
    // binary is bad input (1).
    EXPECT_EQ(tool.Run("anim").exitCode, 2);
    EXPECT_EQ(tool.Run("anim --dump " + tool.Path("bad.txt")).exitCode, 1);
}

TEST(PictureTool, WritesACompressedPictureTheDecoderReadsBack) {
    Tool tool;
    std::vector<uint32_t> pixels;
    for (uint32_t i = 0; i < 40 * 7; ++i)
        pixels.push_back(0xFF000000 | (i % 9 < 5 ? 0x123456 : i * 7919));
    auto source = test::MakeSurface(40, 7, pixels);
    ASSERT_TRUE(source->SavePng(tool.folder / "in.png", true));
    for (const char* option : {"", " --inverted"}) {
        auto result =
            tool.Run("picture -o " + tool.Path("out.grp") + " " + tool.Path("in.png") + option);
        ASSERT_EQ(result.exitCode, 0) << result.output;
        std::vector<uint8_t> file = tool.folder.Read("out.grp");
        // --inverted stores the bitwise complement of the leading 'G'.
        EXPECT_EQ(file[0], *option ? static_cast<uint8_t>(~'G') : 'G');
        CBitmap decoded;
        ASSERT_TRUE(decoded.Decode(file));
        EXPECT_EQ(decoded.Format(), PictureFormat::Compressed);
        CMemorySurface surface;
        ASSERT_TRUE(surface.CreateFromDib(decoded.View(), 1));
        EXPECT_EQ(test::Pixels(surface), pixels) << option;
        EXPECT_LT(file.size(), 40u * 7 * 3) << "flat runs are packed";
    }
    // A missing input file is bad input (1); leaving out -o is a usage error (2).
    EXPECT_EQ(tool.Run("picture -o " + tool.Path("x") + " " + tool.Path("missing.png")).exitCode,
              1);
    EXPECT_EQ(tool.Run("picture " + tool.Path("in.png")).exitCode, 2);
}

}  // namespace
}  // namespace kovra
