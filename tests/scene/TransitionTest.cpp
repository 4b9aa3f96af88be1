// The life of a transition: progress from duration codes, skipping, the blank screen each kind
// leaves and the one construction clears, release the frame after the last picture, and the
// faults mended on the way (a fade-in started during a fade-out, a start from inside an
// object's update, the cross-fade's camera limit).

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "ProbeObject.h"
#include "TransitionSupport.h"
#include "gfx/PixelFormulas.h"
#include "scene/CCrossFade.h"
#include "scene/CCurtainFade.h"
#include "scene/CFade.h"
#include "scene/CMosaicFade.h"
#include "scene/CRuleCrossFade.h"
#include "scene/CRuleFade.h"
#include "scene/CScrollCrossFade.h"
#include "scene/CScrollFade.h"
#include "scene/CTurnFade.h"
#include "scene/CWaveFade.h"

namespace kovra {
namespace {

using test::Maker;
using test::TransitionMaker;
using test::TransitionScene;

const TransitionMaker kFadeIn = Maker<CFade>(0, 0, 100, 100, 0, 0);
const TransitionMaker kFadeOut = Maker<CFade>(2, 0, 100, 100, 0, 0);
const TransitionMaker kCrossFade = Maker<CCrossFade>(0, 100, 100, 0, 0, 0, 100, 100, 0, 0);

/// The progress of every frame the transition is drawn in, until the update that ends it.
std::vector<int32_t> DrawnProgress(TransitionScene& scene) {
    std::vector<int32_t> drawn;
    for (int frame = 0; frame < 1000 && scene.Running(); ++frame) {
        scene.Frame();
        const auto* transition =
            dynamic_cast<const CTransition*>(scene.Stage().activeTransition.Get());
        if (transition) drawn.push_back(transition->Progress());
    }
    return drawn;
}

TEST(Transition, DurationCodesGiveFramesAndCurve) {
    struct Case {
        const char* what;
        TransitionMaker make;
        uint32_t code;
        size_t drawn;  // frames drawn: the first at progress 0, the last at 256
        int32_t curve;
    };
    const Case cases[] = {
        {"0: the last picture at once", kFadeIn, 0, 1, tween_curve::kLinear},
        {"1: at once", kFadeIn, 1, 1, tween_curve::kLinear},
        {"1: one frame for the rule cross-fade", Maker<CRuleCrossFade>(0u), 1, 2,
         tween_curve::kLinear},
        {"1 s, even", kFadeOut, 100, 61, tween_curve::kLinear},
        {"1 s, easing in", kFadeIn, 0x10000 + 100, 61, tween_curve::kEaseIn},
        {"0.5 s, easing out", kCrossFade, 0x20000 + 50, 31, tween_curve::kEaseOut},
        {"both bits ease in", Maker<CMosaicFade>(0), 0x30000 + 10, 7, tween_curve::kEaseIn},
        {"the high bits beyond 17 are not time", Maker<CTurnFade>(0, 0), 0x40000 + 5, 4,
         tween_curve::kLinear},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TransitionScene scene;
        scene.Show(scene.quarters);
        CTransition* transition = scene.Start(c.make, c.code);
        EXPECT_EQ(transition->ProgressTween().curve, c.curve);
        const std::vector<int32_t> drawn = DrawnProgress(scene);
        ASSERT_EQ(drawn.size(), c.drawn);
        EXPECT_EQ(drawn.front(), c.drawn == 1 ? 256 : 0);
        EXPECT_EQ(drawn.back(), 256);
        EXPECT_TRUE(std::is_sorted(drawn.begin(), drawn.end()));
        // Half-way through the frames, easing in is short of half-way, easing out beyond it.
        const int32_t middle = drawn[drawn.size() / 2];
        if (c.curve == tween_curve::kEaseIn) {
            EXPECT_LT(middle, 128);
        } else if (c.curve == tween_curve::kEaseOut) {
            EXPECT_GT(middle, 128);
        }
    }
}

TEST(Transition, SkippingFinishesOnlySkippableTransitionsAtOnce) {
    struct Case {
        bool skipping, effectsOff, skippable;
        size_t drawn;
    };
    const Case cases[] = {
        {false, false, true, 31}, {true, false, true, 1},   {false, true, true, 1},
        {true, false, false, 31}, {false, true, false, 31},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "skipping " << c.skipping << ", effects off "
                                        << c.effectsOff << ", skippable " << c.skippable);
        TransitionScene scene;
        scene.Show(scene.quarters);
        scene.Stage().skipping = c.skipping;
        scene.Stage().instantTransitions = c.effectsOff;
        scene.Start(kCrossFade, 50, c.skippable);
        EXPECT_EQ(DrawnProgress(scene).size(), c.drawn);
    }

