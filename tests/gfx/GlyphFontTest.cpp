// Bitmap fonts: reading and refusing font files, sharing them by name, the glyph index of
// Shift-JIS text, measuring and drawing strings.

#include <gtest/gtest.h>

#include <vector>

#include "fs/CPack.h"
#include "gfx/CGFont.h"
#include "gfx/CGFontManager.h"
#include "gfx/FntFile.h"
#include "gfx/SurfaceSupport.h"
#include "platform/Log.h"
#include "support/TempFolder.h"

namespace kovra {
namespace {

using test::MakeSurface;
using test::Pixels;

// Three glyphs for ' ', '!' and '"', little-endian throughout.
const std::vector<uint8_t> kFont = {
    'F', 'N', 'T', 0x00,  // magic and an unchecked byte
    3, 0, 0, 0,           // 3 glyph records
    // ' ': top 1, 2 × 2, bitmap at 56
    1, 0, 0, 0, 2, 0, 0, 0, 2, 0, 0, 0, 56, 0, 0, 0,
    // '!': top 0, 1 × 1, no bitmap
    0, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0,
    // '"': top -1, 1 × 2, bitmap at 64
    0xFF, 0xFF, 0xFF, 0xFF, 1, 0, 0, 0, 2, 0, 0, 0, 64, 0, 0, 0,
    // ' ' words (alpha << 8 | grey): 0xFF80 0x0000 / 0x40FF 0x8001
    0x80, 0xFF, 0x00, 0x00, 0xFF, 0x40, 0x01, 0x80,
    // '"' words: 0x7F10 / 0xFF00
    0x10, 0x7F, 0x00, 0xFF};

std::unique_ptr<CGFont> Open(const std::vector<uint8_t>& bytes) {
    auto font = std::make_unique<CGFont>();
    EXPECT_TRUE(font->LoadBytes(bytes, "test.fnt"));
    return font;
}

TEST(CGFont, ReadsRecordsAndRefusesDamagedFiles) {
    auto font = Open(kFont);
    ASSERT_EQ(font->Records().size(), 3u);
    const FntRecord& quote = font->Records()[2];
    EXPECT_EQ(quote.top, -1);
    EXPECT_EQ(quote.width, 1);
    EXPECT_EQ(quote.height, 2);
    EXPECT_EQ(quote.dataOffset, 64u);
    EXPECT_EQ(Open({'F', 'N', 'T', 'x', 0, 0, 0, 0})->Records().size(), 0u) << "no glyphs";

    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
    };
    const Case refused[] = {
        {"empty", {}},
        {"shorter than the header", {'F', 'N', 'T', 0, 0, 0, 0}},
        {"another magic", {'F', 'N', 'X', 0, 0, 0, 0, 0}},
        {"a negative count", {'F', 'N', 'T', 0, 0xFF, 0xFF, 0xFF, 0xFF}},
        {"a record cut short",
         {'F', 'N', 'T', 0, 1, 0, 0, 0,  // one record
          0, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0}},
        {"a count far beyond the file", {'F', 'N', 'T', 0, 0, 0, 0, 0x10}},
        {"a glyph 4,097 wide",
         {'F', 'N', 'T', 0, 1, 0, 0, 0,  // one record
          0, 0, 0, 0, 0x01, 0x10, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0}},
        {"a glyph of negative height",
         {'F', 'N', 'T', 0, 1, 0, 0, 0,  // one record
          0, 0, 0, 0, 1, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0}},
    };
    log::SetQuiet(true);
    for (const Case& c : refused) {
        CGFont damaged;
        EXPECT_FALSE(damaged.LoadBytes(c.bytes, "damaged.fnt")) << c.what;
    }
    log::SetQuiet(false);
}

TEST(CGFontManager, SharesFontsByNameWithoutRegardToCase) {
    test::TempFolder folder;
    folder.Write("Title.fnt", kFont);
    folder.Write("Bad.fnt", {'F', 'N', 'X', 0, 0, 0, 0, 0});
    CPack pack;
    ASSERT_TRUE(pack.AddFolder(folder.Path()));
    CGFontManager fonts(pack);

    CGFont* font = fonts.AcquireFont("title.FNT");
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(fonts.AcquireFont("TITLE.fnt"), font);
    EXPECT_EQ(fonts.References(font), 2);
    EXPECT_TRUE(fonts.ReleaseFont(font));
    EXPECT_EQ(fonts.References(font), 1);
    EXPECT_TRUE(fonts.ReleaseFont(font));
    EXPECT_EQ(fonts.TotalReferences(), 0) << "the second release destroys it";
    EXPECT_FALSE(fonts.ReleaseFont(font));
    EXPECT_FALSE(fonts.ReleaseFont(nullptr));

    log::SetQuiet(true);
    EXPECT_EQ(fonts.AcquireFont("Bad.fnt"), nullptr);
    EXPECT_EQ(fonts.AcquireFont("Missing.fnt"), nullptr);
    log::SetQuiet(false);
    EXPECT_EQ(fonts.TotalReferences(), 0) << "failures cache nothing";

    // The shared pointers give their reference back; the last one destroys the font.
    FontPtr first = LoadFont(fonts, "Title.fnt");
    FontPtr second = LoadFont(fonts, "title.fnt");
    EXPECT_EQ(first.get(), second.get());
    EXPECT_EQ(fonts.References(first.get()), 2);
    first.reset();
    second.reset();
    EXPECT_EQ(fonts.TotalReferences(), 0);
}

// Glyph i is 1 pixel wide and i + 1 high with its top at the origin, so a one-character text
// measures its glyph index in its height.
std::unique_ptr<CGFont> IndexFont(int count) {
    std::vector<FntGlyph> glyphs(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) glyphs[static_cast<size_t>(i)] = {0, 1, i + 1, {}};
    std::vector<uint8_t> bytes;
    EXPECT_TRUE(EncodeFnt(glyphs, bytes));
    return Open(bytes);
}

TEST(CGFont, GlyphIndicesOfShiftJisText) {
    auto font = IndexFont(400);
    struct Case {
        const char* text;
        TextExtent box;  // left, top, width, height: one glyph has width 1
    };
    const Case cases[] = {
        {" ", {0, 0, 1, 1}},               // index 0
        {"A", {0, 0, 1, 34}},              // 0x41 − 0x20
        {"\x7F", {0, 0, 1, 96}},           // 95
        {"\xA0", {0, 0, 1, 97}},           // half-width katakana from index 96 ...
        {"\xDF", {0, 0, 1, 160}},          // ... to 159
        {"\xB1" "A", {0, 0, 4, 114}},      // one byte each: two glyphs (113 and 33)
        {"\x81\x40", {0, 0, 1, 190}},      // 189 × 1 + 0
        {"\x80\x41", {0, 0, 1, 2}},        // 0x80 takes a trail byte too: 189 × 0 + 1
        {"A\x81", {0, 0, 1, 34}},          // a lead byte at the end is dropped
        {"A\xE0\x40" "A", {0, 0, 4, 34}},  // 189 × 32: past the records, takes no place
        {"\x1F", {}},                      // below the first glyph
        {"", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(font->Measure(c.text), c.box) << "text " << c.text;
}

TEST(CGFont, MeasuresFromTheStartValues) {
    const std::vector<FntGlyph> glyphs = {
        {3, 5, 10, {}},   // ' '
        {-4, 2, 6, {}},   // '!'
        {120, 1, 1, {}},  // '"': below the box's start at 100
        {0, 0, 0, {}},    // '#': empty, but still 2 pixels of space after it
    };
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(EncodeFnt(glyphs, bytes));
    auto font = Open(bytes);
    struct Case {
        const char* text;
        TextExtent box;
    };
    const Case cases[] = {
        {" ", {0, 3, 5, 10}},
        {" !", {0, -4, 9, 17}},   // '!' at 7..9; rows -4 to 13
        {"\"", {0, 100, 1, 21}},  // the top stays 100, the bottom is 121
        {"#!", {0, -4, 4, 6}},    // '!' at 2..4
    };
    for (const Case& c : cases) EXPECT_EQ(font->Measure(c.text), c.box) << "text " << c.text;
    EXPECT_EQ(CGFontManager::MeasureString(nullptr, " "), TextExtent{});
}

TEST(CGFont, DrawsGreyPixelsWithTheirOwnAlphaClippedToTheSurface) {
    constexpr uint32_t R = 0xFFFF0000;  // what was there: replaced, never blended
    struct Pixel {
        int x, y;
        uint32_t value;
    };
    struct Case {
        int x, y;
        std::vector<Pixel> changed;
    };
    // " !\"" on a 9 × 4 surface: ' ' at the cursor, '"' 7 pixels on (2 + 1 + 2 + 2).
    const Case cases[] = {
        {1, 1, {{1, 2, 0xFF808080}, {2, 2, 0x00000000}, {1, 3, 0x40FFFFFF}, {2, 3, 0x80010101},
                {8, 0, 0x7F101010}, {8, 1, 0xFF000000}}},
        {-1, 0, {{0, 1, 0x00000000}, {0, 2, 0x80010101}, {6, 0, 0xFF000000}}},  // left, top
        {2, 2, {{2, 3, 0xFF808080}, {3, 3, 0x00000000}}},                       // right, bottom
        {3, 3, {}},
    };
    auto font = Open(kFont);
    for (const Case& c : cases) {
        auto surface = MakeSurface(9, 4, {}, R);
        CGFontManager::DrawString(font.get(), *surface, " !\"", c.x, c.y);
        std::vector<uint32_t> expected(9 * 4, R);
        for (const Pixel& p : c.changed) expected[static_cast<size_t>(p.y * 9 + p.x)] = p.value;
        EXPECT_EQ(Pixels(*surface), expected) << "at " << c.x << ", " << c.y;
    }
}

TEST(CGFont, LeavesOutABitmapPastTheEndButMovesOn) {
    const std::vector<uint8_t> bytes = {
        'F', 'N', 'T', 0, 2, 0, 0, 0,                          // two glyph records
        0, 0, 0, 0, 1, 0, 0, 0, 2, 0, 0, 0, 40, 0, 0, 0,       // ' ': 1 × 2 at 40, one word short
        0, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 40, 0, 0, 0,       // '!': 1 × 1 at 40
        0xFF, 0xFF};                                           // the one word
    auto font = Open(bytes);
    auto surface = MakeSurface(5, 2);
    log::SetQuiet(true);
    font->Draw(*surface, " !", 0, 0);
    log::SetQuiet(false);
    EXPECT_EQ(Pixels(*surface),
              (std::vector<uint32_t>{0, 0, 0, 0xFFFFFFFF, 0, 0, 0, 0, 0, 0}));
}

}  // namespace
}  // namespace kovra
