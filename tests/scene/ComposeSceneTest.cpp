// Where the draw passes put objects (shake masks, parallax, offsets), which layer kinds each
// pass of ComposeScene draws, what it clears the screen to, and that a steady frame allocates
// nothing.

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <memory>

#include "ActionSupport.h"
#include "PictureObject.h"
#include "ProbeObject.h"
#include "gfx/CSurfaceManager.h"
#include "scene/ScreenEffects.h"
#include "support/CountingAllocator.h"

namespace kovra {
namespace {

using test::Journal;
using test::ProbeObject;

// Drives CObjectManager's draw passes with ProbeObjects that log each draw as "D:name@x,y", so a
// journal shows which objects a pass drew and where. DrawLayers is checked for its position
// arithmetic. ComposeScene is checked for which layer kinds and which shake each mix of
// transition, blank screen, overlays and effects draws, for the colour it clears to, and for
// suspension and the clip between passes. The last tests build large scenes and require that
// frames after a warm-up make no heap allocations.
constexpr int kWidth = 8, kHeight = 6;

// An 8 × 6 manager and target whose ProbeObjects all write to one journal.
struct Scene {
    Journal journal;
    CObjectManager manager{kWidth, kHeight};
    std::unique_ptr<CMemorySurface> target = test::MakeTarget(kWidth, kHeight);

