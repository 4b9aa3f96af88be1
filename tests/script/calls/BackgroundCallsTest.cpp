// The background calls: the record each writes, the pictures-seen array, the live background
// and its zoom, blur and fades, and the waits for them.

#include <gtest/gtest.h>

#include "script/calls/StageCallSupport.h"

namespace kovra {
namespace {

using test::StageCalls;

// Drives background engine calls through StageCalls and checks the game-state record, the
// settings' pictures-seen array, and the live background object the stage holds. Call 159 shows a
// background, 160 clears it, 161 adds an overlay, 162 and 163 zoom and blur, 164 and 165 fade, and
// 166 to 170 wait by kind. Frame advances the live actions, and WaitOver reports whether the
// current wait has ended. Replay mode writes only the record and never makes a live object.
TEST(BackgroundCalls, ShowingRecordsTheSceneAndMarksThePictureSeenOnce) {
    StageCalls stage;
    GameStateRecord& record = *stage.context.record;
    // Leftover camera, blank and overlay state, so the test can see that showing a background
    // resets each of them.
    record.cameraX = 40;
    record.screenBlank = 1;
    StoreText(record.overlayNames[3], "old.png");
    stage.effects.MoveCamera({}, 40, 0);
    stage.Call(159, {2, 0x10000, 1, 2, 3});
    EXPECT_EQ(record.backgroundNumber, 2);
    EXPECT_EQ(record.backgroundValues[0], 0x10000);
    EXPECT_EQ(record.backgroundValues[3], 3);
    // Showing resets the zoom to 256 (100%) about the centre point 400,300.
    EXPECT_EQ(record.backgroundScale[0], 256);
    EXPECT_EQ(record.backgroundScaleCentre[0], 400);
    EXPECT_EQ(record.backgroundScaleCentre[1], 300);
    EXPECT_EQ(record.screenBlank, 0);
    EXPECT_EQ(record.cameraX, 0);
    EXPECT_EQ(record.overlayNames[3][0], '\0');
    EXPECT_EQ(stage.effects.CameraX(), 0);
    CVisual* background = CurrentBackground(stage.manager.Stage());
    ASSERT_NE(background, nullptr);
    EXPECT_EQ(background->GetNumber(), 2);
    EXPECT_TRUE(background->Effect().Mirrored());

    // Picture 2 is marked seen, and the settings are written once.
    EXPECT_EQ(stage.settings.pictureSeen[2], 1);
    EXPECT_EQ(stage.control.settingsWritten, 1);
    stage.Call(159, {2, 0, 0, 0, 0});
    // Showing a picture already seen does not write the settings again.
    EXPECT_EQ(stage.control.settingsWritten, 1);
    // The new background replaces the old object, which is deleted.
    EXPECT_TRUE(background->IsDeleted());
    // No row, no mark: a negative number captures the screen; a row past the list shows
    // nothing.
    for (int32_t number : {-1, 9}) {
        stage.Call(159, {number, 0, 0, 0, 0});
        EXPECT_EQ(record.backgroundNumber, number);
        EXPECT_EQ(stage.control.settingsWritten, 1);
    }
    // Neither number leaves a live background.
    EXPECT_EQ(CurrentBackground(stage.manager.Stage()), nullptr);

    stage.Call(160);
    EXPECT_EQ(record.backgroundNumber, -1);
}

TEST(BackgroundCalls, ReplayingRecordsOnly) {
    StageCalls stage;
    stage.context.replayMode = true;
    stage.Call(159, {0, 0, 0, 0, 0});
    stage.Call(162, {100, 50, 50, 0, 0, 1});
    EXPECT_EQ(stage.context.record->backgroundNumber, 0);
    EXPECT_EQ(stage.context.record->backgroundScale[0], 128);
    // Replaying records the zoom but creates no background and starts no wait.
    EXPECT_EQ(CurrentBackground(stage.manager.Stage()), nullptr);
    EXPECT_EQ(stage.context.scriptState, scriptstate::kRunning);
    EXPECT_EQ(stage.settings.pictureSeen[0], 1);  // seen in a replay too
}

TEST(BackgroundCalls, SixteenOverlaysAreRecordedTheLiveBackgroundTakesMore) {
    StageCalls stage;
    stage.SetTexts({"over.png"});
    stage.Call(159, {0, 0, 0, 0, 0});
    CVisual* background = CurrentBackground(stage.manager.Stage());
    // Sixteen overlays, each at x 40, fill every recorded overlay name.
    for (int i = 0; i < 16; ++i) stage.Call(161, {StageCalls::Text(0), 40, 0});
    for (const auto& name : stage.context.record->overlayNames) EXPECT_EQ(TextOf(name), "over.png");
    // The seventeenth is not recorded, but drawn.
    stage.Call(161, {StageCalls::Text(0), 0, 0});
    auto view = test::MakeSurface(64, 48);
    background->Draw(*view, 0, 0);
    // The pixel at x 2 comes from the seventeenth overlay, placed at x 0; the pixel at x 42 comes
    // from the recorded ones, placed at x 40.
    EXPECT_EQ(view->GetPixel(2, 2), 0xFFFFFFFFu);
    EXPECT_EQ(view->GetPixel(42, 2), 0xFFFFFFFFu);
}

TEST(BackgroundCalls, ZoomBlurAndFadesWithTheirWaits) {
    StageCalls stage;
    stage.Call(159, {0, 0, 0, 0, 0});
    CVisual* background = CurrentBackground(stage.manager.Stage());
    GameStateRecord& record = *stage.context.record;

    // The zoom percentages 200 and 150 become 512 and 384 on a scale where 256 is 100%.
    stage.Call(162, {100, 200, 150, kCentreOfObject, 10, 1});
    EXPECT_EQ(record.backgroundScale[0], 512);
    EXPECT_EQ(record.backgroundScale[1], 384);
    EXPECT_EQ(record.backgroundScaleCentre[0], kCentreOfObject);
    // A centre of kCentreOfObject makes the pivot x come from the object (32), while y takes the
    // 10 given.
    EXPECT_EQ(background->PivotX(), 32);
    EXPECT_EQ(background->PivotY(), 10);
    EXPECT_EQ(stage.context.scriptState, scriptstate::kBackground);
    EXPECT_EQ(stage.context.waitKind, 1);
    EXPECT_FALSE(stage.WaitOver());
    // Sixty frames complete the zoom, and the channel holds its target of 512.
    for (int frame = 0; frame < 60; ++frame) stage.Frame();
    EXPECT_TRUE(stage.WaitOver());
    EXPECT_EQ(background->Value(ActionChannel::Scale, 0), 512);

    stage.Call(163, {50, 3, 50, 4, 2, 1});
    // A blur of 50% is recorded as 128 on the same 256 scale.
    EXPECT_EQ(record.backgroundBlur[1], 128);
    EXPECT_EQ(stage.context.waitKind, 2);
    EXPECT_FALSE(stage.WaitOver());

    // Darkening starts from full strength, brightening from nothing, when the flag changes.
    stage.Call(164, {100, 50, 1});
    // Fade to 50% is recorded as alpha 128 with flag 16, while the live alpha starts at 256 and
    // falls frame by frame.
    EXPECT_EQ(record.backgroundDrawingFlag, 16);
    EXPECT_EQ(record.backgroundAlpha, 128);
    EXPECT_EQ(background->GetDrawFlags(), 16);
    EXPECT_EQ(background->GetAlpha(), 256);
    EXPECT_EQ(stage.context.waitKind, 3);
    stage.Frame();
    EXPECT_LT(background->GetAlpha(), 256);
    // The flag changes to 32, and the live alpha restarts from 0.
    stage.Call(165, {100, 50, 0});
    EXPECT_EQ(background->GetDrawFlags(), 32);
    EXPECT_EQ(background->GetAlpha(), 0);

    for (int32_t kind = 0; kind <= 4; ++kind) {
        stage.Call(166 + static_cast<uint32_t>(kind));
        EXPECT_EQ(stage.context.waitKind, kind);
        EXPECT_EQ(stage.WaitOver(), kind == 1) << kind;  // the zoom is over, blur and fade run
    }
    // Sixty more frames end the blur and fades, so the kind-0 wait now passes.
    for (int frame = 0; frame < 60; ++frame) stage.Frame();
    stage.Call(166);
    EXPECT_TRUE(stage.WaitOver());
    // Without a background every wait is over.
    stage.Call(160);
    // Flushing removes the deleted background, so the wait finds none at all.
    stage.manager.FlushDeletions();
    stage.Call(167);
    EXPECT_TRUE(stage.WaitOver());
}

}  // namespace
}  // namespace kovra
