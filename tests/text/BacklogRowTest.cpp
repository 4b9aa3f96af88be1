// Backlog rows: colour, face and height rules, where the pieces are drawn, and faces and
// text surfaces held only while on screen.

#include <gtest/gtest.h>

#include "BacklogSupport.h"
#include "text/CBackLog.h"

namespace kovra::test {
namespace {

// Each case builds a fresh scene and a row with bottom 100, so its top is 100 minus its height. A
// one-line row is 8 + 22 = 30 high and a face row is at least 32; with two text lines, 16 + 22 =
// 38 is taller than the face.
TEST(BacklogRow, TakesColourFaceAndHeightFromItsEntry) {
    struct Case {
        const char* what;
        int32_t speaker, face, faceX;
        const char* text;
        uint32_t colour;
        int32_t shownFace, height, textHeight;
        bool voice;
    };
    // Speaker 1 takes the second name colour, while a speaker of -1 or one past the two colours
    // gets 0x123456. A face index past the list, or a face x of -1, leaves no face shown.
    const Case cases[] = {
        {"speaker colour", 1, -1, 30, "あ", 0x445566, -1, 30, 8, false},
        {"no speaker", -1, -1, 30, "あ", 0x123456, -1, 30, 8, false},
        {"speaker outside the list", 7, -1, 30, "あ", 0x123456, -1, 30, 8, false},
        {"face frame sets the height", -1, 0, 30, "あ", 0x123456, 0, 32, 8, false},
        {"text taller than the face", -1, 0, 30, "あ@nい", 0x123456, 0, 38, 16, false},
        {"face outside the list", -1, 5, 30, "あ", 0x123456, -1, 30, 8, false},
        {"no faces in the backlog", -1, 0, -1, "あ", 0x123456, -1, 30, 8, false},
        {"voice code", -1, -1, 30, "@vab01あ", 0x123456, -1, 30, 8, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BacklogScene scene;
        scene.definition.SetInt(sysitem::kBacklogFaceX, c.faceX);
        auto* row = scene.Add(
            std::make_unique<CBackLog>(scene.manager, scene.services, scene.textServices, 100,
                                       BacklogEntry{c.speaker, c.face, Sjis(c.text)}));
        EXPECT_EQ(row->Face(), c.shownFace);
        EXPECT_EQ(row->GetHeight(), c.height);
        EXPECT_EQ(row->GetY(), 100 - c.height);
        EXPECT_EQ(row->GetWidth(), 760);
        EXPECT_EQ(row->HasVoice(), c.voice);
        EXPECT_EQ(row->Priority(), draw_priority::kBacklogRow);
        CString* text = row->Text();
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->Kind(), text_kind::kBacklog);
        EXPECT_EQ(text->Parent(), row);
        EXPECT_EQ(text->GetX(), 50);
        // The text is centred in the row: with a 30-high row and 8 of text, it sits 11 below the
        // row's top.
        EXPECT_EQ(text->GetY(), row->GetY() + (c.height - c.textHeight) / 2);
        ASSERT_FALSE(text->Characters().empty());
        EXPECT_EQ(text->Characters()[0]->Colour(), c.colour);
    }
}

// DrawPlan's 1, 2 shift everything right 1 and down 2, so the row's top of 8 appears as y 10.
TEST(BacklogRow, DrawsFrameHighlightFaceAndVoiceMarkInPlace) {
    BacklogScene scene;
    // Bottom 40, 32 high (the face): top 8.
    auto* row =
        scene.Add(std::make_unique<CBackLog>(scene.manager, scene.services, scene.textServices, 40,
                                             BacklogEntry{-1, 0, Sjis("@vab01あ")}));
    ASSERT_EQ(row->GetY(), 8);
    row->Highlight();
    WindowScene::Run(*row, 4);  // both tweens (2 frames) done; the mark back at its start
    EXPECT_EQ(row->State(), visibility::kOpen);
    // Frame: x 30 − 2 + 1 = 29, y 8 + (32 − 8) / 2 + 2 = 22. Face: x 30 − 3 + 1 = 28, y 8 + (32 −
    // 5) / 2 + 2 = 23.
    const Plan frame = {
        // Top at the top, middles from its end while above the bottom piece (at 41), bottom.
        "stretch O 1,10,11,12 m128 p256", "stretch O 1,12,11,20 m128 p256",
        "stretch O 1,20,11,28 m128 p256", "stretch O 1,28,11,36 m128 p256",
        "stretch O 1,36,11,44 m128 p256", "stretch O 1,41,11,42 m128 p256",
        // The highlighted pieces over them.
        "stretch O 1,10,10,12 m128 p256", "stretch O 1,12,10,20 m128 p256",
        "stretch O 1,20,10,28 m128 p256", "stretch O 1,28,10,36 m128 p256",
        "stretch O 1,36,10,44 m128 p256", "stretch O 1,41,10,42 m128 p256",
        // Face frame (4 × 8) and face (6 × 5) centred on x 30 and in the row's height.
        "stretch O 29,22,33,30 m128 p256", "blt O 28,23 m128 p256",
        // The voice mark at (700, top + 2).
        "stretch O 701,12,703,14 m128 p256"};
    EXPECT_EQ(scene.DrawPlan(*row, 1, 2), frame);

    row->Unhighlight();
    WindowScene::Run(*row, 1);  // highlight half-way down; the mark on its second frame
    const Plan plan = scene.DrawPlan(*row, 1, 2);
    ASSERT_EQ(plan.size(), frame.size());
    // Entry 6 is the first highlighted piece; its p drops from 256 to 128 after one of the tween's
    // two frames.
    EXPECT_EQ(plan[6], "stretch O 1,10,10,12 m128 p128");
    EXPECT_EQ(plan.back(), "stretch O 701,12,703,14 m128 p256");
    // Motion 1 shows pattern 13 for two frames; this third frame of the cycle switches to pattern
    // 14, so the mark grows to 3 × 3.
    WindowScene::Run(*row, 1);
    EXPECT_EQ(scene.DrawPlan(*row, 1, 2).back(), "stretch O 701,12,704,15 m128 p256");
}

TEST(BacklogRow, FacePictureAndTextSurfaceOnlyWhileOnScreen) {
    BacklogScene scene;
    auto* row = scene.Add(std::make_unique<CBackLog>(
        scene.manager, scene.services, scene.textServices, 100, BacklogEntry{-1, 0, Sjis("あ")}));
    scene.Frame();
    scene.DrawPlan(*row);
    EXPECT_TRUE(row->HoldsFacePicture());
    EXPECT_NE(row->Text()->TextSurface(), nullptr);

    // At top -32 the 32-high row ends at 0, so nothing is drawn and both the face picture and the
    // text surface are released.
    for (const int32_t top : {600, -32}) {  // just below, just above
        SCOPED_TRACE(top);
        row->SetPosition(0, top);
        scene.Frame();
        EXPECT_TRUE(scene.DrawPlan(*row).empty());
        EXPECT_FALSE(row->HoldsFacePicture());
        EXPECT_EQ(row->Text()->TextSurface(), nullptr);
    }
    // The text sits (32 − 8) / 2 = 12 below the top, at -7, so its eight pixel rows reach row 0.
    row->SetPosition(0, -19);  // the text's lowest pixel row back on screen
    scene.Frame();
    EXPECT_FALSE(scene.DrawPlan(*row).empty());
    EXPECT_TRUE(row->HoldsFacePicture());
    EXPECT_NE(row->Text()->TextSurface(), nullptr);
}

TEST(BacklogRow, AFaceWhosePictureIsMissingShowsNoFace) {
    BacklogScene scene;
    auto* row = scene.Add(std::make_unique<CBackLog>(
        scene.manager, scene.services, scene.textServices, 100, BacklogEntry{-1, 1, Sjis("あ")}));
    EXPECT_EQ(row->Face(), 1);
    WindowScene::Run(*row, 2);
    // Drawing a second time checks that a missing picture still leaves only the frame's pieces and
    // no held picture.
    for (int i = 0; i < 2; ++i) {
        const Plan plan = scene.DrawPlan(*row);
        EXPECT_EQ(plan.size(), 6u);  // the frame's six pieces only
        EXPECT_FALSE(row->HoldsFacePicture());
    }
}

TEST(BacklogRow, ClosingFadesOutAndReleasesRowAndText) {
    BacklogScene scene;
    auto* row = scene.Add(std::make_unique<CBackLog>(
        scene.manager, scene.services, scene.textServices, 100, BacklogEntry{-1, -1, Sjis("あ")}));
    // held turns false once the manager releases the row, which shows that the close ended it.
    const ObjectHolder held(row);
    row->Highlight();
    WindowScene::Run(*row, 2);
    row->Close();
    EXPECT_EQ(row->State(), visibility::kClosing);
    // Both tweens were at 256; one frame of closing takes each half-way, to 128.
    scene.Frame();
    EXPECT_EQ(row->OpeningTween().Value(), 128);
    EXPECT_EQ(row->HighlightTween().Value(), 128);  // runs down while closing
    scene.Frame();
    EXPECT_FALSE(held);
    // No objects left means the row's text was released along with the row.
    EXPECT_EQ(scene.manager.SceneObjectCount(), 0u);
}

}  // namespace
}  // namespace kovra::test
