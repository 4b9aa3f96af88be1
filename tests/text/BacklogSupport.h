#pragma once
// The window scene with what backlog rows draw and the viewer reads: the system sprite set
// with the row pieces, the face frame and the voice mark appended, a backlog face picture,
// the backlog's definition items, an empty backlog and the frame's input.
//
// Appended sprite patterns (pattern: size):
//   6 top 10 × 2, 7 middle 10 × 8, 8 bottom 10 × 1;  9, 10, 11 the highlighted pieces, 9 wide;
//   12 face frame 4 × 8;  13 and 14 the voice mark's two frames, 2 × 2 and 3 × 3.
// Motion 1 is the voice mark: pattern 13 for two frames, then 14 for two.
// Backlog text is slot 3, 8 × 8 with no pitch, so a line is 8 high: a one-line row is 30 high,
// a row with a face at least 8 + 24 = 32.

#include <memory>

#include "WindowSupport.h"
#include "input/InputState.h"
#include "text/BacklogQueue.h"
#include "text/CBackLogManager.h"

namespace kovra::test {

struct BacklogScene : WindowScene {
    BacklogQueue queue;
    InputState input;

    BacklogScene() {
        WritePicture("bl_face.png", 6, 5);
        folder.Write("backlog.spm", EncodeAnime(Sprites()));
        EXPECT_TRUE(pack.AddLooseFile(folder.Path() + "/bl_face.png"));
        EXPECT_TRUE(pack.AddLooseFile(folder.Path() + "/backlog.spm"));
        services.sprites = LoadAnime(animes, "backlog.spm");

        definition.SetText(sysitem::kBacklogFacePrefix, "bl_");
        definition.SetInt(sysitem::kBottomBand, 40);  // rows 760 wide
        definition.SetInt(sysitem::kMessageTextWidth, 200);
        for (int i = 0; i < 6; ++i) definition.SetInt(sysitem::kFirstBacklogFrame + i, 6 + i);
        definition.SetInt(sysitem::kFaceFramePicture, 12);
        definition.SetInt(sysitem::kBacklogVoiceMark, 1);
        definition.SetInt(sysitem::kBacklogFaceX, 30);
        definition.SetInt(sysitem::kBacklogFaceY, -1);  // centred
        definition.SetInt(sysitem::kBacklogVoiceX, 700);
        definition.SetInt(sysitem::kBacklogVoiceY, 2);
        definition.SetInt(sysitem::kBacklogTextX, 50);
        textConfig.fontSlots[2] = {8, 8, 0, 0};
        textConfig.nameColours = {0x112233, 0x445566};
        input.cursorShown = false;
    }

    static AnimeData Sprites() {
        AnimeData data = WindowScene::Sprites();
        AddPatterns(data, {{10, 2}, {10, 8}, {10, 1}, {9, 2}, {9, 8}, {9, 1}, {4, 8}, {2, 2}, {3, 3}});
        data.motions.push_back({"voice", 0, 0, {{1, {13}}, {1, {14}}}});
        return data;
    }

    /// `count` entries (UTF-8 text), oldest first.
    void Fill(int count, std::string_view utf8, int32_t face = -1) {
        for (int i = 0; i < count; ++i) queue.Add({-1, face, Sjis(utf8)}, 200);
    }
    /// The viewer over the queue, run until it takes input.
    CBackLogManager* Open() {
        auto* viewer =
            Add(std::make_unique<CBackLogManager>(manager, services, textServices, queue, input));
        for (int i = 0; i < 10 && viewer->State() != visibility::kOpen; ++i) Frame();
        EXPECT_EQ(viewer->State(), visibility::kOpen);
        return viewer;
    }
    /// One frame with `buttons` pressed.
    void Press(uint32_t buttons) {
        input.triggered = buttons;
        Frame();
        input.triggered = 0;
    }
};

}  // namespace kovra::test
