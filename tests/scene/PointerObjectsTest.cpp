// The objects that follow the pointer: the mouse cursor's fade and its hand-over to the
// system's pointer, and the mascots on the message window (drag limits, the stored position,
// the front figure taking the click, blinks).

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "ActionSupport.h"
#include "data/SettingOffsets.h"
#include "data/SystemDefinition.h"
#include "data/SystemItems.h"
#include "data/UserSettings.h"
#include "platform/HeadlessWindow.h"
#include "platform/Random.h"
#include "scene/AnimeFile.h"
#include "scene/CMouseCursor.h"
#include "scene/MascotTroupe.h"

namespace kovra {
namespace {

// A figure 40 wide standing on its origin, hit 30 pixels up; motions 0 (still), 1 (a blink of
// two frames waiting 3 each, 8 frames in all) and 2 (the bounce). Without `blink`, the animation lacks motion 1.
AnimeData Figure(bool blink) {
    AnimeData data;
    data.header = "SPM VER-2.00";
    data.trackCount = 1;
    data.pictureNames = {"figure.png"};
    AnimePattern pattern;
    pattern.width = 40;
    pattern.height = 40;
    pattern.hitRect = {-20, -30, 20, 0};
    data.patterns = {pattern, pattern, pattern};
    data.motions.push_back({"still", 0, 0, {{0, {0}}}});
    if (blink) {
        data.motions.push_back({"blink", 0, 0, {{3, {1}}, {3, {0}}}});
        data.motions.push_back({"bounce", 0, 0, {{0, {2}}}});
    }
    return data;
}

struct PointerScene : test::ActionScene {
    platform::HeadlessWindow window{"", 800, 600};
    PointerState pointer;
    MascotWindow messageWindow{true, 100, 400, 600, 2, 0, 256};
    SystemDefinition definition;
    UserSettings settings;
    uint32_t gameMode = 1;
    platform::Random random;
    std::vector<int32_t> sounds;
    MascotServices services{animes, settings, definition, pointer, messageWindow, gameMode, random,
                            [this](int32_t index) { sounds.push_back(index); }};
    MascotTroupe troupe;

