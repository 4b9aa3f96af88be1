// Standing characters: stage positions, entrances and exits, moves, small motions, the
// colour effect a stand is composed with, the pose cross-fade and the rows that cannot make
// a picture.

#include <gtest/gtest.h>

#include "StageSupport.h"
#include "support/Golden.h"

namespace kovra {
namespace {

using test::StageScene;

TEST(Stand, PositionsPlaceThePictureAndTheDrawingOrder) {
    struct Case {
        int position;
        int32_t stageX;  // eighths of the 800-pixel screen
    };
    const Case cases[] = {{0, -800}, {1, 800}, {2, -1300}, {26, -100}, {27, 100},
                          {28, 0},   {57, 0},  {86, 0},    {-1, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.position);
        StageScene scene;
        CStand* stand = scene.Stand(c.position, 0);
        EXPECT_EQ(stand->BaseX(), c.stageX);
        EXPECT_EQ(stand->GetX(), c.stageX);
        // The body's left edge lies 20 pixels left of the middle of the stage.
        EXPECT_EQ(stand->GetX() + stand->DrawOffsetX(), c.stageX + 380);
        EXPECT_EQ(stand->GetY() + stand->DrawOffsetY(), 540);
        EXPECT_EQ(stand->Priority(), c.position + 1002);
        EXPECT_EQ(stand->GetWidth(), 40);
        EXPECT_EQ(stand->GetHeight(), 60);
    }
}

TEST(Stand, EntrancesSlideInAndFadeUnlessSkippingOrInstant) {
    struct Case {
        int entrance;
        int32_t startX, startY;
    };
    // Position 27 stands at x 100; a sixteenth of the screen is 50, an eighth 100, a quarter
    // of its height 150.
    const Case cases[] = {{0, 100, 0},  {1, 50, 0},   {2, 150, 0},
                          {3, 100, 150}, {4, 0, 150}, {5, 200, 150}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entrance);
        StageScene scene;
        CStand* stand = scene.Stand(27, 0, c.entrance, 20);
        EXPECT_EQ(stand->GetX(), c.startX);
        EXPECT_EQ(stand->GetY(), c.startY);
        EXPECT_EQ(stand->GetAlpha(), 0);
        EXPECT_EQ(stand->GetDrawFlags(), 128);
        for (int frame = 0; frame < 19; ++frame) scene.Frame();
        EXPECT_TRUE(stand->IsBusy());
        scene.Frame();
        EXPECT_FALSE(stand->IsBusy());
        EXPECT_EQ(stand->GetX(), 100);
        EXPECT_EQ(stand->GetY(), 0);
        EXPECT_EQ(stand->GetAlpha(), 256);

        for (bool skipping : {true, false}) {
            StageScene instant;
            instant.manager.Stage().skipping = skipping;
            instant.manager.Stage().instantCharacters = !skipping;
            CStand* now = instant.Stand(27, 0, c.entrance, 20);
            EXPECT_FALSE(now->IsBusy());
            EXPECT_EQ(now->GetX(), 100);
            EXPECT_EQ(now->GetAlpha(), 256);
        }
    }
}

TEST(Stand, ExitsAndMovesOffStageReleaseTheStandWhenDone) {
    StageScene scene;
    ObjectHolder leaving(scene.Stand(27, 0));
    static_cast<CStand*>(leaving.Get())->ExitStand(2, 10);
    for (int frame = 0; frame < 9; ++frame) scene.Frame();
    EXPECT_TRUE(leaving);
    // The last frame ends the slide; the queued release follows in the same update.
    scene.Frame();
    EXPECT_FALSE(leaving);

    ObjectHolder moving(scene.Stand(28, 0));
    auto* stand = static_cast<CStand*>(moving.Get());
    stand->MoveToPosition(27, 4);
    EXPECT_EQ(stand->Priority(), 27 + 1002);
    for (int frame = 0; frame < 4; ++frame) scene.Frame();
    EXPECT_EQ(stand->GetX(), 100);
    stand->MoveToPosition(1, 6);
    for (int frame = 0; frame < 5; ++frame) scene.Frame();
    EXPECT_FALSE(stand->IsDeleted());
    scene.Frame();
    EXPECT_FALSE(moving);  // slid off to the right and destroyed

    // Nothing running: an exit without time goes at once.
    CStand* quick = scene.Stand(27, 0);
    quick->ExitStand(0, 0);
    EXPECT_TRUE(quick->IsDeleted());
}

TEST(Stand, SmallMotionsReturnToTheStagePointPlusOffset) {
    StageScene scene;
    CStand* stand = scene.Stand(28, 0);
    stand->SetStandOffset(10, 20, 0, 0, false);
    EXPECT_EQ(stand->GetX(), 10);
    EXPECT_EQ(stand->GetY(), 20);
    stand->HopStand();
    std::vector<int> ys;
    for (int frame = 0; frame < 18; ++frame) {
        scene.Frame();
        ys.push_back(stand->GetY());
    }
    EXPECT_EQ(ys[5], 12);   // up 8 in 6 frames
    EXPECT_EQ(ys[11], 20);  // back in 6
    EXPECT_EQ(ys[14], 24);  // down 4 in 3
    EXPECT_EQ(ys[17], 20);
    EXPECT_FALSE(stand->IsBusy());

    stand->NodStand();
    for (int frame = 0; frame < 10; ++frame) scene.Frame();
    EXPECT_EQ(stand->GetY(), 28);
    for (int frame = 0; frame < 10; ++frame) scene.Frame();
    EXPECT_EQ(stand->GetY(), 20);

    stand->ShiverStand();
    int widest = 0;
    for (int frame = 0; frame < 20; ++frame) {
        scene.Frame();
        widest = std::max(widest, std::abs(stand->QuakeOffsetX()));
        EXPECT_EQ(stand->QuakeOffsetY(), 0);
    }
    EXPECT_GT(widest, 2);
    EXPECT_LE(widest, 8);
    EXPECT_EQ(stand->QuakeOffsetX(), 0);
    EXPECT_FALSE(stand->IsBusy());
}

TEST(Stand, EffectWordsAndBackgroundTintsPickTheDrawingMode) {
    struct Case {
        const char* what;
        int backgroundRow;  // −1: no background
        ColourEffect backgroundEffect;
        ColourEffect standEffect;
        DrawLook look;
    };
    const ColourEffect plain{};
    const Case cases[] = {
        {"no background", -1, plain, plain, {0, 256}},
        {"untinted row", 0, plain, plain, {0, 256}},
        {"tinted row", 1, plain, plain, {mode::kTint, 0xFFFFC8}},
        {"tinted row, mirrored", 1, plain, {0x10000, 0, 0, 0}, {mode::kTint | mode::kMirror, 0xFFFFC8}},
        {"sepia over a tinted row", 1, plain, {3, 0, 0, 0}, {mode::kGreyTint, 0xFFF0C8}},
        {"own colour", 0, plain, {9, 0x1FF, 0x80, 0x40}, {mode::kTint, 0xFF8040}},
        {"handed on by the background", 1, {0x40004, 0, 0, 0}, plain, {mode::kGrey, 256}},
        {"not handed on without the bit", 0, {4, 0, 0, 0}, plain, {0, 256}},
        {"unknown effect", 0, plain, {12, 0, 0, 0}, {0, 256}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StageScene scene;
        if (c.backgroundRow >= 0) scene.Background(c.backgroundRow, c.backgroundEffect);
        CStand* stand = scene.Stand(28, 0, 0, 0, c.standEffect);
        EXPECT_EQ(stand->ComposedLook(), c.look);
    }
}

/// A 100 × 80 view of the stage around the stand's feet at position 28.
constexpr int kViewX = -350, kViewY = -530;

TEST(Stand, TintedAndSepiaMirroredStandsKeepTheBodyOutline) {
    StageScene scene;
    auto view = test::MakeSurface(160, 80, {}, 0xFF404040);
    scene.Background(1);
    scene.Stand(28, 0)->Draw(*view, kViewX - 10, kViewY);  // body at (20, 10)
    scene.Background(0);
    scene.Stand(28, 1, 0, 0, {colour_effect::kSepia | colour_effect::kMirror, 0, 0, 0})
        ->Draw(*view, kViewX + 50, kViewY);  // body at (80, 10)
    // Outside the body the grey shows, whatever mode cleared the alpha.
    EXPECT_EQ(view->GetPixel(20 + 1, 40), 0xFF404040u);
    EXPECT_NE(view->GetPixel(20 + 10, 40), 0xFF404040u);
    test::ExpectGolden(*view, "stand-tinted-and-sepia-mirrored");
}

TEST(Stand, ChangingRowsNeverShowsTheBackgroundWhereBothPosesAreOpaque) {
    StageScene scene;
    CStand* stand = scene.Stand(28, 0);
    stand->ChangeRow(1, 30, {});
    EXPECT_TRUE(stand->IsBusy());
    constexpr uint32_t kRed = 0xFFFF0000;
    const auto opaqueIn = [](int x, int y, int pose) {
        return pose == 0 ? x >= 4 && x < 36 : x < 30 && y >= 10;
    };
    for (int frame = 0; frame <= 30; ++frame) {
        SCOPED_TRACE(frame);
        auto view = test::MakeSurface(100, 80, {}, kRed);
        stand->Draw(*view, kViewX, kViewY);
        // The body's picture lies at (30, 10) in the view.
        for (int y = 0; y < 60; ++y) {
            for (int x = 0; x < 40; ++x) {
                if (opaqueIn(x, y, 0) && opaqueIn(x, y, 1)) {
                    ASSERT_NE(view->GetPixel(30 + x, 10 + y), kRed) << x << "," << y;
                }
            }
        }
        if (frame == 15) {
            // Half way, the old pose still shows where only it is opaque.
            EXPECT_NE(view->GetPixel(30 + 34, 10 + 5), kRed);
        }
        if (frame == 30) {
            EXPECT_EQ(view->GetPixel(30 + 34, 10 + 5), kRed);
        }
        scene.Frame();
    }
    EXPECT_FALSE(stand->IsBusy());

    // While skipping, the new pose is there at once.
    scene.manager.Stage().skipping = true;
    stand->ChangeRow(0, 30, {});
    EXPECT_FALSE(stand->IsBusy());
}

TEST(Stand, RowsThatMakeNoPictureReleaseTheStand) {
    for (int row : {2, 3, 4, 5, -1}) {
        SCOPED_TRACE(row);
        StageScene scene;
        EXPECT_TRUE(scene.Stand(28, row)->IsDeleted());
        CStand* changing = scene.Stand(28, 0);
        changing->ChangeRow(row, 10, {});
        EXPECT_TRUE(changing->IsDeleted());
        EXPECT_EQ(changing->GetWidth(), 40);  // nothing was changed before the release
    }
}

}  // namespace
}  // namespace kovra
