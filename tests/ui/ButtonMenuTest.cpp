// The script button menu over fake script objects: which button it starts on, taking,
// refusing, cancelling, timing out, the wheel's callback, the pointer and direction movement.

#include "ui/CSelectButtonManager.h"

#include <gtest/gtest.h>

#include "ChoiceSupport.h"
#include "input/LogicalButtons.h"

namespace kovra {
namespace {

using Direction = CSelectButtonManager::Direction;

// Drives the script button menu through a ChoiceScene whose fake slots, input and host record what
// the menu does: which slot it tells to highlight, the system sounds, the results and callback
// pairs, ended waits and snapshots. Each test opens the menu with settings given in order as
// callback, cancel allowed, preferred button and timeout frames, and lets one Frame enter it. It
// then sets input and runs frames, or calls Move. A closed menu shows as Buttons() returning null.
struct ButtonScene : test::ChoiceScene {
    /// Buttons at slots 3 (0, 0), 7 (20, 0), 9 (40, 0) and 12 (0, 20).
    ButtonScene() {
        slots.buttons[3] = {0, 0};
        slots.buttons[7] = {20, 0};
        slots.buttons[9] = {40, 0};
        slots.buttons[12] = {0, 20};
    }
    CSelectButtonManager* Open(const ButtonMenuSettings& menu) {
        menus.OpenButtonMenu(menu);
        // Open returns the menu only after this Frame, so callers see its starting highlight.
        Frame();  // enters the scene
        return menus.Buttons();
    }
};

TEST(ButtonMenu, StartsOnThePreferredButtonElseTheLowest) {
    struct Case {
        int32_t preferred;
        bool cursorShown;
        int32_t highlighted;
        std::vector<int32_t> told;  // told to Highlight
    };
    // Preferred 7 exists. 5, −1 and 1000 are not buttons, so the lowest slot, 3, is taken. With
    // the cursor shown, the menu still starts on 9 but tells no slot to highlight.
    for (const Case& c : {Case{7, false, 7, {7}}, Case{5, false, 3, {3}}, Case{-1, false, 3, {3}},
                          Case{1000, false, 3, {3}}, Case{9, true, 9, {}}}) {
        SCOPED_TRACE(c.preferred);
        ButtonScene scene;
        scene.input.cursorShown = c.cursorShown;
        CSelectButtonManager* menu = scene.Open({-1, false, c.preferred, 0});
        EXPECT_EQ(menu->Highlighted(), c.highlighted);
        EXPECT_EQ(scene.slots.Highlighted(), c.told);
    }
    // Without buttons the menu waits: objects may become buttons while it is open.
    test::ChoiceScene empty;
    empty.menus.OpenButtonMenu({-1, false, 0, 0});
    // After three frames with no buttons the menu is still open, with nothing highlighted.
    empty.Frame(3);
    ASSERT_NE(empty.menus.Buttons(), nullptr);
    EXPECT_EQ(empty.menus.Buttons()->Highlighted(), -1);
    empty.slots.buttons[4] = {0, 0};
    empty.PointAt(5, 5);
    // A slot that became a button while the menu was open is picked up by the pointer on the next
    // frame.
    empty.Frame();
    EXPECT_EQ(empty.menus.Buttons()->Highlighted(), 4);
}

TEST(ButtonMenu, TimesOutWithMinusOne) {
    for (const int32_t callback : {-1, 5}) {
        SCOPED_TRACE(callback);
        ButtonScene scene;
        scene.Open({callback, false, 3, 120});
        // 119 frames of a 120-frame timeout leave the menu open with no result.
        scene.Frame(119);
        EXPECT_NE(scene.menus.Buttons(), nullptr);
        EXPECT_TRUE(scene.host.results.empty());
        // The 120th frame closes the menu with −1 and clears the highlight. With no callback the
        // wait ends; with callback 5 the host gets the pair (6, −1).
        scene.Frame();
        EXPECT_EQ(scene.menus.Buttons(), nullptr);
        EXPECT_EQ(scene.host.results, std::vector<int32_t>{-1});
        EXPECT_TRUE(scene.slots.Highlighted().empty());
        if (callback < 0) {
            EXPECT_EQ(scene.host.waitsEnded, 1);
            EXPECT_TRUE(scene.host.callbacks.empty());
        } else {
            EXPECT_EQ(scene.host.callbacks, (std::vector<std::pair<int32_t, int32_t>>{{6, -1}}));
        }
    }
}

TEST(ButtonMenu, TakesEnabledButtonsAndRefusesDisabledOnes) {
    ButtonScene scene;
    scene.slots.buttons[7].enabled = false;
    scene.Open({5, false, 7, 0});
    scene.input.triggered = button::kA;
    // Slot 7 is disabled, so A plays sound 3 and keeps the menu open with no result.
    scene.Frame();
    EXPECT_EQ(scene.host.sounds, std::vector<int32_t>{3});
    EXPECT_NE(scene.menus.Buttons(), nullptr);
    EXPECT_TRUE(scene.host.results.empty());

    scene.menus.Move(Direction::kRight);  // to slot 9
    scene.input.first = mousestate::kPressed;
    // The move to 9 plays sound 0, and the first mouse press plays sound 1 and takes 9. That gives
    // result 9 and the callback pair (2, 9).
    scene.Frame();
    EXPECT_EQ(scene.host.sounds, (std::vector<int32_t>{3, 0, 1}));
    EXPECT_EQ(scene.host.results, std::vector<int32_t>{9});
    EXPECT_EQ(scene.host.callbacks, (std::vector<std::pair<int32_t, int32_t>>{{2, 9}}));
    EXPECT_TRUE(scene.slots.Highlighted().empty());
    EXPECT_EQ(scene.host.snapshots, 0);  // only inside an extra-mode replay
    EXPECT_EQ(scene.menus.Buttons(), nullptr);
}

TEST(ButtonMenu, SnapshotButtonsTakeTheSnapshotOnlyInAGalleryReplay) {
    for (const bool replay : {false, true}) {
        ButtonScene scene;
        scene.host.galleryReplay = replay;
        scene.slots.buttons[3].snapshot = true;
        scene.Open({-1, false, 3, 0});
        scene.input.triggered = button::kA;
        scene.Frame();
        // The wait ends whether or not a snapshot was taken, because the callback is −1.
        EXPECT_EQ(scene.host.snapshots, replay ? 1 : 0);
        EXPECT_EQ(scene.host.waitsEnded, 1);
    }
}

TEST(ButtonMenu, CancelWhenAllowedAndNeverInAGalleryReplay) {
    struct Case {
        bool allowed, replay, cancels;
    };
    for (const Case& c :
         {Case{true, false, true}, Case{false, false, false}, Case{true, true, false}}) {
        SCOPED_TRACE(std::to_string(c.allowed) + std::to_string(c.replay));
        ButtonScene scene;
        scene.host.galleryReplay = c.replay;
        scene.Open({5, c.allowed, 3, 0});
        scene.input.second = mousestate::kPressed;
        // The second mouse button cancels only when cancel is allowed and no gallery replay runs.
        // A cancel gives sound 2, result −1 and the pair (3, −1).
        scene.Frame();
        if (c.cancels) {
            EXPECT_EQ(scene.host.sounds, std::vector<int32_t>{2});
            EXPECT_EQ(scene.host.results, std::vector<int32_t>{-1});
            EXPECT_EQ(scene.host.callbacks, (std::vector<std::pair<int32_t, int32_t>>{{3, -1}}));
            EXPECT_EQ(scene.menus.Buttons(), nullptr);
        } else {
            EXPECT_TRUE(scene.host.sounds.empty());
            EXPECT_NE(scene.menus.Buttons(), nullptr);
        }
    }
}

TEST(ButtonMenu, TheWheelAsksTheCallbackAndKeepsTheMenu) {
    struct Case {
        int32_t callback, wheel, highlighted;
        std::vector<std::pair<int32_t, int32_t>> callbacks;
        int waitsEnded;
    };
    for (const Case& c : {Case{5, 120, 7, {{4, 7}}, 0}, Case{5, -120, 7, {{5, 7}}, 0},
                          Case{5, 120, -1, {{4, 0}}, 0}, Case{-1, 120, 7, {}, 1}}) {
        SCOPED_TRACE(std::to_string(c.callback) + " " + std::to_string(c.wheel));
        ButtonScene scene;
        scene.Open({c.callback, false, 7, 0});
        if (c.highlighted < 0) scene.menus.Buttons()->Unhighlight();
        scene.input.wheel = c.wheel;
        // Wheel up sends (4, highlighted) and wheel down sends (5, highlighted); with nothing
        // highlighted the second value is 0. Without a callback the wait ends instead. Neither way
        // closes the menu or gives a result.
        scene.Frame();
        EXPECT_EQ(scene.host.callbacks, c.callbacks);
        EXPECT_EQ(scene.host.waitsEnded, c.waitsEnded);
        EXPECT_TRUE(scene.host.results.empty());
        EXPECT_NE(scene.menus.Buttons(), nullptr);
    }
}

TEST(ButtonMenu, ThePointerHighlightsTheTopmostButtonUnderIt) {
    ButtonScene scene;
    scene.slots.buttons[20] = {5, 5};  // overlaps slot 3
    scene.Open({-1, false, 7, 0});
    scene.PointAt(6, 6);
    // Slot 20 at (5, 5) and slot 3 at (0, 0) both hold the point (6, 6); the menu picks 20.
    scene.Frame();
    EXPECT_EQ(scene.menus.Buttons()->Highlighted(), 20);
    EXPECT_EQ(scene.slots.Highlighted(), std::vector<int32_t>{20});
    scene.Frame();  // no change, no sound
    // Only the change to 20 played a sound.
    EXPECT_EQ(scene.host.sounds, std::vector<int32_t>{0});
    scene.PointAt(100, 100);
    // Off every button, the highlight clears to −1.
    scene.Frame();
    EXPECT_EQ(scene.menus.Buttons()->Highlighted(), -1);
    EXPECT_TRUE(scene.slots.Highlighted().empty());
}

TEST(ButtonMenu, DirectionsMoveToTheNearestAndWrap) {
    // 3 (0, 0), 7 (20, 0), 9 (40, 0), 12 (0, 20)
    struct Case {
        int32_t from;
        Direction direction;
        int32_t to;
    };
    // Right and left run along the row 3, 7, 9 and wrap at its ends; up and down between 3 and 12
    // wrap both ways.
    const Case cases[] = {
        {3, Direction::kRight, 7}, {7, Direction::kRight, 9},
        {9, Direction::kRight, 3},                            // wraps to the smallest x
        {9, Direction::kLeft, 7},  {3, Direction::kLeft, 9},  // wraps to the largest x
        {3, Direction::kDown, 12}, {12, Direction::kDown, 3},
        {3, Direction::kUp, 12},   {12, Direction::kUp, 3},
        {-1, Direction::kDown, 7},  // nothing highlighted: the preferred one
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + " " + std::to_string(static_cast<int>(c.direction)));
        ButtonScene scene;
        scene.Open({-1, false, c.from < 0 ? 7 : c.from, 0});
        if (c.from < 0) scene.menus.Buttons()->Unhighlight();
        // Move acts at once, without a Frame, and each move plays sound 0.
        scene.menus.Move(c.direction);
        EXPECT_EQ(scene.menus.Buttons()->Highlighted(), c.to);
        EXPECT_EQ(scene.slots.Highlighted(), std::vector<int32_t>{c.to});
        EXPECT_EQ(scene.host.sounds, std::vector<int32_t>{0});
    }
}

}  // namespace
}  // namespace kovra