    PointerScene() {
        folder.Write("figure.spm", EncodeAnime(Figure(true)));
        folder.Write("stiff.spm", EncodeAnime(Figure(false)));
        Mount();
        definition.GetTable(tableno::kMascots).rows = {TableRow{{"figure.spm"}, {-1}, {}},
                                                       TableRow{{"stiff.spm"}, {-1}, {}}};
        definition.SetInt(sysitem::kMascotLeft, -50);
        definition.SetInt(sysitem::kMascotRight, -40);
        definition.SetInt(sysitem::kMascotY, -10);
        settings.SetDefaults(definition);
    }
    CMascot* Mascot(int slot) { return troupe.At(slot); }
    void Click(int x, int y) {
        pointer.x = x;
        pointer.y = y;
        pointer.pressed = true;
        Frame();
        pointer.pressed = false;
        pointer.held = true;
    }
};

TEST(MouseCursor, FadesInWhileThePointerMovesAndHandsOverOutsideTheGame) {
    PointerScene scene;
    const int32_t motions[2] = {0, 0};
    auto* cursor = scene.Add(std::make_unique<CMouseCursor>(scene.manager, nullptr, motions, &scene.window, scene.pointer));
    EXPECT_FALSE(scene.window.IsSystemCursorShown());
    scene.pointer = {400, 300, true, true, false, false};
    scene.Frame();
    EXPECT_EQ(cursor->State(), CMouseCursor::kStateHidden) << "not shown before the script asks";
    cursor->Open();
    for (int frame = 1; frame <= 9; ++frame) scene.Frame();
    EXPECT_EQ(cursor->State(), CMouseCursor::kStateShown);
    EXPECT_EQ(cursor->Fade(), 256) << "eight frames of fade";
    scene.pointer.cursorShown = false;
    scene.Frame();
    EXPECT_EQ(cursor->State(), CMouseCursor::kStateHidden);
    for (int frame = 0; frame < 8; ++frame) scene.Frame();
    EXPECT_EQ(cursor->Fade(), 0);

    // Outside the game picture the system's pointer shows; back inside it hides again.
    scene.pointer.x = 800;
    scene.Frame();
    EXPECT_TRUE(scene.window.IsSystemCursorShown());
    scene.pointer.x = 799;
    scene.Frame();
    EXPECT_FALSE(scene.window.IsSystemCursorShown());

    // Kind 2 is the system's pointer, shown while the game's would be; a kind out of range is 0.
    cursor->SetNumber(2);
    scene.pointer.cursorShown = true;
    scene.Frame();
    EXPECT_TRUE(scene.window.IsSystemCursorShown());
    cursor->SetNumber(7);
    EXPECT_EQ(cursor->GetNumber(), 0);
    EXPECT_FALSE(scene.window.IsSystemCursorShown());
}

TEST(Mascots, DragStopsAtTheWindowLimitsAndIsRemembered) {
    PointerScene scene;
    scene.definition.SetInt(sysitem::kMascotCount, 40);  // more than the slots: 32
    scene.settings.Set(settings::kMascotStates, 0);
    scene.troupe.Create(scene.manager, scene.services);
    EXPECT_EQ(scene.troupe.Count(), 32);
    scene.manager.FlushAdditions();
    EXPECT_EQ(scene.Mascot(1)->Row(), -1) << "slots without a row are empty";
    scene.troupe.PlaceOnWindow(100, 400, 600);
    scene.Mascot(0)->SetX(300);
    scene.settings.Set(settings::kMascotPositions, 300);
    EXPECT_EQ(scene.Mascot(0)->GetY(), 390);

    // The clicked figure moves up to the last slot, in front of every other.
    scene.Click(300, 380);
    CMascot* mascot = scene.Mascot(31);
    const uint32_t position = settings::kMascotPositions + 4 * 31;
    ASSERT_TRUE(mascot->Dragging());
    EXPECT_EQ(scene.sounds, std::vector<int32_t>{7});
    scene.pointer.x = 1000;  // far right: window x + width + right offset = 660
    scene.Frame();
    EXPECT_EQ(mascot->GetX(), 660);
    scene.pointer.x = -500;  // far left: window x + left offset = 50
    scene.Frame();
    EXPECT_EQ(mascot->GetX(), 50);
    scene.pointer.x = 400;
    scene.Frame();
    scene.pointer.held = false;
    scene.Frame();
    EXPECT_FALSE(mascot->Dragging());
    EXPECT_EQ(scene.settings.Get(position), 400) << "where it was left";
}

TEST(Mascots, TheFrontFigureTakesTheClickAndComesToTheFront) {
    PointerScene scene;
    scene.definition.SetInt(sysitem::kMascotCount, 3);
    scene.settings.Set(settings::kMascotStates + 0, 0);
    scene.settings.Set(settings::kMascotStates + 4, 1);
    scene.settings.Set(settings::kMascotStates + 8, 99);  // outside the list: empty
    scene.troupe.Create(scene.manager, scene.services);
    scene.manager.FlushAdditions();
    scene.troupe.PlaceOnWindow(100, 400, 600);
    EXPECT_EQ(scene.Mascot(2)->Row(), -1);
    scene.Mascot(0)->SetX(300);
    scene.Mascot(1)->SetX(310);
    scene.settings.Set(settings::kMascotPositions + 0, 300);
    scene.settings.Set(settings::kMascotPositions + 4, 310);

    // Both are under the pointer; slot 1 is in front and takes the click, then moves past the
    // empty slot 2 to the front.
    scene.Click(305, 380);
    EXPECT_EQ(scene.Mascot(2)->Row(), 1);
    EXPECT_EQ(scene.Mascot(2)->GetX(), 310);
    EXPECT_TRUE(scene.Mascot(2)->Dragging());
    EXPECT_EQ(scene.Mascot(2)->Mode(), CMascot::kBounceMode);
    EXPECT_EQ(scene.Mascot(1)->Row(), -1);
    EXPECT_EQ(scene.Mascot(0)->Mode(), CMascot::kIdle);
    EXPECT_EQ(scene.settings.Get(settings::kMascotStates + 8), 1);
    EXPECT_EQ(scene.settings.Get(settings::kMascotPositions + 8), 310);
    EXPECT_EQ(scene.sounds.size(), 1u);

    // No click counts on a closed window or outside play.
    scene.pointer.held = false;
    scene.Frame();
    scene.gameMode = 16;
    scene.Click(300, 380);
    EXPECT_FALSE(scene.Mascot(0)->Dragging());
}

TEST(Mascots, BlinkAndBounceRunTheirCourse) {
    PointerScene scene;
    scene.definition.SetInt(sysitem::kMascotCount, 2);
    scene.settings.Set(settings::kMascotStates + 0, 0);
    scene.settings.Set(settings::kMascotStates + 4, 1);  // no blink motion
    scene.troupe.Create(scene.manager, scene.services);
    scene.manager.FlushAdditions();
    scene.troupe.PlaceOnWindow(100, 400, 600);
    // The first blink comes within 128..383 frames and plays its motion of 4 + 4 frames (the
    // last shown as it ends); a figure without a blink motion goes back to rest at once
    // instead of blinking for ever.
    std::vector<int> blinkRuns, stiffRuns;
    int run = 0, stiffRun = 0;
    for (int frame = 0; frame < 400; ++frame) {
        scene.Frame();
        if (scene.Mascot(0)->Mode() == CMascot::kBlink) {
            ++run;
        } else if (run > 0) {
            blinkRuns.push_back(std::exchange(run, 0));
        }
        if (scene.Mascot(1)->Mode() == CMascot::kBlink) {
            ++stiffRun;
        } else if (stiffRun > 0) {
            stiffRuns.push_back(std::exchange(stiffRun, 0));
        }
    }
    ASSERT_FALSE(blinkRuns.empty());
    for (int length : blinkRuns) EXPECT_EQ(length, 7);
    ASSERT_FALSE(stiffRuns.empty());
    for (int length : stiffRuns) EXPECT_EQ(length, 1);

    // The bounce lifts the figure by the table, then rests on the window again.
    scene.Mascot(1)->SetX(500);
    scene.Click(500, 380);
    std::vector<int32_t> lift;
    for (int frame = 0; frame < 10; ++frame) {
        lift.push_back(scene.Mascot(1)->GetY() - 390);
        scene.Frame();
    }
    EXPECT_EQ(lift, (std::vector<int32_t>{1, 2, 2, 3, 3, 3, 2, 2, 1, 0}));
}

}  // namespace
}  // namespace kovra
