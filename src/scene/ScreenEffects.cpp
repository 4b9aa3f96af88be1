/*
 * Keeps the script's screen effects as tweens and moves them once per update. Start functions
 * retarget tweens from their present values through Animate. Advance walks the 17 groups of
 * GroupAt in index order: the quake amplitude, then the quake's shakes, then each wave channel's
 * phase before its group, then the rest. GroupAt's table also answers IsRunning. Publish hands the
 * scene stage a pointer to the parameters plus copies of the camera and shakes. The skip flag of
 * the last Advance makes UnlessSkipping put tilts and the camera at their targets at once.
 */
#include "scene/ScreenEffects.h"

#include <algorithm>

#include "scene/SceneStage.h"

namespace kovra {

namespace {

// StepQuake tests these bits in quake_.Flags() to send the offset to the scene, the windows or
// both.
constexpr uint32_t kShakesScene = 0x100;
constexpr uint32_t kShakesWindows = 0x200;

// Only the high word picks the curve: 0x10005 masks to 0x10000 and eases in. Starting from Value()
// lets a retarget in mid-animation carry on from where the tween stands.
void Animate(Tween& tween, EffectTiming timing, int32_t to) {
    switch (timing.curve & 0xFFFF0000u) {
        case EffectTiming::kEaseIn:
            tween.SetEaseIn(timing.frames, tween.Value(), to);
            break;
        case EffectTiming::kEaseOut:
            tween.SetEaseOut(timing.frames, tween.Value(), to);
            break;
        default:
            tween.SetLinear(timing.frames, tween.Value(), to);
            break;
    }
}

// A zero-frame tween from `value` to `value` rests finished there, so its group stops counting as
// running.
void Hold(Tween& tween, int32_t value) {
    tween.SetLinear(0, value, value);
}

/// Trail opacity of a trail `length` frames long.
int32_t TrailOpacity(int32_t length) {
    // Integer division: length 3 gives 85, length 1 gives 256 (no trail), and any length above 256
    // gives 0.
    return length <= 0 ? 256 : 256 / length;
}

}  // namespace

// The parameters reset themselves; the tweens held here live outside them. `random_` is kept.
void ScreenEffects::Reset(int screenWidth, int screenHeight) {
    parameters_.Reset(screenWidth, screenHeight);
    Hold(cameraX_, 0);
    Hold(cameraY_, 0);
    for (Tween& speed : phaseSpeed_) Hold(speed, 0);
    Hold(quakeAmplitude_, 0);
    quake_ = QuakeMotion{};
    // Zeroed so that a Publish before the next Advance hands the stage no offset.
    sceneShake_ = windowShake_ = {};
    skipping_ = false;
}

// The first tween of each group stands for the whole group; each kind appears once, so IsRunning
// and StepGroup find one group per kind.
ScreenEffects::Group ScreenEffects::GroupAt(int index) const {
    const ScreenParameters& p = parameters_;
    switch (index) {
        case 0:
            return {{&quakeAmplitude_}, 1, effect_kind::kQuake};
        case 1:
            return {{&p.waveAmpX, &phaseSpeed_[0]}, 2, effect_kind::kWaveA};
        case 2:
            return {{&p.waveAmpY, &phaseSpeed_[1]}, 2, effect_kind::kWaveA + 1};
        case 3:
            return {{&p.vwaveAmpX, &phaseSpeed_[2]}, 2, effect_kind::kWaveA + 2};
        case 4:
            return {{&p.vwaveAmpY, &phaseSpeed_[3]}, 2, effect_kind::kWaveA + 3};
        case 5:
            return {{&p.waveJitter, &p.waveJitterChance}, 2, effect_kind::kWaveA + 4};
        case 6:
            return {{&p.vwaveJitter, &p.vwaveJitterChance}, 2, effect_kind::kWaveA + 5};
        case 7:
            return {{&p.blurOpacity, &p.blurDistance, &p.blurCopies}, 3, effect_kind::kBlur};
        case 8:
            return {{&p.zoomX, &p.zoomY, &p.zoomCentreX, &p.zoomCentreY}, 4, effect_kind::kZoom};
        case 9:
            return {{&p.tiltZ}, 1, effect_kind::kTilt};
        case 10:
            return {{&p.tiltY, &p.tiltX}, 2, effect_kind::kTilt3D};
        case 11:
            return {{&p.afterimageOpacity, &p.afterimageZoom, &p.afterimageDrift},
                    3,
                    effect_kind::kAfterimage};
        case 12:
            return {{&cameraX_, &cameraY_}, 2, effect_kind::kCamera};
        case 13:
            return {{&p.colourR, &p.colourG, &p.colourB}, 3, effect_kind::kColour};
        case 14:
            return {{&p.mosaic}, 1, effect_kind::kMosaic};
        case 15:
            return {
                {&p.viewLeft, &p.viewTop, &p.viewRight, &p.viewBottom}, 4, effect_kind::kViewport};
        default:
            // Index 16, and any index outside 0..15, gives the border group.
            return {{&p.borderR, &p.borderG, &p.borderB}, 3, effect_kind::kBorder};
    }
}

// Kinds without a group, such as kNone or the transitions' 0, end the loop without a match and
// give false.
bool ScreenEffects::IsRunning(int32_t kind) const {
    for (int i = 0; i < kGroups; ++i) {
        const Group group = GroupAt(i);
        if (group.kind == kind) return !group.tweens[0]->Finished();
    }
    return false;
}

void ScreenEffects::StepGroup(int index, const EffectFrameInput& input) {
    const Group group = GroupAt(index);
    // Once the first tween is finished the group's other tweens are not stepped either.
    if (group.tweens[0]->Finished()) return;
    // Clicks never shorten a colour change.
    const bool clickedThrough =
        input.click && group.kind != effect_kind::kColour && input.waitKind == group.kind;
    for (int i = 0; i < group.count; ++i) {
        // The group's tweens are members of this object, reached through the const table.
        Tween& tween = const_cast<Tween&>(*group.tweens[i]);
        // The step comes before Finish, so a finished tween rests exactly on its target.
        tween.Advance();
        if (input.skipping || clickedThrough) tween.Finish();
    }
}

// The phase moves by 64 × the phase speed a frame and stays within one turn both ways: a
// negative speed would otherwise drive it down without bound until it overflowed. The wave
// drawing masks the phase, so the picture is the same.
void ScreenEffects::AdvancePhase(int channel) {
    int32_t* phases[] = {&parameters_.wavePhaseX, &parameters_.wavePhaseY, &parameters_.vwavePhaseX,
                         &parameters_.vwavePhaseY};
    int32_t& phase = *phases[channel];
    // Widened to 64 bits before the sum. Phase 65500 at speed 2 gives 65628 and wraps to 92; phase
    // 10 at speed −1 gives −54, whose truncated remainder −54 plus 65536 is 65482.
    const int64_t moved = int64_t{phase} + 64 * int64_t{phaseSpeed_[channel].Value()};
    phase = static_cast<int32_t>(((moved % 65536) + 65536) % 65536);
}

void ScreenEffects::StepQuake() {
    // Group 0 has already been stepped, so the quake uses this update's amplitude.
    const ShakeOffset at = quake_.Step(quakeAmplitude_.Value(), *random_);
    const uint32_t flags = quake_.Flags();
    sceneShake_ = flags & kShakesScene ? at : ShakeOffset{};
    windowShake_ = flags & kShakesWindows ? at : ShakeOffset{};
}

void ScreenEffects::Advance(const EffectFrameInput& input) {
    // Stored for the Start functions called before the next update.
    skipping_ = input.skipping;
    StepGroup(0, input);
    StepQuake();
    for (int channel = 0; channel < 4; ++channel) {
        // The phase moves with the speed as it stood before this update's step of its group.
        AdvancePhase(channel);
        StepGroup(1 + channel, input);
    }
    for (int i = 5; i < kGroups; ++i) StepGroup(i, input);
}

void ScreenEffects::Publish(SceneStage& stage) const {
    // The stage reads `parameters_` in place, so later changes show without another Publish; the
    // camera and shakes are copies and need one every update.
    stage.screen = &parameters_;
    stage.cameraX = cameraX_.Value();
    stage.cameraY = cameraY_.Value();
    stage.shakeX = sceneShake_.x;
    stage.shakeY = sceneShake_.y;
    stage.windowShakeX = windowShake_.x;
    stage.windowShakeY = windowShake_.y;
}

EffectTiming ScreenEffects::UnlessSkipping(EffectTiming timing) const {
    // Only the frame count changes; the curve is kept.
    if (skipping_) timing.frames = 0;
    return timing;
}

void ScreenEffects::StartColour(int32_t mode, EffectTiming timing, int32_t r, int32_t g,
                                int32_t b) {
    ScreenParameters& p = parameters_;
    if (p.colourMode != mode) {
        // A new mode starts from the values at which it changes nothing.
        const int32_t others = mode == colour_mode::kTint ? 255 : 0;
        Hold(p.colourR, mode == colour_mode::kDarken ? 256 : others);
        Hold(p.colourG, others);
        Hold(p.colourB, others);
        // The same mode keeps its values, so a second darken moves on from the present amount.
        p.colourMode = mode;
    }
    Animate(p.colourR, timing, r);
    Animate(p.colourG, timing, g);
    Animate(p.colourB, timing, b);
}

void ScreenEffects::FinishColour() {
    parameters_.colourR.Finish();
    parameters_.colourG.Finish();
    parameters_.colourB.Finish();
}

void ScreenEffects::DarkenScreen(EffectTiming timing, int32_t amount) {
    // Darken and brighten carry the amount in R; G and B go to 0.
    StartColour(colour_mode::kDarken, timing, amount, 0, 0);
}

void ScreenEffects::BrightenScreen(EffectTiming timing, int32_t amount) {
    StartColour(colour_mode::kBrighten, timing, amount, 0, 0);
}

void ScreenEffects::TintScreen(EffectTiming timing, int32_t r, int32_t g, int32_t b) {
    StartColour(colour_mode::kTint, timing, r, g, b);
}

void ScreenEffects::ScreenColour(EffectTiming timing, int32_t r, int32_t g, int32_t b) {
    StartColour(colour_mode::kScreen, timing, r, g, b);
}

void ScreenEffects::QuakeScreen(int32_t decayFrames, uint32_t flags, int32_t amplitude,
                                int32_t period) {
    // Neither routing bit means both.
    if ((flags & (kShakesScene | kShakesWindows)) == 0) flags |= kShakesScene | kShakesWindows;
    quake_.Start(flags, period);
    // A held amplitude leaves group 0 finished, so the quake keeps shaking while IsRunning(kQuake)
    // is already false.
    if (decayFrames == 0) {
        Hold(quakeAmplitude_, amplitude);
    } else {
        // Decay runs over its own frame count; skipping or a click still finishes it through
        // StepGroup.
        quakeAmplitude_.SetLinear(decayFrames, amplitude, 0);
    }
}

void ScreenEffects::ScreenWave(int channel, EffectTiming timing, int32_t amplitude, int32_t rowStep,
                               int32_t phaseSpeed) {
    ScreenParameters& p = parameters_;
    Tween* amplitudes[] = {&p.waveAmpX, &p.waveAmpY, &p.vwaveAmpX, &p.vwaveAmpY};
    int32_t* steps[] = {&p.waveSpeedX, &p.waveSpeedY, &p.vwaveSpeedX, &p.vwaveSpeedY};
    // Any channel number maps to 0..3, so 5 becomes channel 1.
    channel &= 3;
    *steps[channel] = rowStep;
    Animate(*amplitudes[channel], timing, amplitude);
    Animate(phaseSpeed_[channel], timing, phaseSpeed);
}

void ScreenEffects::ScreenWaveE(EffectTiming timing, int32_t jitter, int32_t chance) {
    Animate(parameters_.waveJitter, timing, jitter);
    Animate(parameters_.waveJitterChance, timing, chance);
}

void ScreenEffects::ScreenWaveF(EffectTiming timing, int32_t jitter, int32_t chance) {
    Animate(parameters_.vwaveJitter, timing, jitter);
    Animate(parameters_.vwaveJitterChance, timing, chance);
}

void ScreenEffects::BlurScreen(EffectTiming timing, int32_t type, int32_t opacity, int32_t distance,
                               int32_t copies) {
    ScreenParameters& p = parameters_;
    p.blurType = type;
    Animate(p.blurOpacity, timing, opacity);
    Animate(p.blurDistance, timing, distance);
    // Zero or negative copies animate to one.
    Animate(p.blurCopies, timing, std::max(copies, 1));
}

void ScreenEffects::ZoomScreen(EffectTiming timing, int32_t zoomX, int32_t zoomY, int32_t centreX,
                               int32_t centreY) {
    ScreenParameters& p = parameters_;
    Animate(p.zoomX, timing, zoomX);
    Animate(p.zoomY, timing, zoomY);
    Animate(p.zoomCentreX, timing, centreX);
    Animate(p.zoomCentreY, timing, centreY);
}

void ScreenEffects::TiltScreen(EffectTiming timing, int32_t angleZ) {
    // The tilts and camera go through UnlessSkipping, using the skip flag of the last Advance.
    Animate(parameters_.tiltZ, UnlessSkipping(timing), angleZ);
}

void ScreenEffects::TiltScreen3D(EffectTiming timing, int32_t angleY, int32_t angleX) {
    timing = UnlessSkipping(timing);
    Animate(parameters_.tiltY, timing, angleY);
    Animate(parameters_.tiltX, timing, angleX);
}

void ScreenEffects::StartAfterimage(EffectTiming timing, int32_t length, int32_t zoom,
                                    int32_t drift) {
    ScreenParameters& p = parameters_;
    Animate(p.afterimageOpacity, timing, TrailOpacity(length));
    Animate(p.afterimageZoom, timing, zoom);
    Animate(p.afterimageDrift, timing, drift);
}

void ScreenEffects::Afterimage(EffectTiming timing, int32_t length) {
    // The plain trail clears any angle left by AfterimageZoom.
    parameters_.afterimageDriftAngle = 0;
    StartAfterimage(timing, length, 0, 0);
}

void ScreenEffects::AfterimageZoom(EffectTiming timing, int32_t length, int32_t angle,
                                   int32_t zoom) {
    parameters_.afterimageDriftAngle = angle;
    StartAfterimage(timing, length, zoom, 0);
}

void ScreenEffects::AfterimageDrift(EffectTiming timing, int32_t length, int32_t drift) {
    parameters_.afterimageDriftAngle = 0;
    StartAfterimage(timing, length, 0, drift);
}

void ScreenEffects::MoveCamera(EffectTiming timing, int32_t x, int32_t y) {
    timing = UnlessSkipping(timing);
    Animate(cameraX_, timing, x);
    Animate(cameraY_, timing, y);
}

void ScreenEffects::LimitCamera(int32_t maxX, int32_t maxY) {
    // Only a camera beyond the limit moves; none is raised. Holding cameraX_ makes the camera
    // group count as finished, so cameraY_ is no longer stepped either.
    if (cameraX_.Value() > maxX) Hold(cameraX_, maxX);
    if (cameraY_.Value() > maxY) Hold(cameraY_, maxY);
}

void ScreenEffects::MosaicScreen(EffectTiming timing, int32_t factor) {
    // A factor of 0 switches the mosaic off.
    Animate(parameters_.mosaic, timing, factor);
}

void ScreenEffects::SetViewport(EffectTiming timing, int32_t left, int32_t top, int32_t right,
                                int32_t bottom) {
    ScreenParameters& p = parameters_;
    // An empty rectangle stands for the whole screen.
    Animate(p.viewLeft, timing, left);
    Animate(p.viewTop, timing, top);
    Animate(p.viewRight, timing, right);
    Animate(p.viewBottom, timing, bottom);
}

void ScreenEffects::SetBorderColour(EffectTiming timing, int32_t r, int32_t g, int32_t b) {
    ScreenParameters& p = parameters_;
    // Animated like the other groups; StepGroup finishes it while skipping or on a click when the
    // script waits for kBorder.
    Animate(p.borderR, timing, r);
    Animate(p.borderG, timing, g);
    Animate(p.borderB, timing, b);
}

}  // namespace kovra
