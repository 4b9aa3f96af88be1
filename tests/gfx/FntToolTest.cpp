// kovra-tool fnt and gaiji, run as an author runs them: a font built from a picture of glyph
// cells reads back through the engine's own font, and gaiji files land under the names the
// engine opens.

#include <gtest/gtest.h>

#include "fs/CPack.h"
#include "gfx/CGFont.h"
#include "gfx/SurfaceSupport.h"
#include "support/RunProgram.h"
#include "support/TempFolder.h"

namespace kovra {
namespace {

using test::MakeSurface;
using test::Pixels;

test::ProgramResult Tool(const std::string& arguments) {
    return test::RunProgram(test::BuiltProgram("kovra-tool") + " " + arguments);
}

/// Three 5 × 6 cells: an empty one, a 2 × 3 glyph at (1, 2) and a single pixel at (4, 0);
/// every pixel grey with an alpha of its own.
std::unique_ptr<CMemorySurface> Grid() {
    auto grid = MakeSurface(15, 6);
    const uint32_t glyph[3][2] = {{0xFF202020, 0x80A0A0A0},
                                  {0x40FFFFFF, 0xFFFFFFFF},
                                  {0x10080808, 0xC0606060}};
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 2; ++x) grid->SetPixel(5 + 1 + x, 2 + y, glyph[y][x]);
    }
    grid->SetPixel(10 + 4, 0, 0xFF808080);
    return grid;
}

TEST(FntTool, BuildsFromGlyphCellsAndMeasures) {
    test::TempFolder folder;
    auto grid = Grid();
    ASSERT_TRUE(grid->SavePng(folder / "grid.png", true));
    folder.Write("bad.fnt", {'F', 'N', 'T', 0, 0xFF, 0xFF, 0xFF, 0xFF});
    for (const char* first : {"", "--first 0x8140"}) {
        auto built = Tool("fnt build " + folder / "grid.png" + " --cell 5,6 " + first + " -o " +
                          folder / (std::string(first).empty() ? "a.fnt" : "b.fnt"));
        ASSERT_EQ(built.exitCode, 0) << built.output;
    }

    struct Case {
        std::string arguments;
        int exitCode;
        std::string output;  // left top width height
    };
    const std::string a = folder / "a.fnt", b = folder / "b.fnt";
    const Case cases[] = {
        // An empty cell is a space 2 pixels wide; '!' starts 4 pixels on, 2 rows down.
        {"--measure " + a + " ' !\"'", 0, "0 0 9 5\n"},
        {"--measure " + a + " --hex 2122", 0, "0 0 5 5\n"},
        {"--measure " + b + " --hex 8141", 0, "0 2 2 3\n"},
        {"--measure " + b + " 、", 0, "0 2 2 3\n"},  // U+3001 is 0x8141
        {"--measure " + b + " --hex 21", 0, "0 0 0 0\n"},  // before the first cell: no size
        {"--measure " + folder / "bad.fnt" + " A", 1, ""},
        {"--measure " + a + " --hex 2 ", 2, ""},
        {"--measure " + a + " --hex 20 A", 2, ""},
        {"--measure " + a + " A --cell 5,6", 2, ""},
        {"build " + folder / "grid.png" + " --cell 4,6 -o " + folder / "c.fnt", 1, ""},
        {"build " + folder / "grid.png" + " --cell 0,6 -o " + folder / "c.fnt", 2, ""},
        {"build " + folder / "grid.png" + " --cell 5,6 --first 81 -o " + folder / "c.fnt", 2, ""},
        {"build " + folder / "grid.png" + " --cell 5,6 --first 4142 -o " + folder / "c.fnt", 2, ""},
    };
    for (const Case& c : cases) {
        auto result = Tool("fnt " + c.arguments);
        EXPECT_EQ(result.exitCode, c.exitCode) << c.arguments << "\n" << result.output;
        if (c.exitCode == 0) {
            EXPECT_EQ(result.output, c.output) << c.arguments;
        }
    }

    // Drawn where their cells put them, the glyphs give the cells back pixel for pixel.
    CGFont font;
    ASSERT_TRUE(font.LoadDiskFile(a));
    for (int cell : {1, 2}) {
        auto drawn = MakeSurface(5, 6);
        const char text[] = {static_cast<char>(' ' + cell), 0};
        font.Draw(*drawn, text, cell == 1 ? 1 : 4, 0);
        std::vector<uint32_t> expected;
        Rect area{cell * 5, 0, cell * 5 + 5, 6};
        grid->ReadPixelsToArray(expected, &area);
        EXPECT_EQ(Pixels(*drawn), expected) << "cell " << cell;
    }
}

