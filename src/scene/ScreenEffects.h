#pragma once
// The screen effects the script starts, animated once per update: colour, quake, raster waves,
// blur, zoom, tilts, afterimage, camera, mosaic, viewport and border. The game controller
// holds one instance; the compositor reads its parameters and the scene stage its shakes.
//
// The animated values form 17 groups, advanced in a fixed order. A group runs while its first
// tween is unfinished; each update it moves one step, and then finishes at once while
// skipping, or when the script waits on the group's kind and the player clicks (the colour
// group only finishes early while skipping). Each Start… function animates its group from the
// values it holds now to the targets over `timing`.

#include <array>
#include <cstdint>

#include "platform/Random.h"
#include "scene/QuakeMotion.h"
#include "scene/ScreenParameters.h"
#include "scene/Tween.h"

namespace kovra {

struct SceneStage;

/// The kinds a script waits for on screen effects (group kinds; 0 is the transitions').
namespace effect_kind {
constexpr int32_t kNone = -1;  // not waiting on a screen effect
constexpr int32_t kColour = 1;
constexpr int32_t kQuake = 2;
constexpr int32_t kWaveA = 3;  // B..F follow: 4..8
constexpr int32_t kBlur = 9;
constexpr int32_t kZoom = 10;
constexpr int32_t kTilt = 11;
constexpr int32_t kTilt3D = 12;
constexpr int32_t kAfterimage = 13;
constexpr int32_t kCamera = 14;
constexpr int32_t kMosaic = 15;
constexpr int32_t kViewport = 16;
constexpr int32_t kBorder = 17;
}  // namespace effect_kind

/// How a group moves to its targets: `frames` update frames (0: at once) along the curve the
/// script time's high word selects (0x10000 ease in, 0x20000 ease out, anything else
/// linear).
struct EffectTiming {
    static constexpr uint32_t kEaseIn = 0x10000;
    static constexpr uint32_t kEaseOut = 0x20000;
    int32_t frames = 0;
    uint32_t curve = 0;
};

/// What one update brings to the screen effects.
struct EffectFrameInput {
    bool skipping = false;
    /// The kind the script waits for in the transition/effect wait state; kNone otherwise.
    int32_t waitKind = effect_kind::kNone;
    /// The first mouse button pressed this frame, button A triggered, or the wheel turned
    /// toward the player.
    bool click = false;
};

class ScreenEffects {
public:
    /// `random` (the game's generator) picks the lines of random quakes; it must outlive this.
    explicit ScreenEffects(platform::Random& random) : random_(&random) {}

    /// No effect, zoom about the screen's centre, camera at (0, 0), no quake.
    void Reset(int screenWidth, int screenHeight);
    /// One update: every group in order, the quake's shakes, the wave phases.
    void Advance(const EffectFrameInput& input);
    /// Whether the group the script can wait for with `kind` is still moving. False for
    /// kinds without a group.
    bool IsRunning(int32_t kind) const;

    /// Points the stage at the parameters and hands it this update's camera and shakes.
    void Publish(SceneStage& stage) const;

    const ScreenParameters& Parameters() const { return parameters_; }
    ScreenParameters& Parameters() { return parameters_; }
    int32_t CameraX() const { return cameraX_.Value(); }
    int32_t CameraY() const { return cameraY_.Value(); }
    ShakeOffset SceneShake() const { return sceneShake_; }
    ShakeOffset WindowShake() const { return windowShake_; }
    const QuakeMotion& Quake() const { return quake_; }
    /// The phase-speed tween of wave channel 0..3 (A..D).
    const Tween& WavePhaseSpeed(int channel) const { return phaseSpeed_[channel & 3]; }

