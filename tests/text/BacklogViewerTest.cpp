// The backlog viewer: rows stacked from the newest at the bottom, scrolling and its limits,
// focus by keys and pointer, voice replay and what closing does to the voice.

#include <gtest/gtest.h>

#include "BacklogSupport.h"
#include "input/LogicalButtons.h"

namespace kovra::test {
namespace {

// Rows are indexed from the newest (0), and the page is 600 high, so row 0's bottom is at 570 + 30
// = 600. Row 1 sits at 540 and the two-line row 2 at 540 − 38 = 502. The content is 30 + 30 + 38 =
// 98, shorter than the page, so the scroll position stays 0.
TEST(BacklogViewer, StacksRowsUpwardFromTheNewestAndAShortBacklogDoesNotScroll) {
    BacklogScene scene;
    scene.Fill(1, "あ@nい");  // oldest: 38 high
    scene.Fill(2, "う");      // 30 high each
    CBackLogManager* viewer = scene.Open();
    ASSERT_EQ(viewer->RowCount(), 3u);
    EXPECT_EQ(viewer->Row(0)->GetY(), 570);
    EXPECT_EQ(viewer->Row(1)->GetY(), 540);
    EXPECT_EQ(viewer->Row(2)->GetY(), 502);
    EXPECT_EQ(viewer->OldestTop(), 502);
    EXPECT_EQ(viewer->ContentLength(), 98);
    EXPECT_EQ(viewer->PageLength(), 600);
    EXPECT_EQ(viewer->ScrollPosition(), 0);
    EXPECT_EQ(viewer->Focused(), 0);  // the pointer is hidden
    EXPECT_TRUE(viewer->Row(0)->Highlighted());

    // With content shorter than a page every scroll call returns false, which is how the viewer
    // reports that nothing moved.
    EXPECT_FALSE(viewer->LineUp());
    EXPECT_FALSE(viewer->LineDown());
    EXPECT_FALSE(viewer->PageUp());
    EXPECT_FALSE(viewer->PageDown());
    // The oldest row is far above the centre, but the position stays in its range.
    viewer->FocusRow(2);
    EXPECT_EQ(viewer->ScrollPosition(), 0);
    EXPECT_EQ(viewer->Row(2)->GetY(), 502);
    EXPECT_EQ(viewer->Focused(), 2);
    EXPECT_FALSE(viewer->Row(0)->Highlighted());
    EXPECT_TRUE(viewer->Row(2)->Highlighted());
    // Sound 0 is the focus sound, which the pointer test hears once per change; by here it has
    // been played twice.
    EXPECT_EQ(scene.host.sounds, (std::vector<int32_t>{0, 0}));
}

// Scroll positions run from 0, with the oldest row at the top, to 900 − 600 = 300, with the newest
// at the bottom; OldestTop is the negative of the position.
TEST(BacklogViewer, ScrollsByLinesPagesAndFocusWithinTheContent) {
    BacklogScene scene;
    scene.Fill(30, "あ");  // 30 rows of 30: content 900, positions 0..300
    CBackLogManager* viewer = scene.Open();
    EXPECT_EQ(viewer->OldestTop(), -300);
    EXPECT_EQ(viewer->ScrollPosition(), 300);
    EXPECT_EQ(viewer->Row(0)->GetY(), 570);  // focusing the newest kept it at the bottom
    EXPECT_FALSE(viewer->LineDown());

    // A line step here is 80: the position goes from 300 to 220, and row 0 drops from 570 to 650.
    EXPECT_TRUE(viewer->LineUp());
    EXPECT_EQ(viewer->ScrollPosition(), 220);
    EXPECT_EQ(viewer->Row(0)->GetY(), 650);
    EXPECT_EQ(viewer->Row(0)->Text()->GetY(), 650 + 11);  // the text moves with its row
    // PageUp still returns true because the position moved, even though a full page from 220 would
    // have passed 0.
    EXPECT_TRUE(viewer->PageUp());                        // cut short at the oldest
    EXPECT_EQ(viewer->ScrollPosition(), 0);
    EXPECT_EQ(viewer->Row(29)->GetY(), 0);
    EXPECT_FALSE(viewer->LineUp());
    // From 0 a full page would pass 300, so PageDown stops at the newest end.
    EXPECT_TRUE(viewer->PageDown());
    EXPECT_EQ(viewer->ScrollPosition(), 300);

    viewer->FocusRow(15);  // top 120 at the end: its centre 135 goes to 300
    // The position falls from 300 by 300 − 135 = 165, leaving 135.
    EXPECT_EQ(viewer->ScrollPosition(), 135);
    EXPECT_EQ(viewer->Row(15)->GetY() + 15, 300);
    // Older and newer focus moves step by four rows here: 15 to 19, then 19 to 15 to 11.
    viewer->MoveFocusOlder();
    EXPECT_EQ(viewer->Focused(), 19);
    viewer->MoveFocusNewer();
    viewer->MoveFocusNewer();
    EXPECT_EQ(viewer->Focused(), 11);
}

// With ten rows, up and down step one row and wrap between the newest (0) and the oldest (9). Left
// and right step four rows and clamp, so 7 + 4 stops at 9 and 2 − 4 stops at 0.
TEST(BacklogViewer, DirectionsMoveTheFocusWrappingOrClamped) {
    struct Case {
        int32_t from;
        uint32_t button;
        int32_t to;
    };
    const Case cases[] = {
        {0, button::kDown, 9}, {9, button::kUp, 0},    {3, button::kUp, 4},
        {3, button::kDown, 2}, {7, button::kLeft, 9},  {2, button::kRight, 0},
        {4, button::kLeft, 8}, {5, button::kRight, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " " << c.button);
        BacklogScene scene;
        scene.Fill(10, "あ");
        CBackLogManager* viewer = scene.Open();
        viewer->FocusRow(c.from);
        scene.Press(c.button);
        EXPECT_EQ(viewer->Focused(), c.to);
        EXPECT_TRUE(viewer->Row(static_cast<size_t>(c.to))->Highlighted());
        // Each of these focus moves plays sound 0.
        EXPECT_EQ(scene.host.sounds.back(), 0);

        // The second press must leave the focus where the first press put it.
        scene.host.modalOpen = true;  // a modal object takes the input
        scene.Press(c.button);
        EXPECT_EQ(viewer->Focused(), c.to);
    }
}

TEST(BacklogViewer, ThePointerFocusesTheRowUnderIt) {
    BacklogScene scene;
    scene.Fill(3, "あ");  // rows at 510, 540, 570
    scene.input.cursorShown = true;
    CBackLogManager* viewer = scene.Open();
    // With the pointer shown at opening, nothing is focused.
    EXPECT_EQ(viewer->Focused(), -1);
    scene.input.mouseX = 100;
    // Y 545 falls inside row 1, which spans 540 to 570.
    scene.input.mouseY = 545;
    scene.Frame();
    scene.Frame();
    EXPECT_EQ(viewer->Focused(), 1);
    // Focusing by the pointer does not scroll this short backlog.
    EXPECT_EQ(viewer->ScrollPosition(), 0);
    EXPECT_EQ(scene.host.sounds, std::vector<int32_t>{0});  // once, on the change
    scene.input.mouseY = 10;                                // above every row
    scene.Frame();
    EXPECT_EQ(viewer->Focused(), -1);
    EXPECT_FALSE(viewer->Row(1)->Highlighted());
    // With nothing focused a direction keeps the index and focuses that row again.
    scene.input.cursorShown = false;
    scene.Press(button::kUp);
    // The remembered index 1 is focused again rather than stepped to 2, as an up press would do
    // from a focused row.
    EXPECT_EQ(viewer->Focused(), 1);
}

TEST(BacklogViewer, ReplaysTheFocusedRowsVoice) {
    BacklogScene scene;
    // The older row carries voice ab01, while the newest row, focused at opening, has none.
    scene.Fill(1, "@vab01あ");
    scene.Fill(1, "う");
    CBackLogManager* viewer = scene.Open();
    scene.Press(button::kA);  // the newest has no voice
    // A press on a row without a voice plays sound 3 and starts nothing.
    EXPECT_EQ(scene.host.sounds.back(), 3);
    EXPECT_TRUE(scene.textHost.voices.empty());

    viewer->FocusRow(1);
    scene.textHost.playing = true;
    scene.Press(button::kA);
    // The voice still playing is stopped once before the replay; the request begins with the voice
    // name, followed by @ and the rest.
    EXPECT_EQ(scene.textHost.voiceStops, 1);
    ASSERT_EQ(scene.textHost.voices.size(), 1u);
    EXPECT_EQ(scene.textHost.voices[0].substr(0, 5), "ab01@");
    // A successful replay plays sound 1.
    EXPECT_EQ(scene.host.sounds.back(), 1);

    scene.input.first = mousestate::kPressed;  // the first button does the same
    scene.Frame();
    EXPECT_EQ(scene.textHost.voices.size(), 2u);
}

// VoiceAtOpening holds the text host's current voice only when one was playing at opening. Close
// fades, with 12, only a voice started by a replay while the viewer was open. A voice from before
// is left alone, whether it plays on or has ended.
TEST(BacklogViewer, ClosingFadesOnlyAVoiceStartedWhileOpen) {
    struct Case {
        const char* what;
        bool voiceAtOpening, endsWhileOpen, replayed;
        std::vector<int32_t> fades;
    };
    const Case cases[] = {
        {"nothing plays", false, false, false, {}},
        {"replayed", false, false, true, {12}},
        {"the voice of before plays on", true, false, false, {}},
        {"the voice of before replaced by a replay", true, false, true, {12}},
        {"the voice of before ended", true, true, false, {}},
        {"the voice of before ended, then a replay", true, true, true, {12}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BacklogScene scene;
        scene.Fill(1, "@vab01あ");
        FakeTextHost& voices = scene.textHost;
        CObject* before = scene.Add(std::make_unique<CObject>(scene.manager));
        CObject* replay = scene.Add(std::make_unique<CObject>(scene.manager));
        voices.currentVoice = before;
        voices.playing = c.voiceAtOpening;
        CBackLogManager* viewer = scene.Open();
        EXPECT_EQ(viewer->VoiceAtOpening(), c.voiceAtOpening ? before : nullptr);
        if (c.endsWhileOpen) {
            voices.playing = false;
            voices.currentVoice = nullptr;
            // Ending means nothing playing, no current voice and the object released; one frame is
            // run so the viewer can see it.
            before->Release();
            scene.Frame();
            EXPECT_EQ(viewer->VoiceAtOpening(), nullptr);
        }
        if (c.replayed) {
            voices.currentVoice = replay;
            scene.Press(button::kA);
        }
        viewer->Close();
        EXPECT_EQ(voices.voiceFades, c.fades);
    }
}

TEST(BacklogViewer, ClosesItsRowsAndReleasesItselfSixteenFramesLater) {
    BacklogScene scene;
    scene.Fill(3, "あ");
    CBackLogManager* viewer = scene.Open();
    // ObjectHolder turns false once the viewer is released, so the release frame can be checked
    // from outside.
    const ObjectHolder held(viewer);
    viewer->Close();
    EXPECT_EQ(viewer->State(), visibility::kClosing);
    EXPECT_EQ(viewer->Row(2)->State(), visibility::kClosing);
    // The ignored press still runs one frame, which counts as frame 1 of the close.
    scene.Press(button::kDown);  // no input while closing
    EXPECT_EQ(viewer->Focused(), 0);
    // Frames 2 to kCloseFrames − 1 leave the viewer alive while its rows are already gone.
    for (int i = 2; i < CBackLogManager::kCloseFrames; ++i) scene.Frame();  // the press was 1
    ASSERT_TRUE(held);
    EXPECT_EQ(viewer->Row(0), nullptr);  // the rows have faded out already
    // This is frame kCloseFrames: the viewer is released, and the manager has no scene objects
    // left.
    scene.Frame();
    EXPECT_FALSE(held);
    EXPECT_EQ(scene.manager.SceneObjectCount(), 0u);
}

TEST(BacklogViewer, OnlyRowsOnScreenHoldFacesAndTextSurfaces) {
    BacklogScene scene;
    // Rows are 32 high, so row 18 spans −8 to 24 and still touches the screen, while row 19 ends
    // at −8. Only rows drawn on screen hold a face picture and a text surface.
    scene.Fill(30, "あ", 0);  // 32 high each: rows 0..18 reach the screen
    CBackLogManager* viewer = scene.Open();
    const auto drawAll = [&] {
        for (size_t i = 0; i < viewer->RowCount(); ++i) scene.DrawPlan(*viewer->Row(i));
    };
    drawAll();
    EXPECT_TRUE(viewer->Row(18)->HoldsFacePicture());
    EXPECT_NE(viewer->Row(18)->Text()->TextSurface(), nullptr);
    EXPECT_FALSE(viewer->Row(19)->HoldsFacePicture());
    EXPECT_EQ(viewer->Row(29)->Text()->TextSurface(), nullptr);

    // Paging up until it returns false reaches position 0, where row 29's top is at 0 and row 0
    // lies below the page.
    while (viewer->PageUp()) {
    }
    // A frame runs before drawing again, and the pictures and surfaces that are held then follow
    // the new positions.
    scene.Frame();
    drawAll();
    EXPECT_TRUE(viewer->Row(29)->HoldsFacePicture());
    EXPECT_NE(viewer->Row(29)->Text()->TextSurface(), nullptr);
    EXPECT_FALSE(viewer->Row(0)->HoldsFacePicture());
    EXPECT_EQ(viewer->Row(0)->Text()->TextSurface(), nullptr);
}

}  // namespace
}  // namespace kovra::test
