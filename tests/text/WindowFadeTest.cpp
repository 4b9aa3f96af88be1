// The fade every message-window object shares: opening, closing and hiding over each
// object's own length, and all of it at once while skipping or with the window fade off.

#include <gtest/gtest.h>

#include <functional>

#include "WindowSupport.h"
#include "text/CFace.h"
#include "text/CMessageBox.h"
#include "text/CMessageLine.h"
#include "text/CMessageWindow.h"
#include "text/CNameWindow.h"

namespace kovra::test {
namespace {

// Runs one set of fade checks over every message-window object kind. Kinds builds each kind in a
// fresh WindowScene and records how many Update calls its fade takes and the value it ends at.
// Each test walks an object through Open, Hide and Close and checks the visibility state and
// FadeTween value frame by frame. Others check that skipping, the fade-off setting, an already
// hidden object or hidden faces make the change immediate. The window and plate end at 192, from
// the window opacity; the others end at 256.
struct FadeKind {
    const char* name;
    std::function<CFadingObject*(WindowScene&)> make;
    int frames;      // of the fade with the scene's 5 window fade frames
    int32_t target;  // the fade's full value (the scene's window opacity is 48)
};

// Built once, on first call. Each make lambda passes a new object to the scene's Add and returns
// the pointer Add gives back.
const std::vector<FadeKind>& Kinds() {
    static const std::vector<FadeKind> kinds = {
        {"window",
         [](WindowScene& s) {
             return s.Add(std::make_unique<CMessageWindow>(s.manager, s.services, 0));
         },
         5, 192},
        {"plate",
         [](WindowScene& s) { return s.Add(std::make_unique<CNameWindow>(s.manager, s.services)); },
         5, 192},
        {"face",
         [](WindowScene& s) { return s.Add(std::make_unique<CFace>(s.manager, s.services, 0)); }, 4,
         256},
        {"line",
         [](WindowScene& s) {
             return s.Add(std::make_unique<CMessageLine>(s.manager, s.services, 40));
         },
         8, 256},
        {"box",  // eased over half the window fade frames
         [](WindowScene& s) {
             return s.Add(
                 std::make_unique<CMessageBox>(s.manager, s.services, s.textServices, Sjis("ok")));
         },
         2, 256},
    };
    return kinds;
}

TEST(WindowFade, OpensHidesAndClosesOverItsLength) {
    for (const FadeKind& kind : Kinds()) {
        SCOPED_TRACE(kind.name);
        WindowScene scene;
        CFadingObject* object = kind.make(scene);
        EXPECT_EQ(object->State(), visibility::kOpening);
        EXPECT_EQ(object->FadeTween().Value(), 0);
        // One frame short of its length the object is still opening; the last frame lands exactly
        // on the target.
        WindowScene::Run(*object, kind.frames - 1);
        EXPECT_EQ(object->State(), visibility::kOpening);
        WindowScene::Run(*object, 1);
        EXPECT_EQ(object->State(), visibility::kOpen);
        EXPECT_EQ(object->FadeTween().Value(), kind.target);

        // Hiding runs the same number of frames back to 0 and ends in kHidden, without deleting
        // the object.
        object->Hide();
        EXPECT_EQ(object->State(), visibility::kHiding);
        WindowScene::Run(*object, kind.frames - 1);
        EXPECT_EQ(object->State(), visibility::kHiding);
        WindowScene::Run(*object, 1);
        EXPECT_EQ(object->State(), visibility::kHidden);
        EXPECT_EQ(object->FadeTween().Value(), 0);

        object->Open();
        WindowScene::Run(*object, kind.frames);
        EXPECT_EQ(object->State(), visibility::kOpen);

        // Closing takes the full length again, and the object is marked deleted only on its last
        // frame.
        object->Close();
        EXPECT_EQ(object->State(), visibility::kClosing);
        object->Close();  // a second close does not start the fade again
        WindowScene::Run(*object, kind.frames - 1);
        EXPECT_FALSE(object->IsDeleted());
        WindowScene::Run(*object, 1);
        EXPECT_TRUE(object->IsDeleted());
    }
}

TEST(WindowFade, EverythingAtOnceWhileSkippingOrWithFadeOff) {
    for (const bool skipping : {true, false}) {
        for (const FadeKind& kind : Kinds()) {
            SCOPED_TRACE(std::string(kind.name) + (skipping ? " skipping" : " fade off"));
            WindowScene scene;
            scene.host.skipping = skipping;
            scene.settings.fadeOff = !skipping;
            CFadingObject* object = kind.make(scene);
            // Skipping or the fade-off setting makes construction land straight on kOpen at the
            // full value, with no Update run.
            EXPECT_EQ(object->State(), visibility::kOpen);
            EXPECT_EQ(object->FadeTween().Value(), kind.target);
            object->Hide();
            EXPECT_EQ(object->State(), visibility::kHidden);
            EXPECT_EQ(object->FadeTween().Value(), 0);
            object->Open();
            EXPECT_EQ(object->State(), visibility::kOpen);
            // Close deletes at once, with no frames run.
            object->Close();
            EXPECT_TRUE(object->IsDeleted());
        }
    }
}

TEST(WindowFade, HiddenObjectsCloseAtOnce) {
    for (const FadeKind& kind : Kinds()) {
        SCOPED_TRACE(kind.name);
        WindowScene scene;
        CFadingObject* object = kind.make(scene);
        object->Hide();
        // kind.frames Updates finish the hide first.
        WindowScene::Run(*object, kind.frames);
        // From kHidden there is nothing left to fade, so Close deletes straight away.
        object->Close();
        EXPECT_TRUE(object->IsDeleted());
    }
}

TEST(WindowFade, WindowRunsDownFromFullWhileOthersStepBack) {
    // Closed two frames into the opening: the window jumps to its full value and runs down
    // from there; the face goes back the way it came.
    WindowScene scene;
    auto* window = scene.Add(std::make_unique<CMessageWindow>(scene.manager, scene.services, 0));
    auto* face = scene.Add(std::make_unique<CFace>(scene.manager, scene.services, 0));
    for (CFadingObject* object :
         {static_cast<CFadingObject*>(window), static_cast<CFadingObject*>(face)}) {
        WindowScene::Run(*object, 2);
        object->Close();
        WindowScene::Run(*object, 1);
    }
    // The window jumps to 192, and one frame takes 192 ÷ 5 = 38 off, leaving 154. The face reached
    // 128 after two of its 4 frames, and one step back at 64 a frame gives 64.
    EXPECT_EQ(window->FadeTween().Value(), 192 - 192 / 5);
    EXPECT_EQ(face->FadeTween().Value(), 64);
    // The drawn alpha follows the tween value.
    EXPECT_EQ(window->GetAlpha(), 192 - 192 / 5);
}

TEST(WindowFade, HidingTheWindowSwallowsTheInput) {
    for (const bool skipping : {false, true}) {
        WindowScene scene;
        scene.host.skipping = skipping;
        auto* window =
            scene.Add(std::make_unique<CMessageWindow>(scene.manager, scene.services, 0));
        // Hiding the window asks the host to swallow input once, whether the hide fades or, while
        // skipping, happens at once.
        window->Hide();
        EXPECT_EQ(scene.host.swallowed, 1);
        EXPECT_EQ(window->State(), skipping ? visibility::kHidden : visibility::kHiding);
    }
}

TEST(WindowFade, FaceClosesAtOnceWhileFacesAreHidden) {
    WindowScene scene;
    auto* face = scene.Add(std::make_unique<CFace>(scene.manager, scene.services, 0));
    WindowScene::Run(*face, 4);
    // With faces hidden, even a fully open face is deleted by Close with no frames run.
    scene.host.facesHidden = true;
    face->Close();
    EXPECT_TRUE(face->IsDeleted());
}

}  // namespace
}  // namespace kovra::test
