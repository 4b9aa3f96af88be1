// What an action object's Draw asks of its picture: which transfer, where, with which mode and
// parameter, how many blur copies, which wave, and where tiles and music move it.

#include <gtest/gtest.h>

#include "ActionSupport.h"
#include "scene/AnimeFile.h"

namespace kovra {
namespace {

using test::ActionScene;
using test::Command;
using test::Plan;

// Each case starts a fresh scene, applies its commands at once and expects exactly one draw call,
// so only the kind of transfer and its numbers vary between cases.
TEST(ActionObjectDraw, OneTransferChosenByTheObjectsState) {
    struct Case {
        const char* what;
        int width, height;
        std::vector<ActionCommand> commands;
        Plan plan;
    };
    // A 100 × 50 rectangle at (10, 20): pivot and rotation centre (50, 25).
    const Case cases[] = {
        {"plain", 100, 50, {}, {"blt O 10,20 m0 p0"}},
        {"fade with a mode that takes the opacity",
         100,
         50,
         {Command(action::kFade, {0, 0, 128, 100})},
         {"blt O 10,20 m128 p100"}},
        {"scaled about the pivot",
         100,
         50,
         {Command(action::kScale, {0, 0, 512, 128})},
         {"stretch O -40,33,160,57 m0 p0"}},
        {"a scale pulse multiplies the scale",
         100,
         50,
         {Command(action::kScalePulse, {10, 0, 512, 600, 256, 300})},
         {"stretch O -40,20,160,70 m0 p0"}},
        {"turned",
         100,
         50,
         {Command(action::kRotate, {0, 0, 0x14000})},
         {"rotate O 10,20,110,70 c60,45 a16384,0,0 m0 p0"}},
        {"a turn wins over a wave",
         100,
         50,
         {Command(action::kRotateXY, {0, 0, 5, 0}), Command(action::kWaveA, {0, 0, 0, 8, 3, 0})},
         {"rotate O 10,20,110,70 c60,45 a0,5,0 m0 p0"}},
        {"horizontal wave",
         100,
         50,
         {Command(action::kWaveA, {0, 0, 0, 8, 3, 0})},
         {"wave O 10,20,110,70 w0,8,3,0,0,0,0,0,0 m0 p0"}},
        {"a screen-wide picture is widened",
         800,
         50,
         {Command(action::kWaveA, {0, 0, 0, 8, 3, 0})},
         {"wave O 10,20,810,70 w0,8,3,8,0,0,0,0,0 m0 p0"}},
        {"vertical wave, screen-high",
         100,
         600,
         {Command(action::kWaveB, {0, 0, 1, 4, 2, 0})},
         {"vwave O 10,20,110,620 w0,0,0,0,0,4,2,0,0 m0 p0"}},
        {"jitter alone waves",
         100,
         50,
         {Command(action::kWaveJitter, {0, 0, 0, 3, 40})},
         {"wave O 10,20,110,70 w0,0,0,0,0,0,0,3,40 m0 p0"}},
        {"scaled wave",
         100,
         50,
         {Command(action::kWaveA, {0, 0, 0, 8, 3, 0}), Command(action::kScale, {0, 0, 128, 256})},
         {"wave O 35,20,85,70 w0,8,3,0,0,0,0,0,0 m0 p0"}},
    };
    // Worked numbers: a 512, 128 scale doubles the width about x 60, giving −40 to 160, and halves
    // the height about y 45, giving 32.5 to 57.5, drawn as 33 to 57. A turn of 0x14000 draws as
    // 16384, one turn of 0x10000 less. A 128, 256 scale under a wave halves only the width, to 50
    // about x 60, so 35 to 85. Between the two horizontal wave cases only the width differs, and
    // only the fourth wave number changes, from 0 to 8.
    for (const Case& c : cases) {
        ActionScene scene;
        CActionObject* object = scene.Rectangle(c.width, c.height, 10, 20);
        for (const ActionCommand& command : c.commands) object->Execute(command);
        EXPECT_EQ(scene.DrawPlan(*object), c.plan) << c.what;
    }
}

TEST(ActionObjectDraw, PivotAndAlphaFamily) {
    ActionScene scene;
    scene.WritePicture("p.bmp", 100, 50);
    scene.Mount();
    auto* object = scene.Add(
        std::make_unique<CActionObject>(scene.manager, scene.services, "p.bmp", 10, 20, 0));
    // With the pivot at the top-left, halving keeps the corner where it is, so 100 × 50 becomes
    // 10,20 to 60,45.
    object->SetPivot(0, 0);
    object->Execute(Command(action::kScale, {0, 0, 128, 128}));
    object->Execute(Command(action::kFade, {0, 0, 128, 200}));
    object->Execute(Command(action::kAlphaPulse, {4, 0, 128, 256}));
    // The pulse starts at 128: half the fade.
    EXPECT_EQ(scene.DrawPlan(*object), (Plan{"stretch A 10,20,60,45 m128 p100"}));
    // The extra flags are added into the mode: 0x10000000 + 128 = 268435584. A pulse of all zeros
    // leaves the fade's 200 whole, and scale 256 draws unstretched.
    object->SetExtraDrawFlags(0x10000000);
    object->Execute(Command(action::kAlphaPulse, {0, 0, 0, 0}));
    object->Execute(Command(action::kScale, {0, 0, 256, 256}));
    EXPECT_EQ(scene.DrawPlan(*object), (Plan{"blt A 10,20 m268435584 p200"}));
}

TEST(ActionObjectDraw, BlurPasses) {
    struct Case {
        int32_t blurType, opacity, distance, copies;
        Plan plan;
    };
    // Three passes of blur type 3 (left, right): distance 6 × i ÷ 3, opacity 256 then 171.
    const Plan three = {"blt O 10,20 m128 p256", "blt O 8,20 m128 p256", "blt O 12,20 m128 p256",
                        "blt O 6,20 m128 p171", "blt O 14,20 m128 p171"};
    // Type 4 steps up and down instead, by 3 × 1 ÷ 2 = 1 pixel. Type 5, a negative type, no
    // opacity or no distance leave only the plain draw.
    const Case cases[] = {
        {3, 256, 6, 2, three},
        {4, 256, 3, 1, {"blt O 10,20 m128 p256", "blt O 10,19 m128 p256", "blt O 10,21 m128 p256"}},
        {5, 256, 6, 2, {"blt O 10,20 m128 p256"}},
        {-1, 256, 6, 2, {"blt O 10,20 m128 p256"}},
        {3, 0, 6, 2, {"blt O 10,20 m128 p256"}},
        {3, 256, 0, 2, {"blt O 10,20 m128 p256"}},
    };
    for (const Case& c : cases) {
        ActionScene scene;
        CActionObject* object = scene.Rectangle(4, 4, 10, 20);
        object->Execute(Command(action::kFade, {0, 0, 128, 256}));
        object->Execute(
            Command(action::kBlur, {0, 0, c.blurType, c.opacity, c.distance, c.copies}));
        EXPECT_EQ(scene.DrawPlan(*object), c.plan) << c.blurType << " " << c.opacity;
    }

    // However many copies the script asks for, 64 are drawn (twice each for type 3).
    ActionScene scene;
    CActionObject* object = scene.Rectangle(4, 4, 10, 20);
    object->Execute(Command(action::kBlur, {0, 0, 3, 256, 6, 1000000}));
    EXPECT_EQ(scene.DrawPlan(*object).size(), 1u + 64 * 2);
}

TEST(ActionObjectDraw, TilesCoverTheScreen) {
    ActionScene scene;
    CActionObject* object = scene.Rectangle(300, 250, 0, 40);
    // Horizontal tiling alone keeps one row at the rectangle's y of 40, with tiles 300 apart.
    object->Flags().tileX = true;
    // (0 + 10,000,000) mod 300 = 100, less one width: tiles from −200 until 800 + 600 past it.
    EXPECT_EQ(scene.DrawPlan(*object),
              (Plan{"blt O -200,40 m0 p0", "blt O 100,40 m0 p0", "blt O 400,40 m0 p0",
                    "blt O 700,40 m0 p0", "blt O 1000,40 m0 p0"}));
    // Adding vertical tiling repeats that row every 250 pixels, giving five rows of five.
    object->Flags().tileY = true;
    EXPECT_EQ(scene.DrawPlan(*object).size(), 5u * 5);  // rows from −210 until 600 + 500 past it
}

TEST(ActionObjectDraw, TilingWithoutAWidthDrawsNothing) {
    // An animation whose pattern is 0 pixels wide has nothing to repeat.
    ActionScene scene;
    // The animation is built in memory and encoded to a file, so the object loads it like any
    // other.
    AnimeData data;
    data.header = "SPM VER-2.00";
    AnimePattern flat;
    // The pattern's width is left unset, so it is 0 wide while its one part still covers 2 × 2 of
    // the sheet.
    flat.parts.push_back({0, {0, 0, 2, 2}, 0, 0, {0, 0, 2, 2}, 0, 256, 0});
    data.patterns = {flat};
    data.pictureNames = {"sheet.bmp"};
    data.trackCount = 1;
    scene.WritePicture("sheet.bmp", 2, 2);
    scene.folder.Write("flat.spm", EncodeAnime(data));
    scene.Mount();
    auto* object = scene.Add(
        std::make_unique<CActionObject>(scene.manager, scene.services, "flat.spm", 0, 0, 5, 5, 0));
    // Untiled, the object still draws once; tiling in either direction, or in both, draws nothing.
    EXPECT_EQ(scene.DrawPlan(*object).size(), 1u);
    for (auto [x, y] : {std::pair{true, false}, {false, true}, {true, true}}) {
        object->Flags().tileX = x;
        object->Flags().tileY = y;
        EXPECT_TRUE(scene.DrawPlan(*object).empty());
    }
}

TEST(ActionObjectDraw, MusicSync) {
    struct Case {
        int64_t positionMs;
        int32_t startMs, endMs, distance;
        const char* drawn;
    };
    // At 500 ms of a 0 to 1000 ms span the offset is half of 100 pixels, so x 10 becomes 60. No
    // music, an empty span or no distance leave x at 10.
    const Case cases[] = {
        {500, 0, 1000, 100, "blt O 60,20 m0 p0"},
        {-1, 0, 1000, 100, "blt O 10,20 m0 p0"},      // no music
        {500, 1000, 1000, 100, "blt O 10,20 m0 p0"},  // no span: no offset
        {500, 0, 1000, 0, "blt O 10,20 m0 p0"},
    };
    for (const Case& c : cases) {
        ActionScene scene;
        CActionObject* object = scene.Rectangle(4, 4, 10, 20);
        scene.manager.Stage().musicPositionMs = c.positionMs;
        object->Sync() = {c.startMs, c.endMs, c.distance, 0};
        EXPECT_EQ(scene.DrawPlan(*object), (Plan{c.drawn})) << c.positionMs << " " << c.endMs;
    }
}

TEST(ActionObjectDraw, PositionAddsQuakeDrawOffsetAndOrigin) {
    ActionScene scene;
    CActionObject* object = scene.Rectangle(4, 4, 10, 20);
    object->SetDrawOffset(-3, 4);
    scene.surfaces.plan.clear();
    // Drawn at origin (100, 200): 10 + 100 − 3 = 107 across and 20 + 200 + 4 = 224 down; with no
    // quake running, the quake adds nothing.
    object->Draw(*scene.target, 100, 200);
    EXPECT_EQ(scene.surfaces.plan, (Plan{"blt O 107,224 m0 p0"}));
}

}  // namespace
}  // namespace kovra
