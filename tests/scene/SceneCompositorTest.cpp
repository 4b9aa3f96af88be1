// The compositor's stages on an 800 × 600 test scene: one reference picture per effect, the
// neutral values that must cost nothing and change nothing, and the values that used to
// divide by zero, run off the tables or bleed between colour channels.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "PictureObject.h"
#include "ProbeObject.h"
#include "gfx/SurfaceDraw.h"
#include "scene/ScreenEffects.h"
#include "support/Golden.h"

namespace kovra {
namespace {

using test::PictureScene;

// Every effect is started with this one timing, so the cases differ only in their values.
constexpr EffectTiming kAtOnce{0, 0};
// The work surfaces and targets are filled with this value before a run, so any pixel that
// composition writes, or fails to overwrite, shows.
constexpr uint32_t kMarker = 0x12345678;

struct Composer : PictureScene {
    platform::Random random;
    ScreenEffects effects{random};

    Composer() {
        // The effects must know the screen size before they advance; they are sized to the scene's
        // 800 × 600.
        effects.Reset(kWidth, kHeight);
        // A fixed seed makes the wave jitter repeat from run to run, so wave pictures can match
        // their stored references.
        draw::SeedWaveJitter(1);
    }
    /// `frames` updates of the effects, each followed by a composition; the scene stays
    /// unless `eachFrame` moves it.
    const CMemorySurface& Run(int frames = 1, const std::function<void(int)>& eachFrame = {}) {
        for (int frame = 0; frame < frames; ++frame) {
            // The effects advance first and are then published to the stage. `eachFrame` runs
            // after publishing and before composing, so an object it moves appears in that same
            // frame.
            effects.Advance({});
            effects.Publish(manager.Stage());
            if (eachFrame) eachFrame(frame);
            manager.ComposeScene(*target, effects.CameraX(), effects.CameraY(), true, true);
        }
        return *target;
    }
    void MarkWorkSurfaces() {
        // These three are the surfaces that composition can use besides the target. A path that
        // never needs them must leave all three untouched.
        for (const SurfacePtr& work :
             {manager.SceneSurface(), manager.EffectSurfaceA(), manager.EffectSurfaceB()}) {
            work->Clear(kMarker);
        }
    }
    bool WorkSurfacesUntouched() const {
        for (const SurfacePtr& work :
             {manager.SceneSurface(), manager.EffectSurfaceA(), manager.EffectSurfaceB()}) {
            for (int y = 0; y < work->GetHeight(); ++y) {
                for (int x = 0; x < work->GetWidth(); ++x) {
                    // Stops at the first pixel that differs from the marker.
                    if (work->GetPixel(x, y) != kMarker) return false;
                }
            }
        }
        return true;
    }
};

std::vector<uint32_t> Pixels(const CSurface& surface) {
    std::vector<uint32_t> pixels;
    surface.ReadPixelsToArray(pixels, nullptr);
    return pixels;
}

/// The scene without any screen effect: the plain path's picture.
std::vector<uint32_t> PlainPicture() {
    Composer plain;
    // The effects are never advanced or published here, so the stage carries none of them. This is
    // the reference picture for every neutral case.
    plain.manager.ComposeScene(*plain.target, 0, 0, true, true);
    return Pixels(*plain.target);
}

struct GoldenCase {
    const char* name;
    std::function<void(ScreenEffects&)> start;
    // Most references are taken after one frame; only the quake case asks for more.
    int frames = 1;
};

TEST(SceneCompositor, EachEffectMatchesItsReference) {
    const GoldenCase cases[] = {
        {"zoom-centre", [](ScreenEffects& e) { e.ZoomScreen(kAtOnce, 512, 512, 400, 300); }},
        {"zoom-left", [](ScreenEffects& e) { e.ZoomScreen(kAtOnce, 512, 512, 0, 300); }},
        {"tilt-z", [](ScreenEffects& e) { e.TiltScreen(kAtOnce, 4096); }},
        {"tilt-3d", [](ScreenEffects& e) { e.TiltScreen3D(kAtOnce, 8192, 4096); }},
        {"colour-1-darken", [](ScreenEffects& e) { e.DarkenScreen(kAtOnce, 96); }},
        {"colour-2-brighten", [](ScreenEffects& e) { e.BrightenScreen(kAtOnce, 128); }},
        {"colour-9-tint", [](ScreenEffects& e) { e.TintScreen(kAtOnce, 255, 160, 64); }},
        {"colour-10-screen", [](ScreenEffects& e) { e.ScreenColour(kAtOnce, 0, 64, 160); }},
        {"blur-0", [](ScreenEffects& e) { e.BlurScreen(kAtOnce, 0, 160, 12, 3); }},
        {"blur-1", [](ScreenEffects& e) { e.BlurScreen(kAtOnce, 1, 160, 12, 3); }},
        {"blur-2", [](ScreenEffects& e) { e.BlurScreen(kAtOnce, 2, 160, 12, 3); }},
        {"blur-3", [](ScreenEffects& e) { e.BlurScreen(kAtOnce, 3, 160, 12, 3); }},
        {"blur-4", [](ScreenEffects& e) { e.BlurScreen(kAtOnce, 4, 160, 12, 3); }},
        {"wave-horizontal",
         [](ScreenEffects& e) {
             e.ScreenWaveA(kAtOnce, 16, 40, 0);
             e.ScreenWaveB(kAtOnce, 6, 25, 0);
             e.ScreenWaveE(kAtOnce, 5, 20);
         }},
        {"wave-vertical",
         [](ScreenEffects& e) {
             e.ScreenWaveC(kAtOnce, 6, 25, 0);
             e.ScreenWaveD(kAtOnce, 16, 40, 0);
             e.ScreenWaveF(kAtOnce, 5, 20);
         }},
        {"mosaic-1", [](ScreenEffects& e) { e.MosaicScreen(kAtOnce, 1); }},
        {"mosaic-7", [](ScreenEffects& e) { e.MosaicScreen(kAtOnce, 7); }},
        {"viewport-border",
         [](ScreenEffects& e) {
             e.SetViewport(kAtOnce, 100, 50, 600, 400);
             e.SetBorderColour(kAtOnce, 0, 96, 160);
         }},
        // Five frames into a horizontal quake of amplitude 20: the scene and the green badge
        // move, the pinned badge does not; the window bar moves with the window shake.
        {"quake-pinned-overlay", [](ScreenEffects& e) { e.QuakeScreen(0, 0x80, 20, 10); }, 5},
    };
    for (const GoldenCase& c : cases) {
        // A new scene for each case, so no effect state or afterimage carries over from the case
        // before.
        Composer s;
        c.start(s.effects);
        test::ExpectGolden(s.Run(c.frames), std::string("compose/") + c.name);
    }
}

// A character running right at 24 pixels a frame behind a trail 4 frames long.
TEST(SceneCompositor, AfterimageTrailsBuildUpFromTheFirstFrame) {
    auto run = [](int frames, const std::function<void(ScreenEffects&)>& start) {
        Composer s;
        start(s.effects);
        // The character stands at 80 + 24 × frame: 80 in frame 0 and 248 in frame 7. This is the
        // same path each time it is run, so the trails can be compared.
        s.Run(frames, [&s](int frame) { s.character->SetX(80 + 24 * frame); });
        // After any run, even a single frame, the compositor must report a valid afterimage.
        EXPECT_TRUE(s.manager.Compositor().AfterimageValid());
        return Pixels(*s.target);
    };
    // The first frame shows no trail yet: the plain picture of the scene as it stands.
    Composer plain;
    // Frame 0 of `run` also puts the character at 80, so a one-frame trail must equal this plain
    // picture.
    plain.character->SetX(80);
    plain.manager.ComposeScene(*plain.target, 0, 0, true, true);
    EXPECT_EQ(run(1, [](ScreenEffects& e) { e.Afterimage(kAtOnce, 4); }), Pixels(*plain.target));

    auto expectGolden = [](const std::vector<uint32_t>& pixels, const std::string& name) {
        // This overload takes raw pixels and a size, because `run` returns a vector rather than a
        // surface.
        test::ExpectGolden(pixels.data(), PictureScene::kWidth, PictureScene::kHeight,
                           "compose/" + name);
    };
    expectGolden(run(8, [](ScreenEffects& e) { e.Afterimage(kAtOnce, 4); }), "afterimage-8");
    // Growing and drifting trails; the drifting one after a wave stage, so the current
    // picture lies in a work surface while the trail is moved through the other.
    expectGolden(run(8, [](ScreenEffects& e) { e.AfterimageZoom(kAtOnce, 4, 0, 6); }),
                 "afterimage-zoom-8");
    expectGolden(run(8,
                     [](ScreenEffects& e) {
                         e.AfterimageDrift(kAtOnce, 4, 12);
                         e.ScreenWaveA(kAtOnce, 4, 30, 0);
                     }),
                 "afterimage-drift-after-wave-8");
}

TEST(SceneCompositor, TurningTrailsOffAndOnRestartsThem) {
    Composer s;
    s.effects.Afterimage(kAtOnce, 4);
    // Frames 0 to 2 leave the character at 128 with a trail behind it.
    s.Run(3, [&s](int frame) { s.character->SetX(80 + 24 * frame); });
    s.effects.Afterimage(kAtOnce, 0);
    // One frame with the trail length at 0 must drop the stored afterimage.
    s.Run(1);
    EXPECT_FALSE(s.manager.Compositor().AfterimageValid());
    s.effects.Afterimage(kAtOnce, 4);
    // Without `eachFrame` the character stays at 128. The restarted trail's first frame must then
    // show no remains of the earlier trail.
    s.Run(1);
    Composer plain;
    // 80 + 24 × 2 = 128, the last position set before the trails were turned off.
    plain.character->SetX(80 + 24 * 2);
    plain.manager.ComposeScene(*plain.target, 0, 0, true, true);
    EXPECT_EQ(Pixels(*s.target), Pixels(*plain.target));
}

TEST(SceneCompositor, NeutralValuesGiveThePlainPictureWithoutWorkSurfaces) {
    const std::vector<uint32_t> plain = PlainPicture();
    const GoldenCase cases[] = {
        {"reset values", [](ScreenEffects&) {}},
        {"tint with white", [](ScreenEffects& e) { e.TintScreen(kAtOnce, 255, 255, 255); }},
        {"tint operands above 255 count as 255",
         [](ScreenEffects& e) { e.TintScreen(kAtOnce, 300, 256, 1000); }},
        {"screen with black", [](ScreenEffects& e) { e.ScreenColour(kAtOnce, 0, 0, 0); }},
        {"screen operands below 0 count as 0",
         [](ScreenEffects& e) { e.ScreenColour(kAtOnce, -5, -256, 0); }},
        {"darken by 256", [](ScreenEffects& e) { e.DarkenScreen(kAtOnce, 256); }},
        {"brighten by 0", [](ScreenEffects& e) { e.BrightenScreen(kAtOnce, 0); }},
        {"blur type 5", [](ScreenEffects& e) { e.BlurScreen(kAtOnce, 5, 160, 12, 3); }},
        {"blur type -1", [](ScreenEffects& e) { e.BlurScreen(kAtOnce, -1, 160, 12, 3); }},
        {"blur without opacity", [](ScreenEffects& e) { e.BlurScreen(kAtOnce, 0, 0, 12, 3); }},
        {"mosaic 0", [](ScreenEffects& e) { e.MosaicScreen(kAtOnce, 0); }},
        {"trails of length 1", [](ScreenEffects& e) { e.Afterimage(kAtOnce, 1); }},
        {"an empty viewport", [](ScreenEffects& e) { e.SetViewport(kAtOnce, 100, 100, 100, 300); }},
        {"a border colour without a viewport",
         [](ScreenEffects& e) { e.SetBorderColour(kAtOnce, 255, 0, 0); }},
        {"waves without amplitude", [](ScreenEffects& e) { e.ScreenWaveA(kAtOnce, 0, 40, 99); }},
    };
    for (const GoldenCase& c : cases) {
        Composer s;
        c.start(s.effects);
        // The marking comes after the effect has started and before the only frame, so any use of
        // a work surface during that frame shows.
        s.MarkWorkSurfaces();
        s.Run();
        // The neutral values must give exactly the plain picture and must not touch any work
        // surface.
        EXPECT_EQ(Pixels(*s.target), plain) << c.name;
        EXPECT_TRUE(s.WorkSurfacesUntouched()) << c.name;
    }
}

TEST(SceneCompositor, WithoutOverlaysAndEffectsOnlyTheMainLayersAppear) {
    Composer s;
    // Every stage is switched on at once, so that if the two false flags let any of them through,
    // the check below shows it.
    s.effects.ZoomScreen(kAtOnce, 512, 512, 400, 300);
    s.effects.TintScreen(kAtOnce, 255, 0, 0);
    s.effects.ScreenWaveA(kAtOnce, 16, 40, 0);
    s.effects.QuakeScreen(0, 0x80, 20, 10);
    s.effects.SetViewport(kAtOnce, 100, 50, 600, 400);
    s.effects.SetBorderColour(kAtOnce, 0, 96, 160);
    s.effects.MoveCamera(kAtOnce, 0, 0);
    for (int i = 0; i < 5; ++i) s.effects.Advance({});
    s.effects.Publish(s.manager.Stage());
    // After five advances the quake must have moved the stage. Without this the comparison could
    // pass with no shake at all.
    ASSERT_NE(s.manager.Stage().shakeX, 0);
    s.MarkWorkSurfaces();
    // Passing false for both flags must not touch the work surfaces, even with the effects
    // published.
    s.manager.ComposeScene(*s.target, 0, 0, false, false);
    EXPECT_TRUE(s.WorkSurfacesUntouched());

    Composer bare;
    // These three objects are the kind-8 and kind-16 objects. Releasing them leaves only the
    // scene's objects.
    bare.badge->Release();
    bare.pinnedBadge->Release();
    bare.window->Release();
    // A whole frame carries out the releases before composing.
    test::RunFrame(bare.manager);
    bare.manager.ComposeScene(*bare.target, 0, 0, true, true);
    EXPECT_EQ(Pixels(*s.target), Pixels(*bare.target));
}

TEST(SceneCompositor, ZoomBelowOnePerCentCountsAsTheSmallestZoom) {
    std::vector<uint32_t> smallest;
    // Each of these is at or below the smallest zoom, down to `INT32_MIN`, and each must give the
    // same picture as zoom 1.
    for (int32_t zoom : {1, 0, -256, INT32_MIN}) {
        Composer s;
        s.effects.ZoomScreen(kAtOnce, zoom, zoom, 400, 300);
        s.effects.SetBorderColour(kAtOnce, 0, 96, 160);
        // The marker shows any pixel of the earlier target contents that the zoomed picture fails
        // to cover.
        s.target->Clear(kMarker);
        const std::vector<uint32_t> pixels = Pixels(s.Run());
        if (smallest.empty()) smallest = pixels;
        EXPECT_EQ(pixels, smallest) << "zoom " << zoom;
        // Nothing of the last frame stays: the whole screen shows the border.
        EXPECT_EQ(s.target->GetPixel(10, 10), 0xFF0060A0u);
    }
}

TEST(SceneCompositor, BlurCopiesAbove64CountAs64) {
    Composer many, most;
    many.effects.BlurScreen(kAtOnce, 3, 160, 40, 1000000);
    most.effects.BlurScreen(kAtOnce, 3, 160, 40, 64);
    // Asking for a million copies must give exactly the picture of 64 copies.
    EXPECT_EQ(Pixels(many.Run()), Pixels(most.Run()));
}

TEST(SceneCompositor, AMosaicBlockWiderThanTheScreenLeavesOnePixel) {
    // 800 is already the screen width, and `INT32_MAX` tests that computing the block size does
    // not overflow.
    for (int32_t factor : {800, 5000, INT32_MAX}) {
        Composer s;
        s.effects.MosaicScreen(kAtOnce, factor);
        s.target->Clear(kMarker);
        s.effects.Advance({});
        s.effects.Publish(s.manager.Stage());
        // Here the first flag is false and the second true.
        s.manager.ComposeScene(*s.target, 0, 0, false, true);
        // One colour everywhere outside the kind-8 badges, none of the last frame.
        const uint32_t corner = s.target->GetPixel(0, 599);
        // The three sample points lie in different quarters of the background and away from the
        // badges. Finding one colour at all three shows that a single block covers the screen.
        EXPECT_NE(corner, kMarker) << factor;
        EXPECT_EQ(s.target->GetPixel(799, 300), corner) << factor;
        EXPECT_EQ(s.target->GetPixel(400, 0), corner) << factor;
    }
}

TEST(SceneCompositor, DriftAnglesWrapOntoOneTurn) {
    std::vector<uint32_t> reference;
    // One turn is 65536 units, so each angle is 16384 plus a whole number of turns. 16384 + 65536
    // × 30000 = 1,966,096,384, which still fits in 32 bits.
    for (int32_t angle : {16384, 16384 + 65536, 16384 - 65536, 16384 + 65536 * 30000}) {
        Composer s;
        s.effects.AfterimageDrift(kAtOnce, 2, 10);
        // This is set after `AfterimageDrift`, so it replaces the angle that the call stored.
        s.effects.Parameters().afterimageDriftAngle = angle;
        const std::vector<uint32_t> pixels =
            Pixels(s.Run(3, [&s](int frame) { s.character->SetX(80 + 24 * frame); }));
        if (reference.empty()) reference = pixels;
        EXPECT_EQ(pixels, reference) << "angle " << angle;
    }
}

TEST(SceneCompositor, BorderComponentsAreClampedBeforePacking) {
    Composer s;
    s.effects.SetViewport(kAtOnce, 100, 50, 600, 400);
    // The components clamp to 0, 255 and 255. This gives 0xFF00FFFF, with no bits of 0x180 or 300
    // reaching the next channel.
    s.effects.SetBorderColour(kAtOnce, -5, 300, 0x180);
    s.Run();
    // (10, 300) lies left of the viewport, which starts at x 100, so it shows the border.
    EXPECT_EQ(s.target->GetPixel(10, 300), 0xFF00FFFFu);
}

TEST(SceneCompositor, AnyParametersGiveAPicture) {
    // Extreme values of every stage together: a picture or nothing, never a crash.
    Composer s;
    ScreenParameters& p = s.effects.Parameters();
    // A tween from v to v holds the same value whatever its progress.
    auto hold = [](Tween& t, int32_t v) { t.SetLinear(0, v, v); };
    for (int32_t v : {INT32_MIN, -1, INT32_MAX}) {
        for (Tween* t : {&p.zoomX,          &p.zoomY,           &p.zoomCentreX,
                         &p.zoomCentreY,    &p.tiltZ,           &p.afterimageOpacity,
                         &p.afterimageZoom, &p.afterimageDrift, &p.waveAmpX,
                         &p.waveAmpY,       &p.waveJitter,      &p.waveJitterChance,
                         &p.vwaveAmpX,      &p.vwaveJitter,     &p.blurOpacity,
                         &p.blurDistance,   &p.blurCopies,      &p.mosaic,
                         &p.viewLeft,       &p.viewRight,       &p.colourR}) {
            hold(*t, v);
        }
        p.colourMode = colour_mode::kBrighten;
        p.afterimageDriftAngle = v;
        p.wavePhaseX = p.waveSpeedX = v;
        // The stage is pointed straight at the parameters, without `Advance` or `Publish`, so the
        // held extreme values reach the compositor as they stand.
        s.manager.Stage().screen = &p;
        s.manager.ComposeScene(*s.target, v, v, true, true);
        // The second composition runs after the first one has filled the compositor's surfaces,
        // which may be the afterimage, with these same values.
        s.manager.ComposeScene(*s.target, v, v, true, true);
    }
}

}  // namespace
}  // namespace kovra