    // The manager takes ownership; the object is drawn only after a FlushAdditions admits it.
    ProbeObject* Add(const std::string& name, int32_t kind) {
        return manager.AddObject(std::make_unique<ProbeObject>(manager, name, &journal, kind));
    }
    /// One object of each layer kind, named after it.
    void AddEveryKind() {
        // Each probe is named after its kind number, so journal entries read as the kinds drawn.
        for (int32_t kind : {1, 2, 4, 8, 16, 32}) Add(std::to_string(kind), kind);
        manager.FlushAdditions();
    }
    Journal Compose(bool overlays, bool effects) {
        journal.clear();
        manager.ComposeScene(*target, 0, 0, overlays, effects);
        // The exchange returns the entries and leaves the fixture's journal empty for the next
        // compose.
        return std::exchange(journal, {});
    }
};

// x comes out as origin + shake − offset − camera × num / den: with everything on, 10 + 3 − 1 −
// 100 × 100 / 100 = −88, and y is 20 + 4 − 2 − 50 = −28.
TEST(DrawLayers, PlacesObjectsByShakeCameraParallaxAndOffset) {
    struct Case {
        const char* what;
        int32_t shakeMask, numX, denX, numY, denY;
        int cameraX, cameraY;
        const char* drawn;
    };
    // Origin (10, 20), shake (3, 4), offset (1, 2) in every row.
    const Case cases[] = {
        {"moves with everything", -1, 100, 100, 100, 100, 100, 50, "D:o@-88,-28"},
        {"shake mask 0 pins it against the shake", 0, 100, 100, 100, 100, 100, 50, "D:o@-91,-32"},
        {"parallax 0/100 does not scroll", -1, 0, 100, 0, 100, 100, 50, "D:o@12,22"},
        {"half parallax truncates toward zero", -1, 50, 100, 50, 100, -7, 7, "D:o@15,19"},
        {"a denominator of 0 ignores the camera", -1, 100, 0, 7, 0, 100, 50, "D:o@12,22"},
        {"the product wraps to 32 bits", -1, 65536, 1, 1, 1, 65536, 0, "D:o@12,22"},
        {"the lowest camera over -1", -1, 1, -1, 1, 1, INT_MIN, 0, "D:o@-2147483636,22"},
    };
    // Half parallax: −7 × 50 / 100 = −3.5 truncates to −3, so x = 12 + 3 = 15. In the wrap row,
    // 65536 × 65536 = 2^32, which is 0 in 32 bits.
    for (const Case& c : cases) {
        Scene s;
        ProbeObject* o = s.Add("o", layer_kind::kScene);
        // A window-kind object lies outside the kScene | kSceneTop mask passed below, so it never
        // shows in the journal.
        s.Add("other kind", layer_kind::kWindow);
        s.manager.FlushAdditions();
        // Mask −1 keeps the (3, 4) shake and mask 0 drops it: −88 − 3 = −91.
        o->SetShakeMask(c.shakeMask);
        // A zero denominator leaves that axis unscrolled at 12,22. With INT_MIN × 1 / −1 the
        // scroll stays INT_MIN, and 12 − INT_MIN wraps to −2147483636.
        o->SetParallax(c.numX, c.denX, c.numY, c.denY);
        // The offset is subtracted: with no scroll, 10 + 3 − 1 = 12 and 20 + 4 − 2 = 22.
        o->SetOffset(1, 2);
        // After the target come the origin (10, 20), the camera and then the shake (3, 4).
        s.manager.DrawLayers(layer_kind::kScene | layer_kind::kSceneTop, *s.target, 10, 20,
                             c.cameraX, c.cameraY, 3, 4);
        EXPECT_EQ(s.journal, Journal{c.drawn}) << c.what;
    }
}

TEST(ComposeScene, PassesDrawTheirLayerKinds) {
    struct Case {
        bool transition, blank, overlays, effects;
        Journal drawn;
    };
    // Scene shake (1, 2), window shake (3, 4); kind-8 overlay objects use the scene shake.
    const Case cases[] = {
        {false, false, false, false, {"D:2@0,0"}},
        // Effects add kind 4 and the scene shake to the main pass, then kind 8 on top.
        {false, false, false, true, {"D:2@1,2", "D:4@1,2", "D:8@1,2"}},
        // Overlays without effects: an unshaken scene, the window shake on kind 16.
        {false, false, true, false, {"D:2@0,0", "D:8@0,0", "D:16@3,4", "D:32@0,0"}},
        {false, false, true, true, {"D:2@1,2", "D:4@1,2", "D:8@1,2", "D:16@3,4", "D:32@0,0"}},
        // A transition replaces kind 2.
        {true, false, false, false, {"D:1@0,0"}},
        {true, false, false, true, {"D:1@1,2", "D:4@1,2", "D:8@1,2"}},
        // A blank screen draws no scene; with effects kind 4 stays.
        {false, true, false, false, {}},
        {false, true, false, true, {"D:4@1,2", "D:8@1,2"}},
    };
    // Each case starts from a fresh scene with one probe per kind from 1 to 32, so the journal
    // names exactly the kinds a pass drew and the shake each got.
    for (const Case& c : cases) {
        Scene s;
        s.AddEveryKind();
        SceneStage& stage = s.manager.Stage();
        stage.shakeX = 1;
        stage.shakeY = 2;
        stage.windowShakeX = 3;
        stage.windowShakeY = 4;
        // The transition object is only referenced by the stage and has no journal, so it logs
        // nothing; any D:1 entries come from the kind-1 probe.
        ProbeObject transition(s.manager, "t", nullptr, layer_kind::kTransition);
        if (c.transition) stage.activeTransition = &transition;
        stage.screenBlank = c.blank;
        EXPECT_EQ(s.Compose(c.overlays, c.effects), c.drawn)
            << "transition " << c.transition << ", blank " << c.blank << ", overlays " << c.overlays
            << ", effects " << c.effects;
    }
}

// With shake mask 0, the overlay object ignores the scene shake (5) and the window object ignores
// the window shake (6), so both draw at 0,0.
TEST(ComposeScene, ShakeMaskPinsOverlayObjects) {
    Scene s;
    ProbeObject* pinned = s.Add("8", layer_kind::kEffectOverlay);
    ProbeObject* window = s.Add("16", layer_kind::kWindow);
    s.manager.FlushAdditions();
    pinned->SetShakeMask(0);
    window->SetShakeMask(0);
    s.manager.Stage().shakeX = 5;
    s.manager.Stage().windowShakeY = 6;
    EXPECT_EQ(s.Compose(true, true), (Journal{"D:8@0,0", "D:16@0,0"}));
}

TEST(ComposeScene, ClearsToOpaqueColours) {
    // kOld stays at (3, 3) only when ComposeScene skips the clear.
    const uint32_t kOld = 0x12345678;
    struct Case {
        const char* what;
        bool effects, blank;
        int backgroundWidth;  // 0: no background object
        int cameraX;
        uint32_t pixel;
    };
    const Case cases[] = {
        {"border colour with effects", true, false, 0, 0, 0xFF102030},
        {"neutral (black) border without effects", false, false, 0, 0, 0xFF000000},
        {"blank colour", false, true, 0, 0, 0xFFA0B0C0},
        {"a screen-sized background under a still camera is not cleared", true, false, kWidth, 0,
         kOld},
        {"a moving camera clears", true, false, kWidth, 1, 0xFF102030},
        {"a smaller background clears", true, false, kWidth - 1, 0, 0xFF102030},
    };
    for (const Case& c : cases) {
        Scene s;
        SceneStage& stage = s.manager.Stage();
        ScreenParameters screen;
        screen.Reset(kWidth, kHeight);
        // The three channels are set so that the border comes out as 0x10, 0x20 and 0x30, the
        // bytes of 0xFF102030; the 0xA0B0C0 blank colour likewise gains an 0xFF alpha when
        // cleared.
        screen.borderR.SetLinear(0, 0x10, 0x10);
        screen.borderG.SetLinear(0, 0x20, 0x20);
        screen.borderB.SetLinear(0, 0x30, 0x30);
        stage.screen = &screen;
        stage.blankColour = 0xA0B0C0;
        stage.screenBlank = c.blank;
        ProbeObject background(s.manager, "bg", nullptr);
        background.SetSize(c.backgroundWidth, kHeight);
        // The background is linked only when it has a width. Only a full-width background under a
        // still camera skips the clear; the moving-camera and narrower rows clear.
        if (c.backgroundWidth > 0) stage.backgroundObject = &background;
        s.target->Clear(kOld);
        s.manager.ComposeScene(*s.target, c.cameraX, 0, false, c.effects);
        // (3, 3) lies inside the 8 × 6 target, so it shows either the cleared colour or kOld.
        EXPECT_EQ(s.target->GetPixel(3, 3), c.pixel) << c.what;
    }
}

// Suspended rendering leaves both the journal and the target untouched. Afterwards, a scene object
// that narrows the clip must not affect the system overlay drawn in a later pass.
TEST(ComposeScene, SuspendedDrawsNothingAndTheClipIsReset) {
    Scene s;
    s.AddEveryKind();
    s.target->Clear(0x12345678);
    s.manager.Stage().renderingSuspended = true;
    EXPECT_TRUE(s.Compose(true, true).empty());
    EXPECT_EQ(s.target->GetPixel(0, 0), 0x12345678u);

    s.manager.Stage().renderingSuspended = false;
    ProbeObject* narrowing = s.Add("n", layer_kind::kScene);
    s.manager.FlushAdditions();
    narrowing->onDraw = [](CSurface& target) { target.SetClip(1, 1, 2, 2); };
    Rect seenByOverlay;
    auto* overlay = s.Add("o", layer_kind::kSystem);
    s.manager.FlushAdditions();
    overlay->onDraw = [&seenByOverlay](CSurface& target) { seenByOverlay = target.ClipRect(); };
    s.Compose(true, false);
    // The overlay pass sees the full 8 × 6 clip again.
    EXPECT_EQ(seenByOverlay, (Rect{0, 0, kWidth, kHeight}));
}

TEST(ObjectManager, CreatesTheWorkSurfacesAroundTheScreen) {
    CMemorySurfaceManager surfaces;
    CObjectManager manager(800, 600);
    ASSERT_TRUE(manager.CreateWorkSurfaces(surfaces));
    // For an 800 × 600 screen the scene surface adds the origin as a margin on both sides: 800 + 2
    // × 272 = 1344 and 600 + 2 × 204 = 1008.
    EXPECT_EQ(manager.SceneSurface()->GetWidth(), 1344);
    EXPECT_EQ(manager.SceneSurface()->GetHeight(), 1008);
    EXPECT_EQ(manager.SceneSurface()->CreationFlags(), 0x10001);
    for (const SurfacePtr& effect : {manager.EffectSurfaceA(), manager.EffectSurfaceB()}) {
        // The effect surfaces are 64 wider and 48 taller than the screen.
        EXPECT_EQ(effect->GetWidth(), 864);
        EXPECT_EQ(effect->GetHeight(), 648);
    }
    EXPECT_EQ(manager.OriginX(), 272);
    EXPECT_EQ(manager.OriginY(), 204);
}

TEST(ComposeScene, SteadyFrameAllocatesNothing) {
    CObjectManager manager(800, 600);
    auto target = test::MakeTarget(800, 600);
    const int32_t kinds[] = {1, 2, 4, 8, 16, 32};
    ProbeObject* last = nullptr;
    // A thousand objects cycle through the six kinds with priorities 4100 to 4110, so the draw
    // list has many ties to sort.
    for (int i = 0; i < 1000; ++i) {
        last = manager.AddObject(
            std::make_unique<ProbeObject>(manager, "", nullptr, kinds[i % 6], 4100 + (i * 7) % 11));
    }
    auto frame = [&] {
        manager.UpdateAll();
        manager.FlushAdditions();
        manager.FlushDeletions();
        manager.ComposeScene(*target, 3, 4, true, true);
    };
    frame();  // the warm-up frame admits the objects and sorts the draw list
    // Counting covers one steady frame and one that re-sorts after a priority change.
    test::CountingAllocations counting;
    frame();
    last->SetPriority(0);  // the next frame re-sorts the draw list
    frame();
    EXPECT_EQ(counting.Count(), 0);
}

TEST(ComposeScene, ActionObjectsAllocateNothingInASteadyFrame) {
    // Moving, turning, blurred, shaking, scaled, waving and pulsing objects, with their queues
    // in use.
    test::ActionScene scene;
    scene.surfaces.recording = false;
    std::vector<CActionObject*> objects;
    // Six rectangles, each given continuous actions below: object 1 both spin and blur, object 5
    // two waves.
    for (int i = 0; i < 6; ++i) objects.push_back(scene.Rectangle(8, 8, i * 10, 5));
    objects[4]->Execute(test::Command(action::kScale, {0, 0, 600, 300}));
    objects[5]->Execute(test::Command(action::kWaveA, {0, 0, 0, 3, 100, 40}));
    objects[5]->Execute(test::Command(action::kWaveJitter, {0, 0, 0, 2, 50}));
    objects[0]->Execute(test::Command(action::kDrift, {0, 0, 256, 128}));
    objects[1]->Execute(test::Command(action::kSpin, {0, 0, 300}));
    objects[1]->Execute(test::Command(action::kBlur, {0, 0, 1, 200, 3, 4}));
    objects[2]->Execute(test::Command(action::kQuake, {0, 0, 0x40, 3, 20}));
    objects[3]->Execute(test::Command(action::kAlphaPulse, {30, 0, 0, 256}));
    // Each frame queues a move and a wait on every object, and ApplyQueueNow takes them in, so the
    // queues are in use in every counted frame.
    const auto frame = [&] {
        for (CActionObject* object : objects) {
            object->Enqueue(test::Command(action::kMove, {2, 0, 30, 30}));
            object->Enqueue(test::Command(action::kWaitIdle));
        }
        scene.Frame();
        // A mask of 0xFF includes every layer kind from 1 to 32, so each object is drawn.
        scene.manager.DrawLayers(0xFF, *scene.target, 0, 0, 0, 0, 0, 0);
        for (CActionObject* object : objects) object->ApplyQueueNow();
    };
    // The warm-up frames grow each queue's storage to its deepest (two commands waiting).
    frame();
    frame();
    test::CountingAllocations counting;
    // Forty counted frames let the drift, the pulse and the quake run on.
    for (int i = 0; i < 40; ++i) frame();
    EXPECT_EQ(counting.Count(), 0);
}

TEST(ComposeScene, SteadyFrameWithEveryScreenEffectAllocatesNothing) {
    test::PictureScene scene;
    platform::Random random;
    ScreenEffects effects(random);
    effects.Reset(scene.kWidth, scene.kHeight);
    // Every stage on at once; the quake, the wave phases and the trail still move each frame.
    const EffectTiming now{0, 0};
    effects.ZoomScreen(now, 300, 300, 300, 200);
    effects.TiltScreen(now, 3000);
    effects.TintScreen(now, 255, 128, 64);
    effects.BlurScreen(now, 1, 128, 6, 2);
    effects.ScreenWaveA(now, 8, 30, 40);
    effects.ScreenWaveD(now, 8, 30, 40);
    effects.ScreenWaveE(now, 3, 30);
    effects.MosaicScreen(now, 2);
    effects.AfterimageDrift(now, 4, 5);
    effects.SetViewport(now, 10, 10, 700, 500);
    effects.QuakeScreen(0, 0x21, 6, 8);
    const auto frame = [&] {
        // Advance moves every effect one step, Publish writes their state into the stage that
        // ComposeScene reads, and the camera comes from the effects.
        effects.Advance({});
        effects.Publish(scene.manager.Stage());
        scene.manager.ComposeScene(*scene.target, effects.CameraX(), effects.CameraY(), true,
                                   true);
    };
    frame();
    frame();  // the trail is valid from the second frame on
    test::CountingAllocations counting;
    // The counted frames still have every effect moving.
    for (int i = 0; i < 3; ++i) frame();
    EXPECT_EQ(counting.Count(), 0);
}

}  // namespace
}  // namespace kovra
