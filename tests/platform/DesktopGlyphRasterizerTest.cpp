// The desktop outline-font service: on the pinned test font for pictures, and on the
// machine's own font configuration for face resolution and the face list.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <numeric>

#include "platform/GlyphRasterizer.h"

namespace kovra::platform {
namespace {

// The font tests and reference pictures pin (Debian's fonts-ipaexfont-gothic).
constexpr const char* kPinnedFont = "/usr/share/fonts/opentype/ipaexfont-gothic/ipaexg.ttf";

// Face names as the settings store them: Shift-JIS.
constexpr const char* kMsGothic =
    "\x82\x6C\x82\x72\x20\x83\x53\x83\x56\x83\x62\x83\x4E";                // ＭＳ ゴシック
constexpr const char* kMsMincho = "\x82\x6C\x82\x72\x20\x96\xBE\x92\xA9";  // ＭＳ 明朝
constexpr const char* kIpaexGothic = "IPAex\x83\x53\x83\x56\x83\x62\x83\x4E";  // IPAexゴシック

constexpr uint16_t kHiraganaA = 0x82A0;  // あ

struct Character {
    uint16_t code;
    const char* name;
};
const Character kCharacters[] = {
    {kHiraganaA, "あ"}, {0x8ABF, "漢"}, {0x41, "A"}, {0xB1, "ｱ (half-width)"}, {0x8149, "！"},
};

void RequirePinnedFont() {
    ASSERT_TRUE(std::filesystem::exists(kPinnedFont))
        << kPinnedFont << " is missing: install fonts-ipaexfont-gothic (scripts/install-deps)";
}

GlyphFont Font(int height, int weight = 400, int averageWidth = 0, const char* face = kMsGothic) {
    GlyphFont font;
    font.face = face;
    font.height = height;
    font.averageWidth = averageWidth;
    font.weight = weight;
    return font;
}

int Ink(const GlyphImage& image) {
    return std::accumulate(image.levels.begin(), image.levels.end(), 0);
}

class PinnedFont : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(RequirePinnedFont()); }
    std::unique_ptr<GlyphRasterizer> fonts_ = MakeDesktopGlyphRasterizer(kPinnedFont);
};

// IPAex: usWinAscent 1802, usWinDescent 401, so a 24-pixel cell has its baseline
// 24 × 1802 ÷ 2203 = 19.6 → 20 pixels down.
TEST_F(PinnedFont, DrawsLevelsInsideTheCell) {
    GlyphImage image;
    for (int weight : {400, 900}) {
        for (const Character& character : kCharacters) {
            SCOPED_TRACE(std::string(character.name) + " weight " + std::to_string(weight));
            ASSERT_TRUE(fonts_->Render(Font(24, weight), character.code, image));
            EXPECT_EQ(image.ascent, 20);
            ASSERT_GT(image.width, 0);
            ASSERT_GT(image.height, 0);
            ASSERT_EQ(image.levels.size(), size_t(image.width) * image.height);
            EXPECT_LE(*std::max_element(image.levels.begin(), image.levels.end()), 64);
            EXPECT_EQ(*std::max_element(image.levels.begin(), image.levels.end()), 64)
                << "no stroke covers a whole pixel";
            // The black box lies within the cell's height; あ's within its square too.
            EXPECT_GE(image.ascent - image.originY, 0);
            EXPECT_LE(image.ascent - image.originY + image.height, 24);
            if (character.code == kHiraganaA) {
                EXPECT_GE(image.originX, 0);
                EXPECT_LE(image.originX + image.width, 24);
            }
        }
    }
}

// Characters without ink, codes the code page does not map, and sizes out of range: true and
// 0 × 0, also into an image that held a glyph before.
TEST_F(PinnedFont, GivesEmptyImagesForWhatHasNoGlyph) {
    struct Case {
        int height;
        uint16_t code;
        const char* what;
    };
    const Case cases[] = {
        {24, 0x20, "space"},
        {24, 0x8140, "full-width space"},
        {24, 0x8540, "unassigned double-byte code"},
        {24, 0xFF, "lone 0xFF"},
        {24, 0x81, "lone lead byte"},
        {24, 0x4142, "two single bytes"},
        {24, 0xF040, "user-defined character the font lacks"},
        {0, kHiraganaA, "zero height"},
        {5000, kHiraganaA, "height beyond the limit"},
    };
    GlyphImage image;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(fonts_->Render(Font(24), 0x8ABF, image));
        ASSERT_GT(image.width, 0);
        EXPECT_TRUE(fonts_->Render(Font(c.height), c.code, image));
        EXPECT_EQ(image.width, 0);
        EXPECT_EQ(image.height, 0);
        EXPECT_TRUE(image.levels.empty());
    }
}

// IPAex is a regular face: weight 900 draws it exactly one pixel wider, from the same corner,
// and no pixel lighter than weight 400.
TEST_F(PinnedFont, SyntheticBoldWidensByOnePixel) {
    for (const Character& character : kCharacters) {
        SCOPED_TRACE(character.name);
        GlyphImage regular, bold;
        ASSERT_TRUE(fonts_->Render(Font(24, 400), character.code, regular));
        ASSERT_TRUE(fonts_->Render(Font(24, 900), character.code, bold));
        ASSERT_EQ(bold.width, regular.width + 1);
        ASSERT_EQ(bold.height, regular.height);
        EXPECT_EQ(bold.originX, regular.originX);
        EXPECT_EQ(bold.originY, regular.originY);
        for (int y = 0; y < regular.height; ++y) {
            for (int x = 0; x < regular.width; ++x) {
                ASSERT_GE(bold.levels[y * bold.width + x], regular.levels[y * regular.width + x])
                    << "at " << x << "," << y;
            }
        }
        EXPECT_GT(Ink(bold), Ink(regular));
    }
}

