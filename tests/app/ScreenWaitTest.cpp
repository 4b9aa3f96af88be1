// The release of the script's wait on a transition or a screen effect, by wait kind, and the
// extra drawn frame after a camera movement.

#include <gtest/gtest.h>

#include "app/ScreenWait.h"
#include "scene/CObjectManager.h"

namespace kovra {
namespace {

// Under this timing, as the first test checks, each effect is still running after one Advance and
// has finished after the second.
constexpr EffectTiming kTwo{2, 0};

// Holds everything ScreenWaitOver reads; the constructor puts the script into the transition state
// with the given wait kind, and frameDrawn starts true.
struct Waiting {
    platform::Random random;
    ScreenEffects effects{random};
    ScriptContext script;
    SceneStage stage;
    bool frameDrawn = true;

    explicit Waiting(int32_t kind) {
        effects.Reset(800, 600);
        script.scriptState = scriptstate::kTransition;
        script.waitKind = kind;
    }
    // ScreenWaitOver can change both the script state and frameDrawn, as the camera test shows.
    bool Over() { return ScreenWaitOver(script, effects, stage, frameDrawn); }
};

TEST(ScreenWait, EffectKindsReleaseOnceTheirGroupHasFinished) {
    struct Case {
        int32_t kind;
        void (*start)(ScreenEffects&);
    };
    const Case cases[] = {
        {1, [](ScreenEffects& e) { e.DarkenScreen(kTwo, 100); }},
        {2, [](ScreenEffects& e) { e.QuakeScreen(2, 0x80, 10, 4); }},
        {9, [](ScreenEffects& e) { e.BlurScreen(kTwo, 0, 100, 4, 2); }},
        {10, [](ScreenEffects& e) { e.ZoomScreen(kTwo, 512, 512, 400, 300); }},
        {13, [](ScreenEffects& e) { e.Afterimage(kTwo, 3); }},
        {17, [](ScreenEffects& e) { e.SetBorderColour(kTwo, 1, 2, 3); }},
    };
    // Each kind is released when nothing runs, held while its effect runs through the first
    // Advance, and released after the second.
    for (const Case& c : cases) {
        Waiting w(c.kind);
        EXPECT_TRUE(w.Over()) << "nothing runs: kind " << c.kind;
        c.start(w.effects);
        EXPECT_FALSE(w.Over()) << c.kind;
        w.effects.Advance({});
        EXPECT_FALSE(w.Over()) << c.kind;
        w.effects.Advance({});
        EXPECT_TRUE(w.Over()) << c.kind;
    }
    // Kinds outside the table are never released, even though no effect is running.
    for (int32_t never : {18, -1, 1000}) EXPECT_FALSE(Waiting(never).Over()) << never;
}

TEST(ScreenWait, TransitionKindWaitsForTheActiveTransition) {
    Waiting w(0);
    CObjectManager manager(8, 6);
    CObject transition(manager);
    // Kind 0 is held for as long as activeTransition points at an object, and is released once it
    // is null.
    w.stage.activeTransition = &transition;
    EXPECT_FALSE(w.Over());
    w.stage.activeTransition = nullptr;
    EXPECT_TRUE(w.Over());
}

TEST(ScreenWait, TheCameraWaitsForOneMoreDrawnFrame) {
    Waiting w(effect_kind::kCamera);
    w.effects.MoveCamera({1, 0}, 100, 0);
    EXPECT_FALSE(w.Over());
    EXPECT_EQ(w.script.scriptState, scriptstate::kTransition);
    // When the camera stops, the state moves to kFrameDrawn and frameDrawn is cleared, so the wait
    // goes on until a frame has actually been drawn.
    w.effects.Advance({});
    EXPECT_FALSE(w.Over());  // stopped, but not yet shown
    EXPECT_EQ(w.script.scriptState, scriptstate::kFrameDrawn);
    EXPECT_FALSE(w.frameDrawn);
}

}  // namespace
}  // namespace kovra
