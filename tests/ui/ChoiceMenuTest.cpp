// The choice menu: the column layout, the buttons opening one after another, selection by
// pointer and keys, the decision and what it leaves behind, and the glow of the selection.

#include "ui/CSelectMenuManager.h"

#include <gtest/gtest.h>

#include "ChoiceSupport.h"
#include "gfx/DrawMode.h"
#include "input/LogicalButtons.h"

namespace kovra {
namespace {

using test::ChoiceScene;

TEST(ChoiceLayout, CentresTheColumnAndKeepsSlotNumbers) {
    struct Case {
        const char* what;
        std::array<std::string, 16> texts;
        bool window;
        int32_t x, width;
        std::vector<std::pair<int, int32_t>> ys;  // slot, y
    };
    const std::string forty(40, 'a');
    const Case cases[] = {
        {"three with a window",
         ChoiceScene::Texts({{0, "aa"}, {1, "bb"}, {2, "cc"}}),
         true,
         250,
         300,
         {{0, 110}, {1, 160}, {2, 210}}},
        {"three without a window",
         ChoiceScene::Texts({{0, "aa"}, {1, "bb"}, {2, "cc"}}),
         false,
         250,
         300,
         {{0, 210}, {1, 260}, {2, 310}}},
        {"a 4-byte text is 300 wide",
         ChoiceScene::Texts({{0, "abcd"}}),
         true,
         250,
         300,
         {{0, 160}}},
        {"len x 10 + 20",
         ChoiceScene::Texts({{3, forty.c_str()}, {4, "x"}}),
         true,
         190,
         420,
         {{3, 135}, {4, 185}}},
        {"sparse slots",
         ChoiceScene::Texts({{1, "a"}, {5, "b"}, {9, "c"}, {15, "d"}}),
         true,
         250,
         300,
         {{1, 85}, {5, 135}, {9, 185}, {15, 235}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ChoiceLayout layout = ChoiceLayout::Of(c.texts, 800, c.window);
        EXPECT_EQ(layout.x, c.x);
        EXPECT_EQ(layout.width, c.width);
        EXPECT_EQ(layout.count, static_cast<int32_t>(c.ys.size()));
        for (const auto& [slot, y] : c.ys) {
            EXPECT_TRUE(layout.used[static_cast<size_t>(slot)]);
            EXPECT_EQ(layout.y[static_cast<size_t>(slot)], y) << "slot " << slot;
        }
    }
    EXPECT_EQ(ChoiceLayout::Of(ChoiceScene::Texts({}), 800, true).count, 0);
}

TEST(ChoiceMenu, ButtonsAreTiledFromTheSixPictures) {
    ChoiceScene scene;
    ASSERT_TRUE(scene.menus.OpenChoices(ChoiceScene::Texts({{2, "abcd"}})));
    CSelectMenu* button = scene.menus.Choices()->Button(2);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->GetNumber(), 2);
    EXPECT_EQ(button->NormalSurface()->GetWidth(), 300);
    EXPECT_EQ(button->NormalSurface()->GetHeight(), 10);
    // The highlighted strip's right end is 2 pixels wider, and the strip 2 taller.
    EXPECT_EQ(button->HotSurface()->GetWidth(), 302);
    EXPECT_EQ(button->HotSurface()->GetHeight(), 12);
    // Left end, tiles, right end: no gap anywhere along the strip.
    for (int x : {0, 5, 6, 150, 293, 294, 299}) {
        EXPECT_NE(button->NormalSurface()->GetPixel(x, 5), 0u) << x;
    }
    EXPECT_TRUE(button->HitTestBounds(250, 169));
    EXPECT_FALSE(button->HitTestBounds(250, 170));
    EXPECT_FALSE(button->HitTestBounds(249, 165));
}

// The update in which each button starts to open, counted from the first update the menu
// sees.
std::map<int, int> OpeningUpdates(ChoiceScene& scene, std::initializer_list<int> slots) {
    std::map<int, int> opened;
    scene.Frame();  // the menu and its buttons enter the scene
    for (int update = 1; update <= 20; ++update) {
        scene.Frame();
        for (int slot : slots) {
            const CSelectMenu* button = scene.menus.Choices()->Button(slot);
            if (button->State() != CSelectMenu::kWaiting && opened.count(slot) == 0)
                opened[slot] = update;
        }
    }
    return opened;
}

TEST(ChoiceMenu, ButtonsOpenTwoFramesPerSlotApartOrAllAtOnce) {
    {
        ChoiceScene scene;
        scene.menus.OpenChoices(ChoiceScene::Texts({{0, "a"}, {1, "b"}, {3, "c"}}));
        EXPECT_EQ(OpeningUpdates(scene, {0, 1, 3}), (std::map<int, int>{{0, 1}, {1, 2}, {3, 6}}));
    }
    {
        ChoiceScene scene;
        scene.settings.Set(settings::kMenuEffectsOff, 1);
        scene.menus.OpenChoices(ChoiceScene::Texts({{0, "a"}, {1, "b"}, {3, "c"}}));
        EXPECT_EQ(OpeningUpdates(scene, {0, 1, 3}), (std::map<int, int>{{0, 1}, {1, 1}, {3, 1}}));
    }
}

TEST(ChoiceMenu, OpensOverTheFadeAndColoursTakenChoices) {
    ChoiceScene scene;
    scene.host.chosenBefore = {1};
    scene.menus.OpenChoices(ChoiceScene::Texts({{0, "a"}, {1, "b"}}));
    CSelectMenuManager* menu = scene.menus.Choices();
    scene.Frame(3);  // entered; slot 0 opens; slot 1 opens
    EXPECT_EQ(menu->State(), visibility::kOpening);
    ASSERT_NE(menu->Button(1)->Label(), nullptr);
    EXPECT_EQ(menu->Button(0)->Label()->Kind(), text_kind::kChoice);
    EXPECT_EQ(menu->Button(0)->Label()->GetX(), 250 + CSelectMenu::kLabelX);
    EXPECT_EQ(menu->Button(0)->Label()->GetY(), 135 + CSelectMenu::kLabelY);
    EXPECT_EQ(menu->Button(0)->Label()->Colour(), 0x222222u);  // new
    EXPECT_EQ(menu->Button(1)->Label()->Colour(), 0x111111u);  // taken before
    scene.Frame(4);  // the 4-frame fade of slot 1 ends; the menu follows
    EXPECT_EQ(menu->Button(1)->State(), visibility::kOpen);
    scene.Frame();
    EXPECT_EQ(menu->State(), visibility::kOpen);
}

// Slots 1, 4 and 7 in use; a menu with nothing selected (the pointer was in use).
struct OpenMenu {
    ChoiceScene scene;
    CSelectMenuManager* menu = nullptr;

    explicit OpenMenu(bool pointer = true) {
        scene.input.cursorShown = pointer;
        scene.menus.OpenChoices(ChoiceScene::Texts({{1, "一つ目"}, {4, "二つ目"}, {7, "三つ目"}}));
        menu = scene.menus.Choices();
        scene.Frame(20);
    }
    std::vector<int> HighlightedSlots() const {
        std::vector<int> out;
        for (int slot = 0; slot < 16; ++slot) {
            if (menu->Button(slot) && menu->Button(slot)->Highlighted()) out.push_back(slot);
        }
        return out;
    }
};

TEST(ChoiceMenu, DirectionCodesMoveTheSelection) {
    struct Case {
        std::vector<int32_t> codes;  // from no selection
        int32_t selected;
    };
    const Case cases[] = {
        {{2}, 7},  // nothing selected: "previous" takes the last slot
        {{4}, 1},    {{6}, 1},       {{8}, 7},
        {{4, 4}, 4}, {{4, 4, 4}, 7}, {{8, 4}, 7},  // past the last stays there
        {{8, 2}, 4}, {{6, 2}, 1},                  // before the first stays there
        {{8, 6}, 1}, {{6, 8}, 7},
    };
    OpenMenu open;
    for (const Case& c : cases) {
        open.menu->Unhighlight();
        open.scene.host.sounds.clear();
        std::string codes;
        for (int32_t code : c.codes) {
            codes += std::to_string(code) + " ";
            open.menu->Navigate(code);
        }
        SCOPED_TRACE(codes);
        EXPECT_EQ(open.menu->Selected(), c.selected);
        EXPECT_EQ(open.HighlightedSlots(), std::vector<int>{c.selected});
        EXPECT_EQ(open.scene.host.sounds,
                  std::vector<int32_t>(c.codes.size(), 0));  // the cursor sound
    }
}

TEST(ChoiceMenu, KeyboardUseSelectsTheFirstChoiceAtOnce) {
    OpenMenu keys(false);
    EXPECT_EQ(keys.menu->Selected(), 1);
    EXPECT_EQ(keys.HighlightedSlots(), std::vector<int>{1});
    OpenMenu pointer(true);
    EXPECT_EQ(pointer.menu->Selected(), -1);
}

TEST(ChoiceMenu, ThePointerSelectsTheButtonUnderIt) {
    OpenMenu open;
    // The column: slot 1 at y 110, 4 at 160, 7 at 210; x 250..549.
    open.scene.PointAt(300, 165);
    open.scene.Frame();
    EXPECT_EQ(open.menu->Selected(), 4);
    EXPECT_EQ(open.HighlightedSlots(), std::vector<int>{4});
    open.scene.Frame();  // staying on it plays nothing more
    EXPECT_EQ(open.scene.host.sounds, std::vector<int32_t>{0});
    open.scene.PointAt(300, 215);
    open.scene.Frame();
    EXPECT_EQ(open.HighlightedSlots(), std::vector<int>{7});
    open.scene.PointAt(300, 140);  // between two buttons
    open.scene.Frame();
    EXPECT_EQ(open.menu->Selected(), -1);
    EXPECT_TRUE(open.HighlightedSlots().empty());
    // A click with nothing selected is ignored.
    open.scene.input.first = mousestate::kPressed;
    open.scene.Frame();
    EXPECT_TRUE(open.scene.host.results.empty());
    EXPECT_NE(open.scene.menus.Choices(), nullptr);
}

TEST(ChoiceMenu, TheDecisionStoresRemembersSummarisesAndCloses) {
    struct Case {
        const char* what;
        bool pointer;
    };
    for (const Case c : {Case{"keys", false}, Case{"pointer", true}}) {
        SCOPED_TRACE(c.what);
        OpenMenu open(c.pointer);
        ChoiceScene& scene = open.scene;
        if (c.pointer) {
            scene.PointAt(300, 165);
            scene.Frame();
            scene.input.first = mousestate::kPressed;
        } else {
            open.menu->Navigate(CSelectMenuManager::kNext);
            scene.input.triggered = button::kA;
        }
        // Nothing is taken while another mode runs (a screen over the game).
        scene.host.gameMode = 0x4000;
        scene.Frame();
        EXPECT_TRUE(scene.host.results.empty());
        scene.host.gameMode = 1;
        if (c.pointer) {
            scene.input.first = mousestate::kPressed;
        } else {
            scene.input.triggered = button::kA;
        }
        CSelectMenu* taken = open.menu->Button(4);
        scene.Frame();
        EXPECT_EQ(scene.host.results, std::vector<int32_t>{4});
        EXPECT_EQ(scene.host.marked, std::vector<int32_t>{4});
        EXPECT_EQ(scene.host.snapshots, 1);
        EXPECT_EQ(scene.host.sounds, (std::vector<int32_t>{0, 1}));
        ASSERT_EQ(scene.host.backlog.size(), 1u);
        EXPECT_EQ(scene.host.backlog[0], test::Sjis("【選択肢】@n　一つ目@n＞二つ目@n　三つ目@n"));
        // The menu is gone at once; its buttons fade out over the window fade.
        EXPECT_EQ(scene.menus.Choices(), nullptr);
        EXPECT_FALSE(scene.menus.AnyOpen());
        EXPECT_EQ(taken->State(), visibility::kClosing);
        const size_t objects = scene.manager.SceneObjectCount();
        scene.Frame(5);
        EXPECT_LT(scene.manager.SceneObjectCount(), objects);
        EXPECT_EQ(scene.manager.SceneObjectCount(), 0u);
    }
}

TEST(ChoiceMenu, ClosingWithoutADecisionStillSummarises) {
    OpenMenu open;
    open.scene.menus.CloseChoices();
    ASSERT_EQ(open.scene.host.backlog.size(), 1u);
    EXPECT_EQ(open.scene.host.backlog[0], test::Sjis("【選択肢】@n　一つ目@n　二つ目@n　三つ目@n"));
    EXPECT_TRUE(open.scene.host.results.empty());
}

TEST(ChoiceMenu, HidesWithTheWindowsAndComesBackSelected) {
    OpenMenu open(false);
    open.scene.menus.Hide();
    EXPECT_EQ(open.menu->State(), visibility::kHidden);
    EXPECT_TRUE(open.HighlightedSlots().empty());
    open.scene.Frame(4);
    EXPECT_EQ(open.menu->Button(4)->State(), visibility::kHidden);
    // Hidden, it takes no decision.
    open.scene.input.triggered = button::kA;
    open.scene.Frame();
    EXPECT_TRUE(open.scene.host.results.empty());
    open.scene.menus.Show();
    EXPECT_EQ(open.menu->State(), visibility::kOpening);
    EXPECT_EQ(open.HighlightedSlots(), std::vector<int>{1});  // keyboard use: selected again
    open.scene.Frame(6);
    EXPECT_EQ(open.menu->State(), visibility::kOpen);
    EXPECT_EQ(open.menu->Button(7)->State(), visibility::kOpen);
}

TEST(ChoiceMenu, NoUsedSlotMakesNoMenu) {
    ChoiceScene scene;
    EXPECT_FALSE(scene.menus.OpenChoices(ChoiceScene::Texts({})));
    EXPECT_FALSE(scene.menus.AnyOpen());
    scene.Frame();
    EXPECT_EQ(scene.manager.SceneObjectCount(), 0u);
}

TEST(ChoiceGlow, ComponentsAreCappedAt255) {
    struct Case {
        int32_t g;
        uint32_t colour, scaled;
    };
    for (const Case& c : {Case{256, 0xFFFFFF, 0xFFFFFF}, Case{256, 0x00FF00, 0x00FF00},
                          Case{256, 0x0000FF, 0x0000FF}, Case{255, 0x204080, 0x204080},
                          Case{128, 0xFF8000, 0x804000}, Case{0, 0xFFFFFF, 0}}) {
        EXPECT_EQ(CSelectMenu::ScaledColour(c.g, c.colour), c.scaled)
            << c.g << " " << std::hex << c.colour;
    }
}

TEST(ChoiceGlow, RisesOnTheSelectionPulsesAndFadesBack) {
    OpenMenu open(false);
    CSelectMenu* button = open.menu->Button(1);
    // 20 frames after opening: the glow is full and the pulse has swung part of its way.
    EXPECT_EQ(button->Glow().Value(), CSelectMenu::kGlowFull);
    EXPECT_NE(button->HighlightColour(), 0u);
    open.scene.surfaces.plan.clear();
    button->Draw(*open.scene.target, 0, 0);
    ASSERT_EQ(open.scene.surfaces.plan.size(), 2u);
    EXPECT_NE(
        open.scene.surfaces.plan[1].find("m8192 p" + std::to_string(button->HighlightColour())),
        std::string::npos)
        << open.scene.surfaces.plan[1];
    // A new highlight starts the pulse again at its top: the colour is the full glow.
    button->Unhighlight();
    button->Highlight();
    open.scene.Frame();
    Tween top;
    top.SetPeriodic(tween_curve::kWave, CSelectMenu::kPulseFrames, CSelectMenu::kGlowFull, 0);
    top.Advance();
    EXPECT_EQ(button->HighlightColour(), CSelectMenu::ScaledColour(top.Value(), 0x204080));
    // Unhighlighted, the glow falls back over 8 frames and the strip draws alone.
    button->Unhighlight();
    open.scene.Frame(CSelectMenu::kGlowFrames);
    EXPECT_EQ(button->Glow().Value(), 0);
    EXPECT_EQ(button->HighlightColour(), 0u);
    open.scene.surfaces.plan.clear();
    button->Draw(*open.scene.target, 0, 0);
    EXPECT_EQ(open.scene.surfaces.plan.size(), 1u);
}

}  // namespace
}  // namespace kovra