// The average width scales the glyph horizontally only; 0 keeps the face's own proportions.
TEST_F(PinnedFont, AverageWidthScalesHorizontally) {
    GlyphImage narrow, own, wide;
    ASSERT_TRUE(fonts_->Render(Font(24, 400, 5), kHiraganaA, narrow));
    ASSERT_TRUE(fonts_->Render(Font(24, 400, 0), kHiraganaA, own));
    ASSERT_TRUE(fonts_->Render(Font(24, 400, 20), kHiraganaA, wide));
    EXPECT_LT(narrow.width, own.width);
    EXPECT_LT(own.width, wide.width);
    EXPECT_EQ(narrow.height, own.height);
    EXPECT_EQ(wide.height, own.height);
    EXPECT_EQ(narrow.ascent, wide.ascent);
}

// Sizes are set up once and kept, the oldest set anew past a handful. Whatever the order,
// each picture equals the one a fresh service draws at that size alone.
TEST_F(PinnedFont, SwitchingSizesKeepsPictures) {
    std::vector<int> heights;
    for (int height = 12; height <= 36; height += 2) heights.push_back(height);
    for (int height : {36, 34, 36, 34, 30, 12}) heights.push_back(height);
    for (int height : heights) {
        SCOPED_TRACE("height " + std::to_string(height));
        GlyphFont font = Font(height, height % 4 == 0 ? 900 : 400);
        GlyphImage image, expected;
        ASSERT_TRUE(fonts_->Render(font, 0x8ABF, image));
        ASSERT_TRUE(MakeDesktopGlyphRasterizer(kPinnedFont)->Render(font, 0x8ABF, expected));
        EXPECT_EQ(image.width, expected.width);
        EXPECT_EQ(image.height, expected.height);
        EXPECT_EQ(image.ascent, expected.ascent);
        EXPECT_EQ(image.levels, expected.levels);
    }
}

TEST_F(PinnedFont, ListsAndDescribesThePinnedFace) {
    EXPECT_EQ(fonts_->FaceList(), std::vector<std::string>{kIpaexGothic});
    std::string bold = fonts_->DescribeFace(Font(24, 900, 0, kMsMincho));
    EXPECT_NE(bold.find("ipaexg.ttf"), std::string::npos) << bold;
    EXPECT_NE(bold.find("(synthetic bold)"), std::string::npos) << bold;
    std::string regular = fonts_->DescribeFace(Font(24, 400, 0, kMsMincho));
    EXPECT_EQ(regular.find("synthetic"), std::string::npos) << regular;
}

TEST(GlyphRasterizer, FailsWhenNoFontOpens) {
    auto fonts = MakeDesktopGlyphRasterizer("/nonexistent/font.ttf");
    GlyphImage image;
    EXPECT_FALSE(fonts->Render(Font(24), kHiraganaA, image));
    EXPECT_FALSE(fonts->Render(Font(24), kHiraganaA, image));  // and stays so
    EXPECT_TRUE(fonts->FaceList().empty());
    EXPECT_TRUE(fonts->DescribeFace(Font(24)).empty());
}

// The machine's font configuration: Windows faces, installed families, the default face and
// names nobody has all end at a font with Japanese glyphs.
TEST(SystemFonts, ResolveFacesToJapaneseGlyphs) {
    ASSERT_NO_FATAL_FAILURE(RequirePinnedFont());
    auto fonts = MakeDesktopGlyphRasterizer();
    for (const char* face : {kMsGothic, kMsMincho, kIpaexGothic, "", "No Such Face"}) {
        SCOPED_TRACE(face);
        GlyphImage image;
        ASSERT_TRUE(fonts->Render(Font(24, 900, 0, face), kHiraganaA, image));
        EXPECT_GT(Ink(image), 0);
    }
    // The file may be reached through a link of the system's font alternatives. IPAex has
    // no bold face, so weight 900 widens the regular one.
    std::string ipaex = fonts->DescribeFace(Font(24, 400, 0, kIpaexGothic));
    EXPECT_EQ(ipaex.rfind("IPAexGothic ", 0), 0u) << ipaex;
    EXPECT_EQ(ipaex.find("synthetic"), std::string::npos) << ipaex;
    std::string bold = fonts->DescribeFace(Font(24, 900, 0, kIpaexGothic));
    EXPECT_NE(bold.find("(synthetic bold)"), std::string::npos) << bold;
}

TEST(SystemFonts, FaceListIsSortedShortAndUnique) {
    ASSERT_NO_FATAL_FAILURE(RequirePinnedFont());
    std::vector<std::string> faces = MakeDesktopGlyphRasterizer()->FaceList();
    EXPECT_TRUE(std::is_sorted(faces.begin(), faces.end()));
    EXPECT_EQ(std::adjacent_find(faces.begin(), faces.end()), faces.end());
    for (const std::string& face : faces) {
        EXPECT_LE(face.size(), 29u) << face;
        EXPECT_NE(face.front(), '@') << face;
    }
    EXPECT_NE(std::find(faces.begin(), faces.end(), kIpaexGothic), faces.end());
}

}  // namespace
}  // namespace kovra::platform
