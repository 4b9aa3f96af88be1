// The message window and the name plate: picture choice, placement, the mascot hook and what
// they draw.

#include <gtest/gtest.h>

#include "WindowSupport.h"
#include "text/CMessageWindow.h"
#include "text/CNameWindow.h"

namespace kovra::test {
namespace {

// Builds each message window and name plate in a fresh WindowScene and checks them through the
// scene's recorders: the picture pattern and its size, the mascot clamps the fake host logs, the
// fade value, and what a Draw journals. A window reads the alternate-style setting again on each
// Update, so its picture can change after construction. Every draw plan uses origin (1, 2), so a
// window at (4, 30) blts at (5, 32).
TEST(MessageWindow, ChoosesItsPictureEveryFrame) {
    struct Case {
        int32_t style;
        bool alternate;
        int32_t pattern, spritePattern, width, height;
    };
    const Case cases[] = {
        {0, false, 0, 0, 8, 4},
        {0, true, 0, 0, 8, 4},
        {1, false, 0, 0, 8, 4},
        {2, true, 1, 1, 6, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "style " << c.style << " alternate " << c.alternate);
        WindowScene scene;
        scene.settings.alternateStyle = c.alternate;
        auto* window =
            scene.Add(std::make_unique<CMessageWindow>(scene.manager, scene.services, c.style));
        // The number is always the style passed in, whatever the picture. Style 0 keeps pattern 0
        // even with the alternate style on, while style 2 with it on takes pattern 1 at 6 × 3.
        EXPECT_EQ(window->GetNumber(), c.style);
        EXPECT_EQ(window->GetPattern(), c.pattern);
        EXPECT_EQ(window->SpritePattern(), c.spritePattern);
        EXPECT_EQ(window->GetWidth(), c.width);
        EXPECT_EQ(window->GetHeight(), c.height);
        // A normal-looking window places the mascots around itself.
        EXPECT_EQ(scene.host.clamps.size(), c.pattern == 0 ? 1u : 0u);
    }

    WindowScene scene;
    auto* window = scene.Add(std::make_unique<CMessageWindow>(scene.manager, scene.services, 1));
    // The clamp carries the window's place from the definition, (4, 30), and the 8-pixel width of
    // pattern 0.
    EXPECT_EQ(scene.host.clamps, std::vector<std::string>{"4,30 w8"});
    scene.settings.alternateStyle = true;
    // The picture is chosen again only on Update, so style 1 moves from pattern 0 to pattern 1
    // once the setting flips.
    window->Update();
    EXPECT_EQ(window->GetPattern(), 1);
    EXPECT_EQ(window->GetWidth(), 6);
}

TEST(MessageWindow, DrawsItsPictureAtTheFadeValue) {
    WindowScene scene;
    auto* window = scene.Add(std::make_unique<CMessageWindow>(scene.manager, scene.services, 0));
    EXPECT_EQ(window->Priority(), draw_priority::kMessageWindow);
    EXPECT_EQ(window->GetLayerKind(), layer_kind::kWindow);
    EXPECT_TRUE(scene.DrawPlan(*window, 1, 2).empty());  // nothing shows at 0
    window->Update();
    // One of the 5 fade frames gives 192 ÷ 5 = 38 after truncation.
    EXPECT_EQ(window->GetAlpha(), 38);
    EXPECT_EQ(scene.DrawPlan(*window, 1, 2), Plan{"stretch O 5,32,13,36 m128 p38"});
    WindowScene::Run(*window, 4);
    // Five frames in all reach the full 192, which is opacity 48 × 4.
    EXPECT_EQ(scene.DrawPlan(*window, 1, 2), Plan{"stretch O 5,32,13,36 m128 p192"});
}

TEST(NameWindow, PlacesItselfAndItsLayer) {
    for (const bool onTop : {false, true}) {
        WindowScene scene;
        scene.definition.SetInt(sysitem::kNamePlateOnTop, onTop ? 1 : 0);
        scene.settings.alternateStyle = true;
        auto* plate = scene.Add(std::make_unique<CNameWindow>(scene.manager, scene.services));
        EXPECT_EQ(plate->Priority(),
                  onTop ? draw_priority::kNamePlateOnTop : draw_priority::kNamePlate);
        EXPECT_TRUE(scene.host.clamps.empty());
        // The plate fades over the same 5 frames to 192.
        WindowScene::Run(*plate, 5);
        EXPECT_EQ(plate->GetAlpha(), 192);
        // Plate (6, 22) plus origin (1, 2) gives (7, 24), and pattern 3 is 7 × 2, so it ends at
        // (14, 26).
        EXPECT_EQ(scene.DrawPlan(*plate, 1, 2), Plan{"stretch O 7,24,14,26 m128 p192"});
    }
}

TEST(MessageWindow, DrawsNothingWithoutASpriteSet) {
    WindowScene scene;
    scene.services.sprites = nullptr;
    auto* window = scene.Add(std::make_unique<CMessageWindow>(scene.manager, scene.services, 0));
    WindowScene::Run(*window, 5);
    // Without a sprite set there is no pattern to measure, so the width stays 0 and Draw journals
    // nothing.
    EXPECT_EQ(window->GetWidth(), 0);
    EXPECT_TRUE(scene.DrawPlan(*window).empty());
}

}  // namespace
}  // namespace kovra::test
