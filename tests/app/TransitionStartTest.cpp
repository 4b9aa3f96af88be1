// The start of a transition: the running one goes, character changes end, the background is
// revealed by the kinds that end on the scene, the colour reaches its target, and the new one
// is held, skippable unless the script forbids skipping.

#include "app/TransitionStart.h"

#include <gtest/gtest.h>

#include "scene/ScreenEffects.h"
#include "scene/StageSupport.h"
#include "script/GameStateRecord.h"
#include "script/calls/CharacterCast.h"

namespace kovra {
namespace {

// A stage scene that is ready for TransitionStart: the effects and the record are reset for 800 ×
// 600, and the cast works on the scene's manager and stands.
struct StartScene : test::StageScene {
    platform::Random random;
    ScreenEffects effects{random};
    GameStateRecord record;
    CharacterCast cast{manager, stands};
    // One entry is added each time the factory below is called, so the vector's order is the order
    // in which transitions were made.
    std::vector<bool> skippable;  // of each transition made
    TransitionStart start{manager.Stage(), cast, effects, record,
                          [this](const TransitionRequest&, bool canSkip) -> CObject* {
                              skippable.push_back(canSkip);
                              return Rectangle(1, 1);
                          }};

    StartScene() {
        record.Reset();
        effects.Reset(800, 600);
    }
    // Fills in only the class and the kind; every other field of the request keeps its default.
    TransitionRequest Request(TransitionClass c, int32_t kind) {
        TransitionRequest r;
        r.transitionClass = c;
        r.kind = kind;
        return r;
    }
};

TEST(TransitionStart, OnlyKindsThatEndOnTheSceneReveal) {
    using enum TransitionClass;
    struct Case {
        TransitionClass c;
        int32_t kind;
        bool reveals;
    };
    // The same class can go either way depending on the kind: Fade 0 and 4 reveal, while Fade 2
    // and 5 do not.
    const Case cases[] = {{Fade, 0, true},        {Fade, 2, false},       {Fade, 4, true},
                          {Fade, 5, false},       {CrossFade, 0, true},   {RuleCrossFade, 0, true},
                          {ScrollCrossFade, 0, true}, {MosaicFade, 1, true}, {ScrollFade, 3, false},
                          {RuleFade, 1, true},    {RuleFade, 2, false},   {WaveFade, 3, false},
                          {TurnFade, 2, true},    {TurnFade, 1, false},   {CurtainFade, 0, true},
                          {CurtainFade, 2, false}};
    // Each case runs on a fresh scene whose screen is marked blank. A revealing kind shows
    // background 0 and clears screenBlank; any other kind leaves both as they were. Every case
    // still installs an active transition.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.c) << " kind " << c.kind);
        StartScene scene;
        CVisual* background = scene.Background(0);
        scene.manager.Stage().screenBlank = true;
        scene.start.StartTransition(scene.Request(c.c, c.kind));
        EXPECT_EQ(background->Revealed(), c.reveals);
        EXPECT_EQ(scene.manager.Stage().screenBlank, !c.reveals);
        EXPECT_TRUE(scene.manager.Stage().activeTransition);
    }
}

TEST(TransitionStart, ReplacesTheRunningOneAndSettlesTheScene) {
    StartScene scene;
    // A shown stand whose row change and darkening both take 30 frames, so both are still running
    // when the transitions start.
    CStand* stand = scene.cast.Show(28, 0, 0, 0, {});
    stand->ChangeRow(1, 30, {});
    scene.effects.DarkenScreen({30, 0}, 0);
    scene.start.StartTransition(scene.Request(TransitionClass::CrossFade, 0));
    CObject* first = scene.manager.Stage().activeTransition.Get();
    // Under a cross-fade the stand's change keeps running, while the darkening is brought straight
    // to its target colour of 0.
    EXPECT_TRUE(stand->IsBusy());  // cross-fades show the change as it runs
    EXPECT_EQ(scene.effects.Parameters().colourR.Value(), 0);

    // With skipping forbidden in the record, the next transition is made with canSkip false.
    scene.record.skipForbidden = 1;
    scene.start.StartTransition(scene.Request(TransitionClass::Fade, 2));
    // Starting the fade deletes the running cross-fade, replaces it, and ends the stand's change.
    EXPECT_TRUE(first->IsDeleted());
    EXPECT_NE(scene.manager.Stage().activeTransition.Get(), first);
    EXPECT_FALSE(stand->IsBusy());
    EXPECT_EQ(scene.skippable, (std::vector<bool>{true, false}));
}

}  // namespace
}  // namespace kovra