    // Skipping that begins half-way finishes a skippable transition at the next update.
    TransitionScene scene;
    scene.Show(scene.quarters);
    scene.Start(kFadeIn, 100);
    for (int frame = 0; frame < 5; ++frame) scene.Frame();
    scene.Stage().skipping = true;
    EXPECT_EQ(DrawnProgress(scene), std::vector<int32_t>{256});
}

// Every class and kind runs its frames and leaves the blank screen of its kind.
TEST(Transition, EachKindLeavesItsBlankScreen) {
    constexpr uint32_t kBlack = 0x000000, kWhite = 0xFFFFFF;
    struct Case {
        const char* what;
        TransitionMaker make;
        std::optional<uint32_t> blank;
    };
    const Case cases[] = {
        {"fade from black", Maker<CFade>(0, 0, 100, 100, 0, 0), std::nullopt},
        {"fade from white", Maker<CFade>(1, 0, 100, 100, 0, 0), std::nullopt},
        {"fade to black", Maker<CFade>(2, 0, 100, 100, 0, 0), kBlack},
        {"fade to white", Maker<CFade>(3, 30, 100, 100, 0, 0), kWhite},
        {"white overlay in", Maker<CFade>(4, 0, 100, 100, 0, 0), std::nullopt},
        {"white overlay out", Maker<CFade>(5, 0, 50, 50, 0, 0), kWhite},
        {"unknown fade", Maker<CFade>(6, 0, 100, 100, 0, 0), std::nullopt},
        {"rule from black", Maker<CRuleFade>(0, 0u), std::nullopt},
        {"rule from white", Maker<CRuleFade>(1, 0u), std::nullopt},
        {"rule to black", Maker<CRuleFade>(2, 0u), kBlack},
        {"rule to white", Maker<CRuleFade>(3, 0u), kWhite},
        {"rule has no overlay kinds", Maker<CRuleFade>(5, 0u), std::nullopt},
        {"mosaic from white", Maker<CMosaicFade>(1), std::nullopt},
        {"mosaic to black", Maker<CMosaicFade>(2), kBlack},
        {"mosaic overlay out", Maker<CMosaicFade>(5), kWhite},
        {"scroll in", Maker<CScrollFade>(4, 1), std::nullopt},
        {"scroll to white", Maker<CScrollFade>(3, 2), kWhite},
        {"scroll overlay out", Maker<CScrollFade>(5, 9), kWhite},
        {"curtain opens", Maker<CCurtainFade>(0), std::nullopt},
        {"curtain closes", Maker<CCurtainFade>(2), kBlack},
        {"turn from black", Maker<CTurnFade>(0, 1), std::nullopt},
        {"turn to black", Maker<CTurnFade>(1, 2), kBlack},
        {"turn from white", Maker<CTurnFade>(2, 3), std::nullopt},
        {"turn to white leaves white", Maker<CTurnFade>(3, 0), kWhite},
        {"ripple from white", Maker<CWaveFade>(1, 4, 4), std::nullopt},
        {"ripple to black", Maker<CWaveFade>(2, 4, 4), kBlack},
        {"ripple to white", Maker<CWaveFade>(3, 4, 4), kWhite},
        {"ripple has no overlay kinds", Maker<CWaveFade>(5, 4, 4), std::nullopt},
        {"cross-fade", kCrossFade, std::nullopt},
        {"rule cross-fade", Maker<CRuleCrossFade>(0u), std::nullopt},
        {"scroll cross-fade", Maker<CScrollCrossFade>(1, 5), std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TransitionScene scene;
        scene.Show(scene.quarters);
        scene.Stage().blankColour = 0x123456;
        scene.Start(c.make, 10);
        // Code 10 is 6 frames: drawn 7 times, at 0 and up to 256.
        EXPECT_EQ(DrawnProgress(scene).size(), 7u);
        EXPECT_EQ(scene.Stage().screenBlank, c.blank.has_value());
        if (c.blank) {
            EXPECT_EQ(scene.Stage().blankColour, *c.blank);
            // Gone, the transition leaves the screen to the blank colour.
            EXPECT_EQ(scene.screen->GetPixel(5, 5) & 0xFFFFFF, *c.blank);
        }
    }
}

TEST(Transition, ConstructionClearsTheBlankScreenAsEachClassDoes) {
    struct Case {
        const char* what;
        TransitionMaker make;
        bool skippable;
        bool cleared;
    };
    const Case cases[] = {
        {"skippable fade", kFadeIn, true, true},
        {"unskippable fade", kFadeIn, false, false},
        {"skippable rule fade", Maker<CRuleFade>(0, 0u), true, true},
        {"unskippable rule fade", Maker<CRuleFade>(0, 0u), false, false},
        {"mosaic never", Maker<CMosaicFade>(0), true, false},
        {"scroll", Maker<CScrollFade>(0, 1), false, true},
        {"curtain", Maker<CCurtainFade>(0), false, true},
        {"turn", Maker<CTurnFade>(0, 0), false, true},
        {"ripple", Maker<CWaveFade>(0, 4, 4), false, true},
        {"cross-fade", kCrossFade, false, true},
        {"scroll cross-fade", Maker<CScrollCrossFade>(1, 5), false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (bool background : {true, false}) {
            TransitionScene scene;
            test::PictureObject* shown = scene.Show(scene.quarters);
            if (background) scene.Stage().backgroundObject = shown;
            scene.Stage().screenBlank = true;
            scene.Start(c.make, 100, c.skippable);
            EXPECT_EQ(scene.Stage().screenBlank, !(background && c.cleared)) << background;
        }
    }
}

// A fade-out cut short by a fade-in leaves its blank when it is released, so the fade-in's
// start clears it before the snapshot is taken: the fade-in shows the scene, not black.
TEST(Transition, AFadeInStartedDuringAFadeOutShowsTheScene) {
    for (bool skippable : {true, false}) {
        SCOPED_TRACE(skippable);
        TransitionScene scene;
        scene.Stage().backgroundObject = scene.Show(scene.quarters);
        scene.Start(kFadeOut, 100, skippable);
        for (int frame = 0; frame < 10; ++frame) scene.Frame();

        scene.Stage().activeTransition->Release();
        EXPECT_TRUE(scene.Stage().screenBlank);
        scene.Stage().screenBlank = false;  // the fade-in's start reveals the background
        scene.Start(kFadeIn, 100, skippable);
        for (int frame = 0; frame < 31; ++frame) scene.Frame();
        const uint32_t corner = scene.quarters->GetPixel(120, 10);
        EXPECT_EQ(scene.screen->GetPixel(120, 10), pixel::Scale(corner, 128));
        DrawnProgress(scene);
        EXPECT_FALSE(scene.Stage().screenBlank);
        EXPECT_EQ(scene.screen->GetPixel(120, 10), corner);
    }
}

// A script object's update may start a transition, whose construction flushes the released
// objects while the update walk stands on that object.
TEST(Transition, AStartFromInsideAnUpdateKeepsTheWalkOnLiveObjects) {
    test::Journal journal;  // outlives the scene, whose objects write into it to the end
    TransitionScene scene;
    auto probe = [&](const char* name) {
        auto* object = scene.manager.AddObject(std::make_unique<test::ProbeObject>(
            scene.manager, name, &journal, layer_kind::kSceneTop));
        scene.manager.FlushAdditions();
        return object;
    };
    test::ProbeObject* starter = probe("starter");
    test::ProbeObject* doomed = probe("doomed");
    probe("after");
    starter->onUpdate = [&](test::ProbeObject& self) {
        doomed->Release();
        self.Release();
        scene.Start(kFadeIn, 100);
    };
    scene.Frame();
    EXPECT_EQ(journal, (test::Journal{"U:starter", "~doomed", "U:after", "~starter"}));
    EXPECT_TRUE(scene.Running());
}

TEST(Transition, CrossFadesKeepTheCameraWithinTheBackground) {
    struct Case {
        int backgroundW, backgroundH;
        int cameraX, cameraY;
        int limitedX, limitedY;
    };
    const Case cases[] = {
        {320, 240, 100, 50, 100, 50},  // within: untouched
        {320, 240, 200, 150, 160, 120},
        {100, 80, 30, 20, 0, 0},  // narrower than the screen: never below 0
        {100, 80, -10, -5, -10, -5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.backgroundW << " x " << c.backgroundH << " at "
                                        << c.cameraX << ", " << c.cameraY);
        TransitionScene scene;
        auto picture = test::MakePicture(c.backgroundW, c.backgroundH, 0xFF406080);
        test::PictureObject* background = scene.Show(picture);
        scene.Stage().backgroundObject = background;
        scene.effects.MoveCamera({}, c.cameraX, c.cameraY);
        scene.Start(Maker<CScrollCrossFade>(0, 0), 100);
        EXPECT_EQ(scene.effects.CameraX(), c.limitedX);
        EXPECT_EQ(scene.effects.CameraY(), c.limitedY);
    }

    // Fades leave the camera alone.
    TransitionScene scene;
    scene.Stage().backgroundObject = scene.Show(scene.quarters);
    scene.effects.MoveCamera({}, 50, 40);
    scene.Start(kFadeIn, 100);
    EXPECT_EQ(scene.effects.CameraX(), 50);
}

}  // namespace
}  // namespace kovra
