// The face, the ruled lines and the system message box.

#include <gtest/gtest.h>

#include "WindowSupport.h"
#include "text/CFace.h"
#include "text/CMessageBox.h"
#include "text/CMessageLine.h"

namespace kovra::test {
namespace {

// Checks the face, the ruled line and the system message box in a WindowScene. It covers where
// each sits relative to the definition's window items, what a Draw at origin (1, 2) journals as
// the fade runs, and how each object goes away. A face deletes itself when the face list gives it
// no usable picture. The box creates a CString whose parent is the box, centres it, and lets go of
// it on Close.
TEST(Face, DrawsFrameThenFaceAndNothingWhileFacesAreHidden) {
    WindowScene scene;
    auto* face = scene.Add(std::make_unique<CFace>(scene.manager, scene.services, 0));
    EXPECT_EQ(face->GetX(), 6);  // window (4, 30) + face offset (2, −20)
    EXPECT_EQ(face->GetY(), 10);
    EXPECT_EQ(face->Priority(), draw_priority::kFace);
    WindowScene::Run(*face, 2);
    // After 2 of 4 frames the param is 128. Face (6, 10) plus origin gives (7, 12); the 4 × 4
    // frame is drawn first, then face.png at the same place.
    EXPECT_EQ(scene.DrawPlan(*face, 1, 2),
              (Plan{"stretch O 7,12,11,16 m128 p128", "blt O 7,12 m128 p128"}));
    WindowScene::Run(*face, 2);
    EXPECT_EQ(scene.DrawPlan(*face, 1, 2),
              (Plan{"stretch O 7,12,11,16 m128 p256", "blt O 7,12 m128 p256"}));
    scene.host.facesHidden = true;
    EXPECT_TRUE(scene.DrawPlan(*face, 1, 2).empty());
}

TEST(Face, WithoutAPictureReleasesItself) {
    for (const int32_t row : {1, 2, -1}) {  // a missing picture, rows the list lacks
        SCOPED_TRACE(row);
        WindowScene scene;
        auto* face = scene.Add(std::make_unique<CFace>(scene.manager, scene.services, row));
        EXPECT_TRUE(face->IsDeleted());
        // A face deleted at construction is gone from the manager after one frame.
        scene.Frame();
        EXPECT_EQ(scene.manager.SceneObjectCount(), 0u);
    }
}

TEST(MessageLine, DrawsAtTheFadeScaledByTheWindowOpacity) {
    struct Case {
        bool ruledLines;
        int32_t opacity;
        int frames;
        int32_t param;  // 0: nothing drawn
    };
    // The full fade at opacity 64 gives 256 and at 48 gives 192. Halfway through the 8 frames at
    // 48 gives 96. Ruled lines off, or opacity 0, draws nothing.
    const Case cases[] = {
        {true, 64, 8, 256}, {true, 48, 8, 192}, {true, 48, 4, 96},
        {false, 64, 8, 0},  {true, 0, 8, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.ruledLines << " " << c.opacity << " " << c.frames);
        WindowScene scene;
        scene.settings.ruledLines = c.ruledLines;
        scene.settings.opacity = c.opacity;
        auto* line = scene.Add(std::make_unique<CMessageLine>(scene.manager, scene.services, 40));
        WindowScene::Run(*line, c.frames);
        // x = window x 4 + text offset 3, plus the origin.
        const Plan expected =
            c.param == 0 ? Plan{} : Plan{"stretch O 8,42,13,43 m128 p" + std::to_string(c.param)};
        EXPECT_EQ(scene.DrawPlan(*line, 1, 2), expected);
    }
}

TEST(MessageBox, CentresItsTextAndClosesItWithItself) {
    WindowScene scene;
    auto* box = scene.Add(std::make_unique<CMessageBox>(scene.manager, scene.services,
                                                        scene.textServices, Sjis("ok")));
    EXPECT_EQ(box->Priority(), draw_priority::kMessageBox);
    EXPECT_EQ(box->GetLayerKind(), layer_kind::kSystem);
    CString* text = box->Text();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->Kind(), text_kind::kMessageBox);
    EXPECT_EQ(text->GetX(), 0);
    EXPECT_EQ(text->GetY(), 300 - 12 / 2);  // one line of slot 16, 12 high, on y 300
    EXPECT_EQ(text->Parent(), box);

    WindowScene::Run(*box, 2);
    // Box (9, 11) plus origin is (10, 13), and pattern 5 is 3 × 3. The box fades over 2 frames, so
    // the param is 256 by now.
    EXPECT_EQ(scene.DrawPlan(*box, 1, 2), Plan{"stretch O 10,13,13,16 m128 p256"});
    box->Close();
    // Close lets go of the text at once.
    EXPECT_EQ(box->Text(), nullptr);
    EXPECT_NE(text->State(), text_state::kShown);  // on its way out with the box
}

}  // namespace
}  // namespace kovra::test
