// Action objects: each command's channel frame by frame, the queue and its waits, skipping,
// trails, animations, text and the constructors' checks.

#include <gtest/gtest.h>

#include <climits>

#include "ActionSupport.h"
#include "gfx/FntFile.h"
#include "platform/Log.h"
#include "scene/AnimeFile.h"

namespace kovra {
namespace {

using enum ActionChannel;
using test::ActionScene;
using test::Command;

/// What `read` gives after each of `frames` frames.
template <class Read>
std::vector<int64_t> RunFrames(ActionScene& scene, int frames, Read read) {
    std::vector<int64_t> seen;
    for (int i = 0; i < frames; ++i) {
        // Reads after each frame, so the first value already includes one update and a list of n
        // values runs n frames.
        scene.Frame();
        seen.push_back(read());
    }
    return seen;
}

TEST(ActionObject, ChannelsFrameByFrame) {
    struct Case {
        const char* what;
        std::vector<ActionCommand> commands;
        ActionChannel channel;
        int index;
        std::vector<int64_t> values;  // after each update
    };
    const int32_t kIn = action::kCurveEaseIn, kOut = action::kCurveEaseOut;
    // Positions count 1/256 pixel, so a move to x 100 ends at 25600 and a linear one over 4 frames
    // adds 6400 each frame. Scale counts 256 as 1. A heading of 0x10000 is one turn, with 0x4000
    // pointing down and 0x8000 left.
    const Case cases[] = {
        // Ease curves over 4 frames run 1, 3, 6, 10 (in) and 4, 7, 9, 10 (out) of 10 steps.
        {"move linear",
         {Command(action::kMove, {4, 0, 100, 0})},
         Position,
         0,
         {6400, 12800, 19200, 25600, 25600}},
        {"move ease in",
         {Command(action::kMove, {4, kIn, 100, 0})},
         Position,
         0,
         {2560, 7680, 15360, 25600}},
        {"move ease out",
         {Command(action::kMove, {4, kOut, 100, 0})},
         Position,
         0,
         {10240, 17920, 23040, 25600}},
        {"move y keeps 24 bits and wraps in 32",
         {Command(action::kMove, {1, 0, 0, -10})},
         Position,
         1,
         {-2560}},
        {"drift 256 is one pixel a frame",
         {Command(action::kDrift, {0, 0, 256, 0})},
         Position,
         0,
         {256, 512, 768, 1024}},
        {"drift speeding up",
         {Command(action::kDrift, {2, 0, 512, 0})},
         Position,
         0,
         {256, 768, 1280}},
        {"polar right", {Command(action::kPolar, {0, 0, 256, 0})}, Position, 0, {256, 512}},
        {"polar left", {Command(action::kPolar, {0, 0, 256, 0x8000})}, Position, 0, {-256, -512}},
        {"polar down", {Command(action::kPolar, {0, 0, 256, 0x4000})}, Position, 1, {256, 512}},
        {"polar heading past a turn",
         {Command(action::kPolar, {0, 0, 256, 0x14000})},
         Position,
         1,
         {256, 512}},
        {"polar negative heading",
         {Command(action::kPolar, {0, 0, 256, -0x4000})},
         Position,
         1,
         {-256, -512}},
        {"scale x", {Command(action::kScale, {2, 0, 512, 128})}, Scale, 0, {384, 512, 512}},
        {"scale y", {Command(action::kScale, {2, 0, 512, 128})}, Scale, 1, {192, 128}},
        {"spin at once", {Command(action::kSpin, {0, 0, 100})}, RotateZ, 0, {100, 200, 300}},
        {"spin speeding up", {Command(action::kSpin, {2, 0, 100})}, RotateZ, 0, {50, 150, 250}},
        {"rotate", {Command(action::kRotate, {2, 0, 1000})}, RotateZ, 0, {500, 1000, 1000}},
        {"spin xy", {Command(action::kSpinXY, {0, 0, 10, -20})}, RotateXY, 1, {-20, -40}},
        {"queued moves run one after the other",
         {Command(action::kMove, {2, 0, 100, 0}), Command(action::kMove, {2, 0, 0, 0})},
         Position,
         0,
         {12800, 25600, 12800, 0}},
        {"fading quake", {Command(action::kQuake, {4, 0, 4, 8, 2})}, Quake, 0, {6, 4, 2, 0}},
        {"fade", {Command(action::kFade, {2, 0, 128, 200})}, Fade, 0, {100, 200}},
    };
    // Commands go through Enqueue, so queued moves run in turn. Ramped drifts and spins speed up
    // linearly: a drift ramping to 512 over 2 frames moves 256 and then 512, reaching 768 after
    // two frames and 1280 after three. The quake's value 0 falls by 2 in each of its 4 frames, and
    // the fade goes from 0 to 200.
    for (const Case& c : cases) {
        ActionScene scene;
        CActionObject* object = scene.Rectangle(4, 4);
        for (const ActionCommand& command : c.commands) object->Enqueue(command);
        EXPECT_EQ(RunFrames(scene, static_cast<int>(c.values.size()),
                            [&] { return int64_t{object->Value(c.channel, c.index)}; }),
                  c.values)
            << c.what;
    }
}

TEST(ActionObject, SettersHoldPixelsInFinishedTweens) {
    ActionScene scene;
    CActionObject* object = scene.Rectangle(4, 4, 3, -7);
    // Position is kept in 1/256 pixel, so x 3 reads 768, while the getters give whole pixels.
    EXPECT_EQ(object->Value(Position, 0), 3 * 256);
    EXPECT_EQ(object->GetY(), -7);
    // INT_MIN / 256 is the lowest x whose 1/256 value still fits in an int32.
    object->SetPosition(INT_MIN / 256, 5);
    EXPECT_EQ(object->GetX(), INT_MIN / 256);
    object->SetHeading(0x4000);
    object->SetSpeed(512);
    object->SetAlpha(77);
    EXPECT_EQ(object->GetHeading(), 0x4000);
    EXPECT_EQ(object->GetSpeed(), 512);
    EXPECT_EQ(object->GetAlpha(), 77);
    // The setters leave every tween finished, so the object is not busy.
    EXPECT_FALSE(object->IsBusy());
    // After one frame, y 5 gains 2 pixels: speed 512 at heading 0x4000, which is straight down.
    scene.Frame();
    EXPECT_EQ(object->GetY(), 7);  // the polar channel moved it
}

TEST(ActionObject, SwingContinuesFromTheCurrentAngle) {
    struct Case {
        int32_t angle, period;
        int32_t step;  // where the swing takes up
    };
    // From −1000 to 1000: the start at step 0, the middle a quarter in, the end half-way.
    const Case cases[] = {{0, 60, 15},    {1000, 60, 30}, {-1000, 60, 0},
                          {5000, 60, 30}, {-5000, 60, 0}, {0, 1, 0}};
    // An angle inside the range resumes where the swing passes it: 0 at step 15 of 60 and 1000 at
    // step 30. Angles outside the range clamp to the nearer end, and a period of 1 takes up at
    // step 0.
    for (const Case& c : cases) {
        ActionScene scene;
        CActionObject* object = scene.Rectangle(4, 4);
        object->Execute(Command(action::kRotate, {0, 0, c.angle}));
        object->Execute(Command(action::kSwing, {c.period, 0, -1000, 1000}));
        EXPECT_EQ(object->ChannelTween(SwingZ, 0).step, c.step) << c.angle << " " << c.period;
    }

    ActionScene scene;
    CActionObject* object = scene.Rectangle(4, 4);
    // A long period is searched, not stepped through: the middle lies near a quarter of it.
    object->Execute(Command(action::kSwing, {1000000, 0, -1000, 1000}));
    // The step may be off from a quarter of the period by up to 200.
    EXPECT_NEAR(object->ChannelTween(SwingZ, 0).step, 250000, 200);
    // The middle of −1000 to 1000 reads 0.
    EXPECT_EQ(object->Value(SwingZ, 0), 0);

    object->Execute(Command(action::kSwing, {60, 0, -1000, 1000}));
    scene.Frame();
    const int32_t next = object->Value(RotateZ, 0);
    EXPECT_GT(next, 0);
    EXPECT_LT(next, 150);  // one step on from the middle, not a jump to −1000
    EXPECT_FALSE(object->IsBusy());

    // Period 0 stops the swing in the middle of its range.
    object->Execute(Command(action::kSwing, {0, 0, 100, 301}));
    scene.Frame();
    EXPECT_TRUE(object->ChannelFinished(SwingZ));
    // (100 + 301) ÷ 2 rounds down to 200.
    EXPECT_EQ(object->Value(RotateZ, 0), 200);
}

TEST(ActionObject, QueueAndWaits) {
    {
        // A Move of duration 0 jumps at once and lets the wait behind it through.
        ActionScene scene;
        CActionObject* object = scene.Rectangle(4, 4);
        object->Enqueue(Command(action::kMove, {0, 0, 30, 0}));
        object->Enqueue(Command(action::kWaitChannel + 0));
        object->Enqueue(Command(action::kFade, {0, 0, 128, 200}));
        // The zero-length Move, the wait and the Fade all ran inside Enqueue, with no frame.
        EXPECT_EQ(object->GetX(), 30);
        EXPECT_EQ(object->GetAlpha(), 200);
        EXPECT_EQ(object->QueuedCount(), 0u);
    }
    {
        // Pulses and swings loop for ever: WaitIdle does not wait for them.
        ActionScene scene;
        CActionObject* object = scene.Rectangle(4, 4);
        object->Enqueue(Command(action::kSwing, {60, 0, -100, 100}));
        object->Enqueue(Command(action::kScalePulse, {30, 0, 200, 300, 200, 300}));
        object->Enqueue(Command(action::kAlphaPulse, {30, 0, 0, 256}));
        object->Enqueue(Command(action::kWaitIdle));
        object->Enqueue(Command(action::kFade, {0, 0, 0, 128}));
        // All three loop, yet the wait passes straight away and the Fade after it applies.
        EXPECT_EQ(object->QueuedCount(), 0u);
        EXPECT_EQ(object->GetAlpha(), 128);
    }
    {
        // WaitIdle holds what follows until the running Move ends.
        ActionScene scene;
        CActionObject* object = scene.Rectangle(4, 4);
        object->Enqueue(Command(action::kMove, {2, 0, 10, 0}));
        object->Enqueue(Command(action::kWaitIdle));
        object->Enqueue(Command(action::kFade, {0, 0, 0, 128}));
        // The fade waits through frame 1, with the Move half done, and applies in frame 2 once the
        // Move ends.
        EXPECT_EQ(RunFrames(scene, 2, [&] { return int64_t{object->GetAlpha()}; }),
                  (std::vector<int64_t>{0, 128}));
    }
    {
        // A command started without queueing first applies what is queued: the queued Move
        // starts from the finished first one, and the new one from where that stands.
        ActionScene scene;
        CActionObject* object = scene.Rectangle(4, 4);
        object->Enqueue(Command(action::kMove, {4, 0, 100, 0}));
        object->Enqueue(Command(action::kMove, {4, 0, 200, 0}));
        object->Enqueue(Command(action::kWaitIdle));
        object->ApplyQueueNow();
        EXPECT_EQ(object->QueuedCount(), 0u);
        // The second Move begins at 100 pixels, where the first one ends.
        EXPECT_EQ(object->ChannelTween(Position, 0).start, 100 * 256);
        object->Execute(Command(action::kMove, {2, 0, 0, 0}));
        // The new Move goes from 100 to 0 over 2 frames: 50, then 0.
        EXPECT_EQ(RunFrames(scene, 2, [&] { return int64_t{object->GetX()}; }),
                  (std::vector<int64_t>{50, 0}));
    }
}

TEST(ActionObject, ReleaseWhenIdle) {
    ActionScene scene;
    CActionObject* object = scene.Rectangle(4, 4);
    // The holder tracks the object and is expected to become empty once the object is released.
    ObjectHolder holder(object);
    object->Enqueue(Command(action::kMove, {3, 0, 10, 0}));
    object->Enqueue(Command(action::kReleaseWhenIdle));
    // The 3-frame Move holds the release through two frames; the third frame ends the Move and
    // clears the holder.
    scene.Frame();
    scene.Frame();
    EXPECT_TRUE(holder);
    scene.Frame();
    EXPECT_FALSE(holder);

    // Applied at once, it releases the object straight away.
    CActionObject* other = scene.Rectangle(4, 4);
    holder = other;
    other->Enqueue(Command(action::kMove, {3, 0, 10, 0}));
    other->Enqueue(Command(action::kReleaseWhenIdle));
    other->ApplyQueueNow();
    // The queued Move finishes at once as well, so the release runs in the same call.
    EXPECT_TRUE(other->IsDeleted());
}

TEST(ActionObject, SkippingFinishesEveryChannelThatAdvances) {
    ActionScene scene;
    CActionObject* object = scene.Rectangle(4, 4);
    object->Execute(Command(action::kRotate, {0, 0, 77}));
    object->Execute(Command(action::kMove, {100, action::kCurveEaseIn, 40, 50}));
    object->Execute(Command(action::kSwing, {60, 0, -1000, 1000}));
    object->Execute(Command(action::kScalePulse, {30, 0, 200, 300, 220, 320}));
    object->Execute(Command(action::kBlur, {100, 0, 1, 256, 4, 3}));
    // One frame with skipping set finishes all of these: the eased Move lands on (40, 50) and the
    // blur reaches its 3 copies.
    scene.manager.Stage().skipping = true;
    scene.Frame();
    EXPECT_EQ(object->GetX(), 40);
    EXPECT_EQ(object->GetY(), 50);
    EXPECT_FALSE(object->IsBusy());
    EXPECT_EQ(object->Value(Blur, 2), 3);
    // Swings and pulses stop; a stopped pulse reads its start and the angle stays put.
    EXPECT_TRUE(object->ChannelFinished(SwingZ));
    EXPECT_TRUE(object->ChannelFinished(ScalePulse));
    EXPECT_EQ(object->Value(ScalePulse, 0), 200);
    EXPECT_EQ(object->Value(ScalePulse, 1), 220);
    EXPECT_EQ(object->Value(RotateZ, 0), 77);
}

TEST(ActionObject, QuakeRestartsItsSwing) {
    // The same quake given afresh to a shaking object moves it as it moves a still one.
    ActionScene scene;
    CActionObject* shaking = scene.Rectangle(4, 4);
    CActionObject* still = scene.Rectangle(4, 4);
    const ActionCommand quake = Command(action::kQuake, {0, 0, 4, 10, 8});
    shaking->Execute(quake);
    // Five frames leave the first object mid-shake, so the second quake must restart its swing for
    // it to match the still object frame for frame.
    for (int i = 0; i < 5; ++i) scene.Frame();
    EXPECT_FALSE(shaking->IsBusy());  // a quake without a fade never ends
    shaking->Execute(quake);
    still->Execute(quake);
    for (int i = 0; i < 3; ++i) {
        scene.Frame();
        EXPECT_EQ(shaking->QuakeOffsetX(), still->QuakeOffsetX()) << i;
        EXPECT_EQ(shaking->QuakeOffsetY(), still->QuakeOffsetY()) << i;
    }
    EXPECT_NE(still->QuakeOffsetX(), 0);
    // The same quake with its 10 changed to 0 gives no x offset.
    still->Execute(Command(action::kQuake, {0, 0, 4, 0, 8}));
    scene.Frame();
    EXPECT_EQ(still->QuakeOffsetX(), 0);
}

TEST(ActionObject, WaveCommandsSetPhasesAndOrientation) {
    ActionScene scene;
    CActionObject* object = scene.Rectangle(4, 4);
    object->Execute(Command(action::kWaveA, {0, 0, 0, 8, 100, 300}));
    object->Execute(Command(action::kWaveB, {0, 0, 0, 4, 50, -1100}));
    scene.Frame();
    // One frame advances phase A by its speed of 300 times 64.
    EXPECT_EQ(object->PhaseA(), 300 * 64);
    // A negative speed wraps within one turn rather than falling without bound: −70,400
    // is 60,672.
    EXPECT_EQ(object->PhaseB(), 60672);
    // The jitter command's value 1 becomes the wave orientation at once, with no frame.
    object->Execute(Command(action::kWaveJitter, {0, 0, 1, 3, 50}));
    EXPECT_EQ(object->WaveOrientation(), 1);
}

/// A parent whose child entries the test can count.
class TrailSource : public CActionObject {
public:
    using CActionObject::CActionObject;
    size_t ChildEntries() const { return children_.size(); }
    // Counts the entries whose holder still has an object; an entry whose copy has gone stays in
    // children_.
    size_t LiveChildren() const {
        size_t live = 0;
        for (const ObjectHolder& child : children_) live += child ? 1 : 0;
        return live;
    }
    const ObjectHolder& Child(size_t i) const { return children_[i]; }
};

TEST(ActionObject, TrailCopiesComeAndGoInReusedEntries) {
    ActionScene scene;
    auto* source = scene.Add(
        std::make_unique<TrailSource>(scene.manager, scene.services, 8, 8, 0xFFu, 5, 6, 0));
    source->Execute(Command(action::kScale, {0, 0, 512, 256}));
    source->Execute(Command(action::kRotate, {0, 0, 1234}));
    // Every 2 frames a copy, priority offset 3, fading over 5 hundredths (3 frames) with draw
    // flags 128 from opacity 200, the scale halving.
    source->Execute(Command(action::kTrail, {0, 0, 2, 3, 5, 128, 200, 128, 128}));
    scene.Frame();
    // No copy on the first frame; the second frame brings one, as copies come every 2 frames.
    EXPECT_EQ(source->ChildEntries(), 0u);
    scene.Frame();
    ASSERT_EQ(source->ChildEntries(), 1u);
    auto* copy = static_cast<CActionObject*>(source->Child(0).Get());
    EXPECT_EQ(copy->GetLayerKind(), layer_kind::kSceneTop);
    EXPECT_EQ(copy->Priority(), 2);
    EXPECT_EQ(copy->GetDrawFlags(), 128);
    // The copy starts on the source at x 5 with its angle of 1234, fades from 200 to 0, and
    // shrinks toward half of the source's 512 × 256 scale.
    EXPECT_EQ(copy->GetX(), 5);
    EXPECT_EQ(copy->Value(RotateZ, 0), 1234);
    EXPECT_EQ(copy->ChannelTween(Fade, 0).start, 200);
    EXPECT_EQ(copy->ChannelTween(Fade, 0).end, 0);
    EXPECT_EQ(copy->ChannelTween(Scale, 0).end, 512 / 2);
    EXPECT_EQ(copy->ChannelTween(Scale, 1).end, 256 / 2);
    EXPECT_EQ(copy->QueuedCount(), 1u);  // its ReleaseWhenIdle

    // Each copy lives about 3 frames: a minute of trail keeps two entries, never more.
    for (int i = 0; i < 3600; ++i) scene.Frame();
    EXPECT_LE(source->ChildEntries(), 2u);
    EXPECT_GE(source->LiveChildren(), 1u);

    // No copies while the screen is blank.
    scene.manager.Stage().screenBlank = true;
    // Eight frames with screenBlank set let the last copies release themselves and start no new
    // ones.
    for (int i = 0; i < 8; ++i) scene.Frame();
    EXPECT_EQ(source->LiveChildren(), 0u);
}

TEST(ActionObject, CreationFlags) {
    ActionScene scene;
    // A background that ignores the camera.
    scene.manager.Stage().backgroundObject = scene.Rectangle(4, 4, 0, 0, 4);
    struct Case {
        int32_t flags;
        int32_t kind, shakeMask, parallaxX;
    };
    const Case cases[] = {
        {0, layer_kind::kScene, -1, 100},
        {0x10, layer_kind::kSceneTop, -1, 100},
        {0x30, layer_kind::kEffectOverlay, -1, 100},
        {0x70, layer_kind::kWindow, -1, 100},
        {4 | 8, layer_kind::kScene, 0, 0},
        {0x100, layer_kind::kScene, -1, 0},
        {0x104, layer_kind::kScene, -1, 0},
    };
    // Flag bits 0x10, 0x30 and 0x70 choose the layer kind. 4 | 8 zeroes both the shake mask and
    // the x parallax, and 0x100 zeroes the parallax alone, with or without 4. Every object is
    // expected to be opaque and at priority 0.
    for (const Case& c : cases) {
        CActionObject* object = scene.Rectangle(2, 2, 0, 0, c.flags);
        EXPECT_EQ(object->GetLayerKind(), c.kind) << c.flags;
        EXPECT_EQ(object->ShakeMask(), c.shakeMask) << c.flags;
        EXPECT_EQ(object->ParallaxNumX(), c.parallaxX) << c.flags;
        EXPECT_EQ(object->Priority(), 0);
        EXPECT_EQ(object->CreationFlags() & action_creation::kOpaque, 1);
    }
}

TEST(ActionObject, PixelsConstructorChecksTheWords) {
    struct Case {
        size_t words;
        int width, height;
        bool made;
    };
    const Case cases[] = {
        {6, 3, 2, true},          {5, 3, 2, false},          {16, 0, 4, false},
        {16385, 16385, 1, false}, {16, 65536, 65536, false},  // the product is 0 in 32 bits
        {16, -4, -4, false},
    };
    // Only 6 words for 3 × 2 is accepted. Too few words, a zero or negative side, or sizes too
    // large are refused.
    for (const Case& c : cases) {
        ActionScene scene;
        std::vector<uint32_t> pixels(c.words, 0xFF123456u);
        auto* object = scene.Add(std::make_unique<CActionObject>(scene.manager, scene.services,
                                                                 std::span<const uint32_t>(pixels),
                                                                 c.width, c.height, 1, 2, 0));
        // A refused object is still made, but with width 0, so it does not hit-test and draws
        // nothing.
        EXPECT_EQ(object->GetWidth() != 0, c.made) << c.width << " x " << c.height;
        EXPECT_EQ(object->HitTestBounds(1, 2), c.made);
        scene.Frame();
        EXPECT_EQ(scene.DrawPlan(*object).size(), c.made ? 1u : 0u);
    }
}

TEST(ActionObject, PicturesAndMissingPictures) {
    ActionScene scene;
    scene.WritePicture("p.bmp", 6, 4);
    scene.Mount();
    auto* shown = scene.Add(
        std::make_unique<CActionObject>(scene.manager, scene.services, "p.bmp", 10, 20, 0));
    EXPECT_EQ(shown->GetWidth(), 6);
    // The 6 × 4 picture at (10, 20) covers x 10 to 15, so x 16 misses.
    EXPECT_TRUE(shown->HitTest(15, 23));
    EXPECT_FALSE(shown->HitTest(16, 23));
    auto* missing = scene.Add(
        std::make_unique<CActionObject>(scene.manager, scene.services, "none.bmp", 10, 20, 0));
    // Without its picture the object still moves: halfway from 10 to 4 is 7 after one of two
    // frames.
    missing->Execute(Command(action::kMove, {2, 0, 4, 4}));
    scene.Frame();
    EXPECT_EQ(missing->GetX(), 7);
    EXPECT_FALSE(missing->HitTest(10, 20));
    EXPECT_TRUE(scene.DrawPlan(*missing).empty());
}

TEST(ActionObject, TextInABitmapFont) {
    ActionScene scene;
    // ' ' sits 3 rows above the string origin, '!' 1 row below it and 4 pixels on.
    const std::vector<FntGlyph> glyphs = {{-3, 2, 4, std::vector<uint16_t>(8, 0xFF40)},
                                          {1, 3, 2, std::vector<uint16_t>(6, 0x80FF)}};
    std::vector<uint8_t> font;
    ASSERT_TRUE(EncodeFnt(glyphs, font));
    scene.folder.Write("Title.fnt", font);
    scene.Mount();
    const auto make = [&](std::string_view name, std::string_view text,
                          const ActionObjectServices& services) {
        return scene.Add(std::make_unique<CActionObject>(scene.manager, services,
                                                         ActionText{name, text}, 10, 20, 0));
    };

    // The font name matches the file in any case. The box is 7 wide, with the '!' at 4 and 3
    // columns wide, and 6 high, from row −3 to the bottom of the '!' at row 3.
    CActionObject* shown = make("TITLE.FNT", " !", scene.services);
    EXPECT_EQ(shown->GetWidth(), 7);
    EXPECT_EQ(shown->GetHeight(), 6);
    EXPECT_EQ(shown->DrawOffsetX(), 0);
    EXPECT_EQ(shown->DrawOffsetY(), -3);
    // The picture is drawn at 20 − 3 = 17, the box's top row.
    EXPECT_EQ(scene.DrawPlan(*shown), (test::Plan{"blt A 10,17 m0 p0"}));
    // The picture holds the glyphs from its top-left corner, the box's.
    ASSERT_EQ(scene.surfaces.All().size(), 1u);
    const CSurface& picture = *scene.surfaces.All().begin()->second.object;
    EXPECT_EQ(picture.CreationFlags(), surface_flags::kPicture);
    // Each glyph word holds alpha in its high byte and a grey level in its low byte, spread over
    // the three colours.
    EXPECT_EQ(picture.GetPixel(0, 0), 0xFF404040u);
    EXPECT_EQ(picture.GetPixel(1, 3), 0xFF404040u);
    EXPECT_EQ(picture.GetPixel(2, 0), 0u);
    // Pixel (4, 4) is the top-left of the '!': 4 along, and row 1 below an origin that sits at −3.
    EXPECT_EQ(picture.GetPixel(4, 4), 0x80FFFFFFu);
    EXPECT_EQ(picture.GetPixel(6, 5), 0x80FFFFFFu);

    // Fonts that cannot be had, and texts without glyphs, leave objects that draw nothing.
    ActionObjectServices withoutFonts = scene.services;
    withoutFonts.fonts = nullptr;
    log::SetQuiet(true);
    CActionObject* blank[] = {make("None.fnt", " !", scene.services),
                              make("Title.fnt", "", scene.services),
                              make("Title.fnt", "\x1F", scene.services),
                              make("Title.fnt", " !", withoutFonts)};
    log::SetQuiet(false);
    for (const CActionObject* object : blank) EXPECT_EQ(object->GetWidth(), 0);
    // The shown object and the two Title.fnt objects built with the scene's services hold a
    // reference. None.fnt was not found, and the fourth object had no font store.
    EXPECT_EQ(scene.fonts.TotalReferences(), 3) << "held by the objects that found it";

    for (CActionObject* object : blank) object->Release();
    shown->Release();
    scene.Frame();
    EXPECT_EQ(scene.fonts.TotalReferences(), 0) << "given back as the objects go";
}

/// One 2 × 2 pattern and one of width 0; motion 0 shows pattern 0 for 1 frame and pattern 1
/// for 2; motion 1 has no frames.
AnimeData TwoFrameAnime() {
    AnimeData data;
    data.header = "SPM VER-2.00";
    AnimePattern pattern;
    pattern.width = 2;
    pattern.height = 2;
    pattern.hitRect = {0, 0, 2, 2};
    pattern.parts.push_back({0, {0, 0, 2, 2}, 0, 0, {0, 0, 2, 2}, 0, 256, 0});
    AnimePattern empty = pattern;
    empty.width = 0;
    data.patterns = {pattern, pattern, empty};
    data.pictureNames = {"sheet.bmp"};
    data.trackCount = 1;
    data.motions.push_back({"two", 0, 0, {{0, {0}}, {1, {1}}}});
    data.motions.push_back({"none", 0, 0, {}});
    return data;
}

TEST(ActionObject, AnimationsStepTheirMotion) {
    ActionScene scene;
    scene.WritePicture("sheet.bmp", 2, 2);
    scene.folder.Write("a.spm", EncodeAnime(TwoFrameAnime()));
    scene.Mount();
    // The random start below draws from this generator through the stage.
    platform::Random random;
    scene.manager.Stage().random = &random;
    const auto make = [&](int motion, int32_t flags) {
        return scene.Add(std::make_unique<CActionObject>(scene.manager, scene.services, "a.spm",
                                                         motion, 0, 0, flags));
    };
    CActionObject* running = make(0, 0);
    EXPECT_EQ(running->GetWidth(), 2);
    // Motion time steps 1, 2, then wraps to 0 after the 3-frame motion and goes on to 1. Pattern 0
    // shows only at time 0, and pattern 1 otherwise.
    EXPECT_EQ(RunFrames(scene, 4, [&] { return int64_t{running->GetPattern()}; }),
              (std::vector<int64_t>{1, 1, 0, 1}));

    // A motion of no frames has no time to step or to start at at random: pattern −1.
    for (int32_t flags : {0, int32_t{action_creation::kRandomStart}}) {
        CActionObject* empty = make(1, flags);
        // With or without a random start, nothing steps and nothing draws.
        EXPECT_EQ(empty->GetPattern(), -1);
        scene.Frame();
        EXPECT_EQ(empty->GetPattern(), -1);
        EXPECT_EQ(empty->GetMotionTime(), 0);
        EXPECT_TRUE(scene.DrawPlan(*empty).empty());
    }
    CActionObject* randomStart = make(0, action_creation::kRandomStart);
    // A random start falls within the motion's 3 frames of time.
    EXPECT_LT(randomStart->GetMotionTime(), 3);

    auto* fixed = scene.Add(
        std::make_unique<CActionObject>(scene.manager, scene.services, "a.spm", 0, 1, 0, 0, 0));
    scene.Frame();
    // This constructor's extra value, 1 here, leaves pattern 1 shown after a frame.
    EXPECT_EQ(fixed->GetPattern(), 1);
}

}  // namespace
}  // namespace kovra