TEST(GaijiTool, WritesTheFileTheEngineOpens) {
    test::TempFolder folder;
    ASSERT_TRUE(MakeSurface(3, 2, {0xFF000000, 0xFF808080, 0xFFFFFFFF, 0x80FFFFFF, 0xFF404040,
                                   0x00FFFFFF})
                    ->SavePng(folder / "glyph.png", true));
    ASSERT_TRUE(MakeSurface(100, 1, {}, 0xFFFFFFFF)->SavePng(folder / "wide.png", false));
    const std::string out = folder / "out";
    for (const char* code : {"F040", "41"}) {
        auto result = Tool("gaiji " + folder / "glyph.png" + " --code " + code + " -o " + out);
        EXPECT_EQ(result.exitCode, 0) << code << "\n" << result.output;
    }
    CPack pack;
    ASSERT_TRUE(pack.AddFolder(out));
    // The raw code bytes, the width and the height; a byte a pixel, its grey times its alpha.
    for (const char* name : {"Gaiji\xF0\x40" "0302.fil", "GaijiA0302.fil"}) {
        const PackEntry* entry = pack.Find(name);
        ASSERT_NE(entry, nullptr) << name;
        std::vector<uint8_t> bytes(entry->size);
        ASSERT_TRUE(pack.ReadEntry(*entry, bytes.data()));
        EXPECT_EQ(bytes, (std::vector<uint8_t>{0, 128, 255, 128, 64, 0})) << name;
    }

    struct Case {
        std::string arguments;
        int exitCode;
    };
    const std::string glyph = folder / "glyph.png", to = " -o " + out;
    const Case refused[] = {
        {folder / "wide.png" + " --code 41" + to, 1},  // 100 pixels wide
        {glyph + " --code 5C" + to, 1},                // a folder separator
        {glyph + " --code 81" + to, 1},                // a lead byte alone
        {glyph + " --code 8120" + to, 1},              // not a trail byte
        {glyph + " --code 414243" + to, 2},            // three bytes
        {glyph + " --code 41", 2},                     // nowhere to write
    };
    for (const Case& c : refused) {
        EXPECT_EQ(Tool("gaiji " + c.arguments).exitCode, c.exitCode) << c.arguments;
    }
}

}  // namespace
}  // namespace kovra

namespace kovra {
namespace {

// Built from the pinned outline face: every glyph white with the face's coverage as alpha,
// its top measured from the cell's top; the characters asked for join the ASCII and
// half-width katakana.
TEST(FntTool, BuildsFromAnOutlineFace) {
    test::TempFolder folder;
    const std::string font = folder / "face.fnt";
    auto built = Tool("fnt build --face IPAexGothic --size 24 --font-file "
                      "/usr/share/fonts/opentype/ipaexfont-gothic/ipaexg.ttf --chars 案内 -o " + font);
    ASSERT_EQ(built.exitCode, 0) << built.output;
    CGFont face;
    ASSERT_TRUE(face.LoadDiskFile(font));
    const TextExtent capital = face.Measure("H");
    EXPECT_GT(capital.width, 8);
    EXPECT_LT(capital.width, 20);
    EXPECT_GT(capital.top, 0);
    EXPECT_LE(capital.top + capital.height, 24);
    const TextExtent kanji = face.Measure("\x88\xc4");  // 案
    EXPECT_GT(kanji.width, capital.width);
    EXPECT_GT(face.Measure("\x93\xe0").width, 0) << "内 was asked for";
    EXPECT_EQ(face.Measure("\x8a\x4f").width, 0) << "外 was not";
    auto surface = test::MakeSurface(40, 40);
    face.Draw(*surface, "H", 0, 0);
    uint32_t brightest = 0;
    for (uint32_t p : test::Pixels(*surface)) brightest = std::max(brightest, p);
    EXPECT_EQ(brightest, 0xFFFFFFFFu) << "solid strokes are opaque white";

    EXPECT_EQ(Tool("fnt build --face IPAexGothic -o " + font).exitCode, 2) << "no --size";
    EXPECT_EQ(Tool("fnt build --face IPAexGothic --size 24 --cell 5,6 -o " + font).exitCode, 2);
}

}  // namespace
}  // namespace kovra