    // ---- starting effects (values already in engine units) ----
    /// Darkening to `amount` (256 none); the colour group restarts from 256 when the colour
    /// mode changes.
    void DarkenScreen(EffectTiming timing, int32_t amount);
    /// Brightening by `amount` (0 none), restarting from 0 on a mode change.
    void BrightenScreen(EffectTiming timing, int32_t amount);
    /// A tint toward (r, g, b) (255, 255, 255 none), restarting from white on a mode change.
    void TintScreen(EffectTiming timing, int32_t r, int32_t g, int32_t b);
    /// A screen blend with (r, g, b) (0, 0, 0 none), restarting from black on a mode change.
    void ScreenColour(EffectTiming timing, int32_t r, int32_t g, int32_t b);
    /// A new quake: `flags` as QuakeMotion's, plus 0x100 to shake the scene and 0x200 the
    /// windows (both when neither is given); `period` frames a swing. The amplitude holds
    /// steady without a decay time, else falls linearly to 0 over `decayFrames`.
    void QuakeScreen(int32_t decayFrames, uint32_t flags, int32_t amplitude, int32_t period);
    /// Wave channels A..D (0..3): amplitude and phase speed animated, the per-row phase step
    /// set at once.
    void ScreenWave(int channel, EffectTiming timing, int32_t amplitude, int32_t rowStep,
                    int32_t phaseSpeed);
    void ScreenWaveA(EffectTiming t, int32_t amp, int32_t step, int32_t speed) {
        ScreenWave(0, t, amp, step, speed);
    }
    void ScreenWaveB(EffectTiming t, int32_t amp, int32_t step, int32_t speed) {
        ScreenWave(1, t, amp, step, speed);
    }
    void ScreenWaveC(EffectTiming t, int32_t amp, int32_t step, int32_t speed) {
        ScreenWave(2, t, amp, step, speed);
    }
    void ScreenWaveD(EffectTiming t, int32_t amp, int32_t step, int32_t speed) {
        ScreenWave(3, t, amp, step, speed);
    }
    /// Random row (E) or column (F) shifts: amplitude and chance in percent.
    void ScreenWaveE(EffectTiming timing, int32_t jitter, int32_t chance);
    void ScreenWaveF(EffectTiming timing, int32_t jitter, int32_t chance);
    /// The type is set at once; fewer than one copy counts as one.
    void BlurScreen(EffectTiming timing, int32_t type, int32_t opacity, int32_t distance,
                    int32_t copies);
    void ZoomScreen(EffectTiming timing, int32_t zoomX, int32_t zoomY, int32_t centreX,
                    int32_t centreY);
    /// The tilts and the camera reach their targets at once while skipping.
    void TiltScreen(EffectTiming timing, int32_t angleZ);
    void TiltScreen3D(EffectTiming timing, int32_t angleY, int32_t angleX);
    /// Trails `length` frames long (opacity 256 ÷ length; 256, no trail, for length ≤ 0),
    /// without growth or drift.
    void Afterimage(EffectTiming timing, int32_t length);
    /// Trails that grow by `zoom` pixels a frame; the drift angle is set at once.
    void AfterimageZoom(EffectTiming timing, int32_t length, int32_t angle, int32_t zoom);
    /// Trails that move `drift` pixels a frame.
    void AfterimageDrift(EffectTiming timing, int32_t length, int32_t drift);
    void MoveCamera(EffectTiming timing, int32_t x, int32_t y);
    /// The screen colour at its target at once (a transition starting over a colour change).
    void FinishColour();
    /// A camera standing beyond `maxX` (or `maxY`) is put there at once: that axis's tween is
    /// replaced by a finished one at the limit. Cross-fades keep the new scene within the
    /// background this way.
    void LimitCamera(int32_t maxX, int32_t maxY);
    void MosaicScreen(EffectTiming timing, int32_t factor);
    void SetViewport(EffectTiming timing, int32_t left, int32_t top, int32_t right, int32_t bottom);
    void SetBorderColour(EffectTiming timing, int32_t r, int32_t g, int32_t b);

private:
    static constexpr int kGroups = 17;
    static constexpr int kMostTweens = 4;
    struct Group {
        std::array<const Tween*, kMostTweens> tweens{};
        int count = 0;
        int32_t kind = effect_kind::kNone;
    };
    /// The group at `index` (0..16, processing order).
    Group GroupAt(int index) const;
    void StepGroup(int index, const EffectFrameInput& input);
    void StepQuake();
    void AdvancePhase(int channel);
    void StartColour(int32_t mode, EffectTiming timing, int32_t r, int32_t g, int32_t b);
    void StartAfterimage(EffectTiming timing, int32_t length, int32_t zoom, int32_t drift);
    /// `timing`, or at once while skipping.
    EffectTiming UnlessSkipping(EffectTiming timing) const;

    platform::Random* random_;
    ScreenParameters parameters_;
    Tween cameraX_, cameraY_;
    std::array<Tween, 4> phaseSpeed_{};  // wave channels A..D
    Tween quakeAmplitude_;
    QuakeMotion quake_;
    ShakeOffset sceneShake_, windowShake_;
    bool skipping_ = false;  // the last update's skip flag
};

}  // namespace kovra
