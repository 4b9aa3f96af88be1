// The screen-effect step: which groups a click completes while the script waits on which kind,
// skipping, the quake's shakes as the scene and the windows receive them, the wave phases, and
// what the starting calls animate from.

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

#include "scene/SceneStage.h"
#include "scene/ScreenEffects.h"

namespace kovra {
namespace {

constexpr EffectTiming kTenFrames{10, 0};

struct Effects {
    platform::Random random;
    ScreenEffects effects{random};
    Effects() { effects.Reset(800, 600); }
    void Step(bool skipping = false, int32_t waitKind = effect_kind::kNone, bool click = false) {
        effects.Advance({skipping, waitKind, click});
    }
};

// One starting call per group with its wait kind (the colour group: the kind its calls wait
// with, which no click shortens).
struct Starter {
    const char* name;
    int32_t kind;
    std::function<void(ScreenEffects&)> start;
};

std::vector<Starter> Starters() {
    return {
        {"quake", effect_kind::kQuake, [](ScreenEffects& e) { e.QuakeScreen(10, 0x80, 8, 4); }},
        {"wave A", 3, [](ScreenEffects& e) { e.ScreenWaveA(kTenFrames, 8, 2, 5); }},
        {"wave B", 4, [](ScreenEffects& e) { e.ScreenWaveB(kTenFrames, 8, 2, 5); }},
        {"wave C", 5, [](ScreenEffects& e) { e.ScreenWaveC(kTenFrames, 8, 2, 5); }},
        {"wave D", 6, [](ScreenEffects& e) { e.ScreenWaveD(kTenFrames, 8, 2, 5); }},
        {"wave E", 7, [](ScreenEffects& e) { e.ScreenWaveE(kTenFrames, 8, 50); }},
        {"wave F", 8, [](ScreenEffects& e) { e.ScreenWaveF(kTenFrames, 8, 50); }},
        {"blur", effect_kind::kBlur,
         [](ScreenEffects& e) { e.BlurScreen(kTenFrames, 0, 128, 4, 2); }},
        {"zoom", effect_kind::kZoom,
         [](ScreenEffects& e) { e.ZoomScreen(kTenFrames, 512, 512, 0, 0); }},
        {"tilt", effect_kind::kTilt, [](ScreenEffects& e) { e.TiltScreen(kTenFrames, 4096); }},
        {"tilt 3D", effect_kind::kTilt3D,
         [](ScreenEffects& e) { e.TiltScreen3D(kTenFrames, 4096, 0); }},
        {"afterimage", effect_kind::kAfterimage,
         [](ScreenEffects& e) { e.Afterimage(kTenFrames, 4); }},
        {"camera", effect_kind::kCamera,
         [](ScreenEffects& e) { e.MoveCamera(kTenFrames, 100, 0); }},
        {"colour", effect_kind::kColour, [](ScreenEffects& e) { e.DarkenScreen(kTenFrames, 128); }},
        {"mosaic", effect_kind::kMosaic, [](ScreenEffects& e) { e.MosaicScreen(kTenFrames, 7); }},
        {"viewport", effect_kind::kViewport,
         [](ScreenEffects& e) { e.SetViewport(kTenFrames, 10, 10, 700, 500); }},
        {"border", effect_kind::kBorder,
         [](ScreenEffects& e) { e.SetBorderColour(kTenFrames, 255, 0, 0); }},
    };
}

TEST(ScreenEffects, AClickCompletesOnlyTheGroupTheScriptWaitsOn) {
    for (const Starter& group : Starters()) {
        for (int32_t waitKind = 1; waitKind <= 17; ++waitKind) {
            Effects e;
            group.start(e.effects);
            e.Step(false, waitKind, true);
            // The colour group has no kind of its own: clicks never shorten it.
            const bool completed = waitKind == group.kind && group.kind != effect_kind::kColour;
            EXPECT_EQ(e.effects.IsRunning(group.kind), !completed)
                << group.name << " while the script waits on kind " << waitKind;
        }
        // Waiting on the group's own kind without a click: one step, still running.
        Effects e;
        group.start(e.effects);
        e.Step(false, group.kind, false);
        EXPECT_TRUE(e.effects.IsRunning(group.kind)) << group.name;
        // Skipping completes every group, the colour one too.
        e.Step(true);
        EXPECT_FALSE(e.effects.IsRunning(group.kind)) << group.name;
    }
}

TEST(ScreenEffects, GroupsRunTheirFramesAlongTheChosenCurve) {
    Effects e;
    e.effects.ZoomScreen({4, 0}, 512, 256, 400, 300);
    const int32_t linear[] = {320, 384, 448, 512};
    for (int32_t expected : linear) {
        EXPECT_TRUE(e.effects.IsRunning(effect_kind::kZoom));
        e.Step();
        EXPECT_EQ(e.effects.Parameters().zoomX.Value(), expected);
    }
    EXPECT_FALSE(e.effects.IsRunning(effect_kind::kZoom));

    // The curve comes from the script time's high word; a group starts where it stands.
    struct Case {
        uint32_t curve;
        int32_t tweenCurve;
    };
    for (const Case& c : {Case{0x10000, tween_curve::kEaseIn}, Case{0x20000, tween_curve::kEaseOut},
                          Case{0x30000, tween_curve::kLinear}}) {
        e.effects.ZoomScreen({4, c.curve}, 256, 256, 400, 300);
        EXPECT_EQ(e.effects.Parameters().zoomX.curve, c.tweenCurve);
        EXPECT_EQ(e.effects.Parameters().zoomX.Value(), 512);
        e.effects.ZoomScreen({0, 0}, 512, 256, 400, 300);
    }
}

TEST(ScreenEffects, ColourCallsRestartFromNeutralOnAModeChange) {
    Effects e;
    const ScreenParameters& p = e.effects.Parameters();
    e.effects.TintScreen(kTenFrames, 0, 128, 255);
    EXPECT_EQ(p.colourMode, colour_mode::kTint);
    EXPECT_EQ(p.colourR.Value(), 255);  // from white, the tint that changes nothing
    e.Step();
    EXPECT_EQ(p.colourR.Value(), 255 - 25);
    // The same mode continues from where it stands.
    e.effects.TintScreen(kTenFrames, 255, 255, 255);
    EXPECT_EQ(p.colourR.Value(), 230);
    // Darkening starts from 256, brightening and the screen blend from 0.
    e.effects.DarkenScreen(kTenFrames, 0);
    EXPECT_EQ(p.colourR.Value(), 256);
    EXPECT_EQ(p.colourG.Value(), 0);
    e.effects.BrightenScreen(kTenFrames, 100);
    EXPECT_EQ(p.colourR.Value(), 0);
    e.effects.ScreenColour(kTenFrames, 9, 9, 9);
    EXPECT_EQ(p.colourMode, colour_mode::kScreen);
    EXPECT_EQ(p.colourB.Value(), 0);
}

TEST(ScreenEffects, StartingValues) {
    Effects e;
    const ScreenParameters& p = e.effects.Parameters();
    e.effects.Afterimage({0, 0}, 4);
    EXPECT_EQ(p.afterimageOpacity.Value(), 64);
    e.effects.AfterimageZoom({0, 0}, 0, 70000, 3);
    EXPECT_EQ(p.afterimageOpacity.Value(), 256);  // no trail for a length of 0
    EXPECT_EQ(p.afterimageDriftAngle, 70000);
    EXPECT_EQ(p.afterimageZoom.Value(), 3);
    e.effects.AfterimageDrift({0, 0}, 2, 5);
    EXPECT_EQ(p.afterimageDriftAngle, 0);
    EXPECT_EQ(p.afterimageZoom.Value(), 0);
    EXPECT_EQ(p.afterimageDrift.Value(), 5);

    e.effects.BlurScreen({0, 0}, 3, 128, 4, 0);
    EXPECT_EQ(p.blurType, 3);
    EXPECT_EQ(p.blurCopies.Value(), 1);  // at least one copy

    // The row step is set at once, amplitude and phase speed animate.
    e.effects.ScreenWaveB(kTenFrames, 20, 7, 30);
    EXPECT_EQ(p.waveSpeedY, 7);
    EXPECT_EQ(p.waveAmpY.end, 20);
    EXPECT_EQ(e.effects.WavePhaseSpeed(1).end, 30);

    // While skipping, tilts and the camera land at once.
    e.Step(true);
    e.effects.TiltScreen(kTenFrames, 100);
    e.effects.TiltScreen3D(kTenFrames, 200, 300);
    e.effects.MoveCamera(kTenFrames, -40, 50);
    EXPECT_EQ(p.tiltZ.Value(), 100);
    EXPECT_EQ(p.tiltY.Value(), 200);
    EXPECT_EQ(p.tiltX.Value(), 300);
    EXPECT_EQ(e.effects.CameraX(), -40);
    EXPECT_EQ(e.effects.CameraY(), 50);
    e.Step(false);
    e.effects.MoveCamera(kTenFrames, 60, 50);
    EXPECT_EQ(e.effects.CameraX(), -40);
}

TEST(ScreenEffects, QuakeShakesTheTargetsItNames) {
    struct Case {
        const char* what;
        uint32_t flags;
        int32_t amplitude;
        bool scene, windows;
    };
    const Case cases[] = {
        {"neither target named: both shake", 0x80, 10, true, true},
        {"the scene only", 0x180, 10, true, false},
        {"the windows only", 0x280, 10, false, true},
        {"amplitude 0", 0x380, 0, false, false},
    };
    for (const Case& c : cases) {
        Effects e;
        e.effects.QuakeScreen(0, c.flags, c.amplitude, 10);
        // The first swing starts from the centre, half a period from the edge: frame 1 at 0,
        // frame 5 one frame short of the left edge (−242/256 of the amplitude).
        e.Step();
        EXPECT_EQ(e.effects.SceneShake(), ShakeOffset{}) << c.what;
        for (int i = 0; i < 4; ++i) e.Step();
        EXPECT_EQ(e.effects.SceneShake(), (c.scene ? ShakeOffset{-9, 0} : ShakeOffset{})) << c.what;
        EXPECT_EQ(e.effects.WindowShake(), (c.windows ? ShakeOffset{-9, 0} : ShakeOffset{}))
            << c.what;
        SceneStage stage;
        e.effects.Publish(stage);
        EXPECT_EQ(stage.screen, &e.effects.Parameters());
        EXPECT_EQ((ShakeOffset{stage.shakeX, stage.shakeY}), e.effects.SceneShake());
        EXPECT_EQ((ShakeOffset{stage.windowShakeX, stage.windowShakeY}), e.effects.WindowShake());
    }
    // Never started, nothing shakes.
    Effects idle;
    idle.Step();
    EXPECT_EQ(idle.effects.SceneShake(), ShakeOffset{});
}

TEST(ScreenEffects, QuakeCirclesOncePerPeriodAndMirrors) {
    Effects right, mirrored;
    right.effects.QuakeScreen(0, 0x40, 100, 60);
    mirrored.effects.QuakeScreen(0, 0x20, 100, 60);
    ShakeOffset firstRight;
    for (int frame = 1; frame <= 120; ++frame) {
        right.Step();
        mirrored.Step();
        const ShakeOffset a = right.effects.SceneShake(), b = mirrored.effects.SceneShake();
        EXPECT_EQ(b.x, -a.x) << "frame " << frame;
        EXPECT_EQ(b.y, a.y) << "frame " << frame;
        // On the circle: the radius stays the amplitude, less the two truncations.
        const int r2 = a.x * a.x + a.y * a.y;
        EXPECT_GE(r2, 98 * 98) << "frame " << frame;
        EXPECT_LE(r2, 100 * 100) << "frame " << frame;
        if (frame == 1) firstRight = a;
        if (frame == 61) {
            EXPECT_EQ(a, firstRight) << "one turn every 60 frames";
        }
        // A quarter of the period on, the shake is a quarter of a turn further.
        if (frame == 16) {
            EXPECT_LE(std::abs(a.x), 2);
        }
    }
}

TEST(ScreenEffects, DecayingQuakeEndsWhileSkippingAndASteadyOneGoesOn) {
    Effects skipped;
    skipped.effects.QuakeScreen(30, 0x80, 10, 4);
    EXPECT_TRUE(skipped.effects.IsRunning(effect_kind::kQuake));
    skipped.Step(true);
    EXPECT_FALSE(skipped.effects.IsRunning(effect_kind::kQuake));
    EXPECT_EQ(skipped.effects.SceneShake(), ShakeOffset{});

    Effects steady;
    steady.effects.QuakeScreen(0, 0x80, 10, 4);
    EXPECT_FALSE(steady.effects.IsRunning(effect_kind::kQuake));  // nothing to wait for
    int moving = 0;
    for (int i = 0; i < 600; ++i) {
        steady.Step(i % 2 == 0);
        if (steady.effects.SceneShake() != ShakeOffset{}) ++moving;
    }
    EXPECT_GT(moving, 300);
    steady.effects.QuakeScreen(0, 0x80, 0, 4);
    steady.Step();
    EXPECT_EQ(steady.effects.SceneShake(), ShakeOffset{});
}

TEST(ScreenEffects, WavePhasesStayWithinOneTurnBothWays) {
    Effects e;
    const ScreenParameters& p = e.effects.Parameters();
    e.effects.ScreenWaveA({0, 0}, 10, 1, 100);    // +6,400 a frame
    e.effects.ScreenWaveD({0, 0}, 10, 1, -1000);  // −64,000 a frame
    int64_t expectedA = 0, expectedD = 0;
    // Nine minutes at −1,000 would have run a falling phase past the 32-bit range.
    for (int frame = 0; frame < 60 * 60 * 10; ++frame) {
        e.Step();
        expectedA = (expectedA + 6400) % 65536;
        expectedD = ((expectedD - 64000) % 65536 + 65536) % 65536;
        ASSERT_EQ(p.wavePhaseX, expectedA) << "frame " << frame;
        ASSERT_EQ(p.vwavePhaseY, expectedD) << "frame " << frame;
    }
    EXPECT_EQ(p.wavePhaseY, 0);  // channel B has no speed
}

}  // namespace
}  // namespace kovra
