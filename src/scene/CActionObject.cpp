/*
 * Builds and runs a drawable scene object whose state lives in per-channel tweens for position,
 * motion, scale, rotation, quake, waves, trail, fade and more. Each constructor makes the picture
 * from a different source, such as a picture, an animation, text, a colour, raw pixel words,
 * nothing, or another object as a trail copy. Every constructor first calls Initialise for flags,
 * unit scale, camera, layer and position. Update then runs once per frame in a fixed order:
 * channels advance, velocities feed angles and position, queued commands start, and the animation
 * steps last. Setters pin a channel with a zero-length tween.
 */
#include "scene/CActionObject.h"

#include <memory>

#include "gfx/AngleTables.h"
#include "platform/Log.h"
#include "scene/CObjectManager.h"

namespace kovra {

namespace {

using enum ActionChannel;

/// Positions and angles are 32-bit words that wrap: sums are formed in 64 bits and cut back,
/// which C++20 defines as the wrap-around.
int32_t Wrap(int64_t v) {
    return static_cast<int32_t>(v);
}

/// Pixels to the 24.8 position, wrapping in 32 bits.
int32_t Fixed(int32_t pixels) {
    // Multiplying as unsigned keeps the overflow defined; 3 px gives 768 and −1 px gives −256.
    return static_cast<int32_t>(static_cast<uint32_t>(pixels) * 256u);
}

/// The side limit of pictures made from raw words (as of every memory surface).
constexpr int kMaxPixelSide = 16384;

/// The multiplicative inverse of an odd number modulo 2^32 (Newton's iteration).
constexpr uint32_t Inverse(uint32_t a) {
    // For odd a, a·a ≡ 1 modulo 8, so x starts correct to 3 bits; each step doubles that to 6, 12,
    // 24 and 48, so five steps cover all 32 bits.
    uint32_t x = a;
    for (int i = 0; i < 5; ++i) x *= 2u - a * x;
    return x;
}

/// Without the game's generator (tests, tools) nothing is random: a generator seeded so that
/// its next value is 0 stands in for it.
platform::Random NoRandomness() {
    platform::Random zero;
    // The seed is the s with 214013·s + 2531011 ≡ 0 modulo 2^32: the negated addend times the
    // multiplier's inverse.
    zero.Seed((0u - 2531011u) * Inverse(214013u));
    return zero;
}

}  // namespace

// ---- construction ----

CActionObject::CActionObject(CObjectManager& manager, const ActionObjectServices& services,
                             std::string_view picture, int x, int y, int32_t flags)
    : CObject(manager) {
    // Initialise comes first so position and flags are set even when loading fails;
    // TakeSurfaceSize then does nothing without a surface.
    Initialise(flags, x, y);
    surface_ = LoadPicture(services.surfaces, services.pack, picture);
    TakeSurfaceSize();
}

CActionObject::CActionObject(CObjectManager& manager, const ActionObjectServices& services,
                             std::string_view anime, int motion, int x, int y, int32_t flags)
    : CObject(manager) {
    Initialise(flags, x, y);
    anime_ = LoadAnime(services.animes, anime);
    // With fixedPattern false the motion runs on; with no anime loaded StartAnime returns at once.
    StartAnime(motion, 0, false);
}

CActionObject::CActionObject(CObjectManager& manager, const ActionObjectServices& services,
                             std::string_view anime, int motion, int pattern, int x, int y,
                             int32_t flags)
    : CObject(manager) {
    Initialise(flags, x, y);
    anime_ = LoadAnime(services.animes, anime);
    // The given pattern is shown and never advanced, since StepMotion skips fixed patterns.
    StartAnime(motion, pattern, true);
}

CActionObject::CActionObject(CObjectManager& manager, const ActionObjectServices& services,
                             const ActionText& text, int x, int y, int32_t flags)
    : CObject(manager) {
    Initialise(flags, x, y);
    // Without fonts the object stays without a picture, as after a failed load.
    if (services.fonts == nullptr) {
        log::Warning("action object: no bitmap fonts to write \"%s\" with",
                     log::Printable(text.text).c_str());
        return;
    }
    font_ = LoadFont(*services.fonts, text.font);
    const TextExtent box = CGFontManager::MeasureString(font_.get(), text.text);
    // A text without glyphs has nothing to draw and needs no picture.
    if (box.width < 1 || box.height < 1) return;
    surface_ = CreateWorkSurface(services.surfaces, surface_flags::kPicture, box.width, box.height);
    if (!surface_) return;
    // Drawing at −left, −top moves the glyph box's corner to the surface origin; the draw offset
    // then puts it back where the font placed it.
    CGFontManager::DrawString(font_.get(), *surface_, text.text, -box.left, -box.top);
    SetDrawOffset(box.left, box.top);
    TakeSurfaceSize();
}

CActionObject::CActionObject(CObjectManager& manager, const ActionObjectServices& services,
                             int width, int height, uint32_t colour, int x, int y, int32_t flags)
    : CObject(manager) {
    // A solid colour always adds kOpaque.
    Initialise(flags | action_creation::kOpaque, x, y);
    surface_ = CreateWorkSurface(services.surfaces, surface_flags::kWork, width, height);
    // The top byte is forced to 0xFF, so colour's own alpha is ignored: 0x12345678 fills with
    // 0xFF345678.
    if (surface_) surface_->Clear(0xFF000000u | (colour & 0xFFFFFFu));
    TakeSurfaceSize();
}

CActionObject::CActionObject(CObjectManager& manager, const ActionObjectServices& services,
                             std::span<const uint32_t> pixels, int width, int height, int x, int y,
                             int32_t flags)
    : CObject(manager) {
    Initialise(flags, x, y);
    // The words come from a save file: the product is formed in 64 bits and checked against
    // what is there before anything is copied.
    if (width < 1 || height < 1 || width > kMaxPixelSide || height > kMaxPixelSide ||
        int64_t{width} * height > static_cast<int64_t>(pixels.size())) {
        log::Warning("action object: %zu pixel words do not make a %d x %d picture", pixels.size(),
                     width, height);
        return;
    }
    surface_ = CreateWorkSurface(services.surfaces, surface_flags::kPicture, width, height);
    if (surface_) surface_->WritePixels(pixels.data(), nullptr);
    TakeSurfaceSize();
}

CActionObject::CActionObject(CObjectManager& manager, int x, int y, int32_t flags)
    : CObject(manager) {
    // Only Initialise runs; surface and anime stay unset.
    Initialise(flags, x, y);
}

CActionObject::CActionObject(CObjectManager& manager, const CActionObject& source, TrailCopy)
    : CObject(manager) {
    // A trail copy sits one layer flag further up and just below its source.
    Initialise(source.creationFlags_ | action_creation::kLayer4, 0, 0);
    offsetX_ = source.offsetX_;
    offsetY_ = source.offsetY_;
    parallaxNumX_ = source.parallaxNumX_;
    parallaxNumY_ = source.parallaxNumY_;
    parallaxDenX_ = source.parallaxDenX_;
    parallaxDenY_ = source.parallaxDenY_;
    shakeMask_ = source.shakeMask_;
    // Surface and anime are taken from the source; fixedPattern_ then freezes the copy on the
    // source's current pattern.
    surface_ = source.surface_;
    anime_ = source.anime_;
    motion_ = source.motion_;
    pattern_ = source.pattern_;
    fixedPattern_ = true;
    width_ = source.width_;
    height_ = source.height_;
    // Formed in 64 bits and wrapped: priority 10 with trail offset 0 gives 9.
    priority_ = Wrap(int64_t{source.priority_} + source.trailPriorityOffset_ - 1);
    drawFlags_ = source.trailDrawFlags_;
    // The copy starts at the opacity in the source's Trail channel and holds this frame's
    // position, scale and both rotations; its queue then fades and scales it.
    Hold(At(Fade, 0), source.Value(Trail, 0));
    for (ActionChannel c : {Position, Scale, RotateZ, RotateXY}) {
        for (int i = 0; i < 2; ++i) Hold(At(c, i), source.Value(c, i));
    }
    drawOffsetX_ = source.drawOffsetX_;
    drawOffsetY_ = source.drawOffsetY_;
    pivotX_ = source.pivotX_;
    pivotY_ = source.pivotY_;
    rotationCentreX_ = source.rotationCentreX_;
    rotationCentreY_ = source.rotationCentreY_;
}

void CActionObject::Initialise(int32_t flags, int x, int y) {
    creationFlags_ = flags;
    // 256 is the unit scale, as the division by 256 in SpawnTrailCopy shows.
    Hold(At(Scale, 0), 256);
    Hold(At(Scale, 1), 256);
    // kNoCamera wins over kFollowBackground; with no background object, the follow flag changes
    // nothing.
    if (flags & action_creation::kNoCamera) {
        parallaxNumX_ = 0;
        parallaxNumY_ = 0;
    } else if (flags & action_creation::kFollowBackground) {
        if (const CObject* background = Manager().Stage().backgroundObject.Get()) {
            offsetX_ = background->OffsetX();
            offsetY_ = background->OffsetY();
            parallaxNumX_ = background->ParallaxNumX();
            parallaxNumY_ = background->ParallaxNumY();
        }
    }
    if (flags & action_creation::kNoShake) shakeMask_ = 0;
    // The highest layer flag set decides, so the kLayer4 a trail copy adds does not lower a source
    // on layer 8 or 16.
    if (flags & action_creation::kLayer16) {
        layerKind_ = layer_kind::kWindow;
    } else if (flags & action_creation::kLayer8) {
        layerKind_ = layer_kind::kEffectOverlay;
    } else if (flags & action_creation::kLayer4) {
        layerKind_ = layer_kind::kSceneTop;
    } else {
        layerKind_ = layer_kind::kScene;
    }
    priority_ = 0;
    // The qualified calls run this class's setters, which store 24.8 positions.
    CActionObject::SetX(x);
    CActionObject::SetY(y);
}

void CActionObject::TakeSurfaceSize() {
    if (!surface_) return;
    width_ = surface_->GetLogicalWidth();
    height_ = surface_->GetLogicalHeight();
    // Integer halves: a 33-pixel-wide picture pivots at 16.
    SetPivot(width_ / 2, height_ / 2);
    SetRotationCentre(width_ / 2, height_ / 2);
}

// Captures exactly the fields RestoreComposition writes back, so the pair swaps the picture and
// its geometry and nothing else.
CActionObject::Composition CActionObject::TakeComposition() const {
    return {surface_,     width_,  height_,           drawOffsetX_,     drawOffsetY_,
            pivotX_,      pivotY_, rotationCentreX_, rotationCentreY_};
}

void CActionObject::RestoreComposition(const Composition& composition) {
    surface_ = composition.surface;
    width_ = composition.width;
    height_ = composition.height;
    drawOffsetX_ = composition.drawOffsetX;
    drawOffsetY_ = composition.drawOffsetY;
    pivotX_ = composition.pivotX;
    pivotY_ = composition.pivotY;
    rotationCentreX_ = composition.rotationCentreX;
    rotationCentreY_ = composition.rotationCentreY;
}

void CActionObject::StartAnime(int motion, int pattern, bool fixedPattern) {
    if (!anime_) return;
    motion_ = motion;
    fixedPattern_ = fixedPattern;
    motionTime_ = 0;
    if (fixedPattern) {
        pattern_ = pattern;
    } else {
        // A motion that lasts no frames has no time to start at, random or not: pattern −1.
        const int duration = anime_->MotionDuration(motion);
        platform::Random* random = RandomSource();
        // Random start needs a positive duration, the kRandomStart flag and a game generator;
        // duration 60 and a draw of 130 start at time 10.
        if (duration > 0 && (creationFlags_ & action_creation::kRandomStart) && random) {
            motionTime_ = random->Next() % duration;
        }
        // Step 0 reads the pattern at the start time without moving the time.
        pattern_ = duration > 0 ? anime_->AdvanceMotion(motion, motionTime_, 0, true) : -1;
    }
    // A number with no pattern, such as −1, keeps the previous size; the pivot is still re-centred
    // on it.
    if (const AnimePattern* shown = anime_->Pattern(pattern_)) {
        width_ = shown->width;
        height_ = shown->height;
    }
    SetPivot(width_ / 2, height_ / 2);
    SetRotationCentre(width_ / 2, height_ / 2);
}

// ---- accessors ----

void CActionObject::SetX(int x) {
    Hold(At(Position, 0), Fixed(x));
}

void CActionObject::SetY(int y) {
    Hold(At(Position, 1), Fixed(y));
}

int CActionObject::GetX() const {
    // The arithmetic shift floors: 384 gives 1 and −128 gives −1.
    return Value(Position, 0) >> 8;
}

int CActionObject::GetY() const {
    return Value(Position, 1) >> 8;
}

void CActionObject::SetHeading(int heading) {
    Hold(At(Polar, 1), heading);
}

int CActionObject::GetHeading() const {
    return Value(Polar, 1);
}

void CActionObject::SetSpeed(int speed) {
    Hold(At(Polar, 0), speed);
}

int CActionObject::GetSpeed() const {
    return Value(Polar, 0);
}

void CActionObject::SetAlpha(int alpha) {
    Hold(At(Fade, 0), alpha);
}

int CActionObject::GetAlpha() const {
    return Value(Fade, 0);
}

bool CActionObject::IsBusy() const {
    // Only the first kWaitableChannelCount channels, in enum order, keep the object busy.
    for (int c = 0; c < kWaitableChannelCount; ++c) {
        if (!ChannelFinished(static_cast<ActionChannel>(c))) return true;
    }
    return false;
}

bool CActionObject::ChannelFinished(ActionChannel channel) const {
    // A channel with no tweens counts as finished.
    for (const Tween& tween : channels_[static_cast<size_t>(channel)]) {
        if (!tween.Finished()) return false;
    }
    return true;
}

void CActionObject::Hold(Tween& tween, int32_t value) {
    // A zero-length move from value to value pins the channel there; every setter goes through
    // this.
    tween.SetLinear(0, value, value);
}

bool CActionObject::Skipping() const {
    return Manager().Stage().skipping;
}

platform::Random* CActionObject::RandomSource() const {
    return Manager().Stage().random;
}

// ---- the frame ----

void CActionObject::Update() {
    // A frozen object skips the whole frame: no channel moves, no queued command starts, no
    // animation step.
    if (switches_.frozen) return;

    Advance(Position);
    Advance(Drift);
    for (int i = 0; i < 2; ++i) {
        const int32_t velocity = Value(Drift, i);
        // Drift is added after Position advances, so a running position tween and a drift both
        // apply this frame.
        if (velocity != 0) Hold(At(Position, i), Wrap(int64_t{Value(Position, i)} + velocity));
    }

    Advance(Polar);
    // Speed is widened to 64 bits so its product with the table entry cannot overflow before the
    // division by 65536.
    if (const int64_t speed = Value(Polar, 0); speed != 0) {
        // A heading past a whole turn, or below 0, names the same direction: the tables are
        // indexed with it modulo one turn.
        const auto heading = static_cast<size_t>(Value(Polar, 1) & 0xFFFF);
        Hold(At(Position, 0), Wrap(Value(Position, 0) + speed * CosineTable()[heading] / 65536));
        Hold(At(Position, 1), Wrap(Value(Position, 1) + speed * SineTable()[heading] / 65536));
    }

    Advance(Scale);
    Advance(ScalePulse);
    StepRotation();
    StepQuake();

    // Phases stay within one turn whichever way the speed runs.
    phaseA_ = static_cast<int32_t>((phaseA_ + int64_t{Value(WaveA, 1)} * 64) & 0xFFFF);
    // Example: phase 65000 with WaveA speed 10 (adding 640) becomes 104, and speed −1 from 0 gives
    // 65472.
    phaseB_ = static_cast<int32_t>((phaseB_ + int64_t{Value(WaveB, 1)} * 64) & 0xFFFF);
    // The waves advance after their phases moved, so a speed change reaches the phase on the next
    // frame.
    Advance(WaveA);
    Advance(WaveB);
    Advance(WaveJitter);
    Advance(Blur);

    StepTrail();
    Advance(Fade);
    Advance(AlphaPulse);
    // Commands start only after this frame's channels moved, so a tween begun now first advances
    // next frame.
    RunQueue();
    StepMotion();
}

void CActionObject::Advance(ActionChannel channel) {
    const bool skipping = Skipping();
    for (Tween& tween : channels_[static_cast<size_t>(channel)]) {
        // While the stage skips, each tween jumps to its end instead of stepping.
        if (skipping) {
            tween.Finish();
        } else {
            tween.Advance();
        }
    }
}

void CActionObject::StepRotation() {
    struct Axes {
        ActionChannel angle, spin, swing;
        int count;
    };
    for (const Axes& axes : {Axes{RotateZ, SpinZ, SwingZ, 1}, Axes{RotateXY, SpinXY, SwingXY, 2}}) {
        // Following the heading replaces the Z angle outright, and the Z spin and swing are then
        // not advanced at all.
        if (axes.angle == RotateZ && switches_.rotationFollowsHeading) {
            Hold(At(RotateZ, 0), GetHeading());
            continue;
        }
        Advance(axes.angle);
        Advance(axes.spin);
        for (int i = 0; i < axes.count; ++i) {
            const int32_t velocity = Value(axes.spin, i);
            if (velocity != 0)
                Hold(At(axes.angle, i), Wrap(int64_t{Value(axes.angle, i)} + velocity));
        }
        if (ChannelFinished(axes.swing)) continue;
        // A swing replaces the angle while it runs; one finished by skipping leaves the angle
        // where it stood.
        Advance(axes.swing);
        // A swing that ends on this very step, by skipping or by running out, leaves the spun
        // angle as it is.
        if (ChannelFinished(axes.swing)) continue;
        for (int i = 0; i < axes.count; ++i) Hold(At(axes.angle, i), Value(axes.swing, i));
    }
}

void CActionObject::StepQuake() {
    Advance(Quake);
    platform::Random none = NoRandomness();
    platform::Random* random = RandomSource();
    // A fresh zero generator is made on each call, so without the game's generator every step sees
    // the same first value.
    quake_ = quakeMotion_.Step(Value(Quake, 0), random ? *random : none);
}

void CActionObject::StepTrail() {
    if (trailInterval_ <= 0) return;
    Advance(Trail);
    // Example: an interval of 3 spawns on every third frame; the countdown resets even when a
    // blank screen suppresses the copy.
    if (--trailCountdown_ > 0) return;
    trailCountdown_ = trailInterval_;
    if (!Manager().Stage().screenBlank) SpawnTrailCopy();
}

void CActionObject::SpawnTrailCopy() {
    // Ownership of the new copy passes to the manager, which hands back a reference to it.
    auto made = std::unique_ptr<CActionObject>(new CActionObject(Manager(), *this, TrailCopy{}));
    CActionObject& copy = *Manager().AddChildObject(*this, std::move(made));
    // The fade command is a script duration: the curve selector in the high 16 bits, hundredths
    // of a second in the low 16 (made frames as 3/5, one staying one).
    const int32_t hundredths = trailFadeCommand_ & 0xFFFF;
    // Example: 50 hundredths give 30 frames.
    const int32_t frames = hundredths == 1 ? 1 : hundredths * 3 / 5;
    const auto curve = static_cast<int32_t>(static_cast<uint32_t>(trailFadeCommand_) & 0xFFFF0000u);
    // The copy's target scale is Trail components 1 and 2 applied to the current scale: Trail 128
    // at scale 512 gives 256.
    const int32_t sx = Wrap(int64_t{Value(Trail, 1)} * Value(Scale, 0) / 256);
    const int32_t sy = Wrap(int64_t{Value(Trail, 2)} * Value(Scale, 1) / 256);
    // Queued in this order; the copy starts them through its own RunQueue.
    copy.Enqueue({action::kFade, {frames, curve, trailDrawFlags_, 0}});
    copy.Enqueue({action::kScale, {frames, curve, sx, sy}});
    copy.Enqueue({action::kReleaseWhenIdle, {}});
}

// Starts queued commands in order until one cannot start yet; later ones wait behind it even if
// they could start.
void CActionObject::RunQueue() {
    while (!QueueEmpty() && CanStart(queue_[queueHead_])) Execute(TakeQueued());
}

ActionCommand CActionObject::TakeQueued() {
    const ActionCommand command = queue_[queueHead_++];
    // Taking the last command resets the vector and head to empty.
    if (QueueEmpty()) {
        queue_.clear();
        queueHead_ = 0;
    } else if (queueHead_ >= 16 && queueHead_ * 2 >= queue_.size()) {
        // A queue that never runs dry drops the taken half instead of growing for ever.
        queue_.erase(queue_.begin(), queue_.begin() + static_cast<std::ptrdiff_t>(queueHead_));
        queueHead_ = 0;
    }
    return command;
}

void CActionObject::StepMotion() {
    // A fixed pattern or a missing animation leaves pattern_ as it is.
    if (!anime_ || fixedPattern_) return;
    // AdvanceMotion leaves the time alone and answers −1 for a motion that lasts no frames,
    // so an empty motion never divides by its duration.
    pattern_ = anime_->AdvanceMotion(motion_, motionTime_, 1, true);
}

}  // namespace kovra
