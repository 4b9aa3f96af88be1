#include <gtest/gtest.h>

#include "TextSupport.h"
#include "support/TempFolder.h"
#include "gfx/CMemorySurface.h"
#include "gfx/PixelFormulas.h"
#include "text/GlyphPaint.h"

namespace kovra::test {
namespace {

uint32_t At(const CSurface& surface, int x, int y) { return surface.View().Row(y)[x]; }

TEST(GlyphPaint, LevelsBoldGradationAndClipping) {
    CMemorySurface surface;
    ASSERT_TRUE(surface.Create(8, 4, 1));
    // Levels 0, 1, 40 and 64 on one row, then 40 and 30 beside each other on the next.
    const uint8_t levels[] = {0, 1, 40, 64, 40, 30, 0, 0};
    PaintGlyph(surface.View(), 0, 0, {levels, 4, 2, 4}, 0x123456, false, false);
    EXPECT_EQ(At(surface, 0, 0), 0u);           // level 0 writes nothing
    EXPECT_EQ(At(surface, 1, 0), 0x00123456u);  // level 1: alpha 0
    EXPECT_EQ(At(surface, 2, 0), 0x9C123456u);  // (40 − 1) × 4 = 156
    EXPECT_EQ(At(surface, 3, 0), 0xFC123456u);  // level 64: alpha 252

    surface.Clear(0);
    PaintGlyph(surface.View(), 0, 0, {levels, 4, 2, 4}, 0x123456, true, false);
    EXPECT_EQ(At(surface, 3, 0), 0xFC123456u);  // 40 + 64 saturates at 252
    EXPECT_EQ(At(surface, 4, 0), 0xFC123456u);  // the extra column: 0 + 64
    EXPECT_EQ(At(surface, 1, 1), 0xFC123456u);  // 30 + 40 = 70
    EXPECT_EQ(At(surface, 2, 1), 0x74123456u);  // 0 + 30: (30 − 1) × 4 = 116

    // Clipped on every side: nothing is written outside, nothing crashes.
    surface.Clear(0);
    PaintGlyph(surface.View(), -1, -1, {levels, 4, 2, 4}, 0xFFFFFF, true, false);
    EXPECT_EQ(At(surface, 0, 0), 0xFCFFFFFFu);  // glyph (1, 1): 30 + 40
    EXPECT_EQ(At(surface, 2, 0), 0u);
    PaintGlyph(surface.View(), 7, 3, {levels, 4, 2, 4}, 0xFFFFFF, true, false);
    PaintGlyph(surface.View(), -1000000, 1000000, {levels, 4, 2, 4}, 0xFFFFFF, true, false);

    // Gradation: white starts at 255 and falls towards 191; black from 64 towards 0.
    EXPECT_EQ(GradationColour(0xFFFFFF, 0, 16), 0xFFFFFFu);
    EXPECT_EQ(GradationColour(0xFFFFFF, 15, 16), 0xC3C3C3u);  // 255 − 64 × 15 ÷ 16 = 195
    EXPECT_EQ(GradationColour(0x000000, 0, 16), 0x404040u);
    EXPECT_EQ(GradationColour(0x000000, 8, 16), 0x202020u);
    EXPECT_EQ(GradationColour(0x80C020, 0, 2), 0xC0FF60u);
}

// The fake glyph is a 10 × 10 box at (1, 2) of a 20 × 20 cell.
TEST(CChar, RendersIntoTheSharedSurfaceWithItsBox) {
    TextScene scene;
    auto text = scene.Make(text_kind::kStoryAlt, "あ　b", 0, 0x204060);
    const auto& chars = text->Characters();
    ASSERT_EQ(chars.size(), 3u);
    const CSurface& surface = *text->TextSurface();
    EXPECT_EQ(surface.GetWidth(), 44 + 10 + 16);  // never wraps: the widest line + 16
    EXPECT_EQ(At(surface, 1, 2), 0xFC204060u);
    EXPECT_EQ(At(surface, 0, 2), 0u);
    EXPECT_EQ(chars[0]->Box(), (Rect{1, 2, 11, 12}));
    EXPECT_TRUE(chars[1]->Blank());  // the ideographic space
    EXPECT_FALSE(chars[2]->Blank());
    EXPECT_EQ(scene.rasterizer.renders, 2);

    // Drawing composites the surface's glyph pixels at the origin.
    CMemorySurface screen;
    ASSERT_TRUE(screen.Create(800, 600, 1));
    screen.Clear(0xFF000000);
    scene.config.outlineStyle = 2;
    text->Update();
    while (text->State() != text_state::kShown) text->Update();
    text->Draw(screen, 0, 0);
    EXPECT_EQ(At(screen, 101, 52) & 0xFFFFFF, pixel::Lerp(0x204060, 0xFF000000, 255 - 252));
    EXPECT_EQ(At(screen, 100, 52) & 0xFFFFFF, 0u);

    // Bold adds a column to the box.
    scene.config.bold = true;
    auto bold = scene.Make(text_kind::kStoryAlt, "あ");
    EXPECT_EQ(bold->Characters()[0]->Box(), (Rect{1, 2, 12, 12}));
    // The glyph cache served the second あ.
    EXPECT_EQ(scene.rasterizer.renders, 2);
}

// A glyph that would overlap its neighbour's box is moved to touch it; its pixels stay.
TEST(CChar, OverlappingBoxesArePartitioned) {
    TextScene scene;
    scene.config.fontSlots[2] = {20, 20, -12, 4};  // an advance of 8, glyphs 10 wide
    auto text = scene.Make(text_kind::kStoryAlt, "あい");
    const auto& chars = text->Characters();
    EXPECT_EQ(chars[0]->Box(), (Rect{1, 2, 11, 12}));
    EXPECT_EQ(chars[1]->Box(), (Rect{11, 2, 21, 12}));
    EXPECT_EQ(chars[1]->GlyphDx(), 3);
}

TEST(CChar, TypesThenFadesIn) {
    TextScene scene;
    auto text = scene.Make(text_kind::kStory, "aあ");  // counters 0 and 16, speed 0
    CChar& second = *text->Characters()[1];
    EXPECT_EQ(second.State(), char_state::kWaiting);
    text->Update();  // 16 → 8
    text->Update();  // 8 → 0
    EXPECT_FALSE(second.Rendered());
    text->Update();  // rendered, fading in from 0
    EXPECT_TRUE(second.Rendered());
    EXPECT_EQ(second.State(), char_state::kFadingIn);
    for (int frame = 0; frame < 6; ++frame) text->Update();
    EXPECT_EQ(second.State(), char_state::kShown);
    text->Update();
    EXPECT_EQ(text->State(), text_state::kShown);

    // Closing fades the whole text over 6 frames, then releases it.
    text->Close();
    EXPECT_EQ(text->State(), text_state::kClosing);
    for (int frame = 0; frame < 6; ++frame) text->Update();
    EXPECT_TRUE(text->IsDeleted());
}

TEST(CChar, MissingPrivateGlyphDrawsNothing) {
    TextScene scene;
    auto text = scene.Make(text_kind::kStoryAlt, "@gあ");
    ASSERT_EQ(text->Characters().size(), 1u);
    EXPECT_TRUE(text->Characters()[0]->Gaiji());
    EXPECT_EQ(text->PlainText(), "@g" + Sjis("あ"));
    EXPECT_EQ(At(*text->TextSurface(), 0, 0), 0u);
    EXPECT_EQ(scene.rasterizer.renders, 0);
}

// A private glyph comes from its file: each byte's top six bits are the level, so 255 is
// level 63 and 4 is level 1 (written with alpha 0); a file cut short reads as 0 beyond its end.
TEST(CChar, PrivateGlyphsReadTheirLevelsFromTheirFile) {
    TextScene scene;
    TempFolder folder;
    // 表 ends in 0x5C, a backslash byte: the name keeps the raw bytes and still finds its file.
    std::vector<uint8_t> levels(20 * 20 - 5, 0);
    levels[0] = 255;
    levels[1] = 4;
    levels[2] = 3;
    levels[21] = 128;
    std::string name;
    ASSERT_TRUE(text::SjisToUtf8("Gaiji\x95\x5C" "2020.fil", name));
    folder.Write(name, levels);
    ASSERT_TRUE(scene.pack.AddFolder(folder.Path()));
    scene.config.gradation = false;
    auto text = scene.Make(text_kind::kStoryAlt, "@g表", 0, 0x102030);
    const CChar& c = *text->Characters()[0];
    EXPECT_EQ(c.Box(), (Rect{0, 0, 20, 20}));
    const CSurface& surface = *text->TextSurface();
    EXPECT_EQ(At(surface, 0, 0), 0xF8102030u);  // (63 − 1) × 4 = 248
    EXPECT_EQ(At(surface, 1, 0), 0x00102030u);
    EXPECT_EQ(At(surface, 2, 0), 0u);
    EXPECT_EQ(At(surface, 1, 1), 0x7C102030u);  // 128 → level 32: 124
    EXPECT_EQ(At(surface, 19, 19), 0u);
    EXPECT_EQ(scene.rasterizer.renders, 0);
}

}  // namespace
}  // namespace kovra::test
