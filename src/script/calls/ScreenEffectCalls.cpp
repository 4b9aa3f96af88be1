/*
 * Registers calls 220 to 259 for whole-screen effects, using one shared ScreenEffectCalls object
 * that holds the services. Each handler first writes its values into a fixed part of the game
 * state record, so a replay restores them. It then calls Live, which returns at once while
 * replaying. Otherwise Live starts the effect through ScreenEffects with timing taken from
 * argument 0, and it sets the transition state with an effect kind when the call's wait flag is
 * on. The wait calls only set that state, and the frame loop releases it.
 */
#include "script/calls/ScreenEffectCalls.h"

#include <algorithm>
#include <initializer_list>
#include <memory>

#include "scene/CVisual.h"
#include "scene/SceneStage.h"
#include "scene/ScreenEffects.h"
#include "script/ScriptContext.h"
#include "script/UnitConversions.h"
#include "script/calls/CallRegistration.h"

namespace kovra {

namespace {

using units::DegreesToAngle;
using units::PercentToFixed;

/// Where each call's values start in the record's screen-effect area (calls 225-232).
constexpr int kQuakeValues = 0, kWaveValues = 3, kJitterValues = 15, kBlurValues = 19;
/// Shakes of the quake: the scene and the windows.
constexpr int32_t kShakeBoth = 0x300;

class ScreenEffectCalls {
public:
    explicit ScreenEffectCalls(const ScreenEffectCallServices& services) : s_(services) {}

    GameStateRecord& Record() const { return *s_.context->record; }
    ScreenEffects& Effects() const { return *s_.effects; }
    bool Replaying() const { return s_.context->replayMode; }

    /// The timing of the call's time argument (argument 0).
    static EffectTiming Timing(const EngineCall& call) {
        // Both the frame count and the curve selector come from this single argument.
        const int32_t time = call.Int(0);
        return {units::TimeToFrames(time), static_cast<uint32_t>(units::TimeCurveSelector(time))};
    }
    static void Put(int32_t* field, std::initializer_list<int32_t> values) {
        // Writes exactly as many ints as listed, one after another from `field`; the caller must
        // choose a field with that much room.
        std::copy(values.begin(), values.end(), field);
    }

    /// The effect call's live part and wait: unless replaying, `start` runs and, with the
    /// wait argument set, the script waits for `kind`.
    template <class Start>
    void Live(const EngineCall& call, int waitArgument, int32_t kind, Start start) const {
        // Callers record their values before calling Live, so the record is updated whether or not
        // the effect actually runs.
        if (Replaying()) return;
        start();
        if (call.Int(waitArgument) != 0) Wait(kind);
    }
    void Wait(int32_t kind) const {
        // Kind 0, used by call 220, means the running transition rather than one particular
        // effect.
        s_.context->scriptState = scriptstate::kTransition;
        s_.context->waitKind = kind;
    }

    /// Calls 221-224: the colour effect, which also reveals the background.
    template <class Start>
    void Colour(const EngineCall& call, int32_t mode, std::array<int32_t, 3> values,
                int waitArgument, Start start) const {
        GameStateRecord& record = Record();
        // Four ints go in: the mode in slot 0, then the three values.
        Put(record.colourEffect, {mode, values[0], values[1], values[2]});
        Live(call, waitArgument, effect_kind::kColour, [&] {
            start(Timing(call), values);
            if (CVisual* background = CurrentBackground(*s_.stage)) {
                background->SetRevealed(true);
                s_.stage->screenBlank = false;
                // The record agrees, or a save made now would come back blank.
                if (record.backgroundNumber >= 0) record.screenBlank = 0;
            }
        });
    }

    void Quake(const EngineCall& call) const {
        int32_t bits = call.Int(1);
        // If the call sets neither shake bit, both are set: bits 0x5 become 0x305, while 0x100
        // stays 0x100.
        if ((bits & kShakeBoth) == 0) bits |= kShakeBoth;
        const int32_t decay = units::TimeToFrames(call.Int(0));
        const int32_t amplitude = call.Int(2);
        // The period is at least one frame, so a time of 0 still gives a period of 1.
        const int32_t period = std::max(1, units::TimeToFrames(call.Int(3)));
        // A quake with no decay is recorded with its amplitude; a decaying quake is recorded with
        // amplitude 0.
        Put(Record().screenEffects + kQuakeValues, {bits, decay == 0 ? amplitude : 0, period});
        if (Replaying()) return;
        Effects().QuakeScreen(decay, static_cast<uint32_t>(bits), amplitude, period);
        // A quake never holds the script while skipping.
        if (call.Int(4) != 0 && !s_.stage->skipping) Wait(effect_kind::kQuake);
    }

    /// Waves A-D (channel 0..3): amplitude and phase speed animated, the row step at once.
    void Wave(const EngineCall& call, int channel) const {
        // Each wave takes three record slots starting at 3: wave A fills 3 to 5 and wave D fills
        // 12 to 14. Jitter begins right after, at 15.
        Put(Record().screenEffects + kWaveValues + 3 * channel, {call.Int(1), call.Int(2), call.Int(3)});
        // The wait kinds of the waves run in sequence from kWaveA, and every wave takes its wait
        // flag at argument 4.
        Live(call, 4, effect_kind::kWaveA + channel, [&] {
            Effects().ScreenWave(channel, Timing(call), call.Int(1), call.Int(2), call.Int(3));
        });
    }

    /// Row (E, 0) or column (F, 1) jitter.
    void Jitter(const EngineCall& call, int which) const {
        // Row jitter fills slots 15 and 16 and column jitter fills 17 and 18, which leaves 19
        // onward for the blur.
        Put(Record().screenEffects + kJitterValues + 2 * which, {call.Int(1), call.Int(2)});
        // The jitter kinds come after the four wave kinds, at kWaveA + 4 and kWaveA + 5.
        Live(call, 3, effect_kind::kWaveA + 4 + which, [&] {
            if (which == 0) {
                Effects().ScreenWaveE(Timing(call), call.Int(1), call.Int(2));
            } else {
                Effects().ScreenWaveF(Timing(call), call.Int(1), call.Int(2));
            }
        });
    }

    /// Afterimages of `length` frames (opacity 256 ÷ length; none for length ≤ 0).
    void Afterimage(const EngineCall& call, int32_t zoom, int32_t angle, int32_t drift,
                    int waitArgument) const {
        const int32_t length = call.Int(1);
        // The first value is 256 divided by the length: a length of 4 records 64, and a length of
        // 0 or less records 256.
        Put(Record().afterimage, {length > 0 ? 256 / length : 256, zoom, angle, drift});
        Live(call, waitArgument, effect_kind::kAfterimage, [&] {
            // Zoom or angle takes precedence over drift. Call 237 passes a drift of 0 and call 238
            // passes a zoom and angle of 0, so each of them reaches only its own branch.
            if (zoom != 0 || angle != 0) {
                Effects().AfterimageZoom(Timing(call), length, angle, zoom);
            } else if (drift != 0) {
                Effects().AfterimageDrift(Timing(call), length, drift);
            } else {
                Effects().Afterimage(Timing(call), length);
            }
        });
    }

    const ScreenEffectCallServices s_;
};

}  // namespace

void RegisterScreenEffectCalls(EngineCallDispatcher& dispatcher,
                               const ScreenEffectCallServices& services) {
    const auto on = CallRegistrar(dispatcher, std::make_shared<const ScreenEffectCalls>(services));
    using S = const ScreenEffectCalls&;
    using C = const EngineCall&;
    using V = std::array<int32_t, 3>;

    on(220, [](S s, C) {  // WaitTransition
        // Starts nothing; outside replay it only holds the script with kind 0.
        if (!s.Replaying()) s.Wait(0);
    });
    // Darkening and brightening take the amount in percent.
    on(221, [](S s, C call) {  // DarkenScreen
        s.Colour(call, colour_mode::kDarken, {PercentToFixed(call.Int(1)), 0, 0}, 2,
                 [&s](EffectTiming t, V v) { s.Effects().DarkenScreen(t, v[0]); });
    });
    on(222, [](S s, C call) {  // BrightenScreen
        s.Colour(call, colour_mode::kBrighten, {PercentToFixed(call.Int(1)), 0, 0}, 2,
                 [&s](EffectTiming t, V v) { s.Effects().BrightenScreen(t, v[0]); });
    });
    on(223, [](S s, C call) {  // TintScreen
        s.Colour(call, colour_mode::kTint, {call.Int(1), call.Int(2), call.Int(3)}, 4,
                 [&s](EffectTiming t, V v) { s.Effects().TintScreen(t, v[0], v[1], v[2]); });
    });
    on(224, [](S s, C call) {  // ScreenColour
        s.Colour(call, colour_mode::kScreen, {call.Int(1), call.Int(2), call.Int(3)}, 4,
                 [&s](EffectTiming t, V v) { s.Effects().ScreenColour(t, v[0], v[1], v[2]); });
    });
    on(225, [](S s, C call) { s.Quake(call); });
    for (int channel = 0; channel < 4; ++channel) {
        // Calls 226 to 229 are waves A to D, and each lambda captures its channel by value.
        on(226 + static_cast<uint32_t>(channel), [channel](S s, C call) { s.Wave(call, channel); });
    }
    on(230, [](S s, C call) { s.Jitter(call, 0); });
    on(231, [](S s, C call) { s.Jitter(call, 1); });
    on(232, [](S s, C call) {  // BlurScreen: the type at once, fewer than one copy counts as one
        const int32_t type = call.Int(1), opacity = PercentToFixed(call.Int(2));
        // A copy count below one is raised to one: 0 or -3 both become 1.
        const int32_t distance = call.Int(3), copies = std::max(1, call.Int(4));
        s.Put(s.Record().screenEffects + kBlurValues, {type, opacity, distance, copies});
        s.Live(call, 5, effect_kind::kBlur, [&] {
            s.Effects().BlurScreen(s.Timing(call), type, opacity, distance, copies);
        });
    });
    on(233, [](S s, C call) {  // ZoomScreen
        const int32_t zoomX = PercentToFixed(call.Int(1)), zoomY = PercentToFixed(call.Int(2));
        // Only the two zoom factors are converted; arguments 3 and 4 are recorded and passed on
        // unchanged.
        s.Put(s.Record().screenZoom, {zoomX, zoomY, call.Int(3), call.Int(4)});
        s.Live(call, 5, effect_kind::kZoom, [&] {
            s.Effects().ZoomScreen(s.Timing(call), zoomX, zoomY, call.Int(3), call.Int(4));
        });
    });
    on(234, [](S s, C call) {  // TiltScreen
        // The converted angle is what the record keeps and what the effect receives.
        const int32_t angle = DegreesToAngle(call.Int(1));
        s.Record().tiltView = angle;
        s.Live(call, 2, effect_kind::kTilt, [&] { s.Effects().TiltScreen(s.Timing(call), angle); });
    });
    on(235, [](S s, C call) {  // TiltScreen3D
        const int32_t first = DegreesToAngle(call.Int(1)), second = DegreesToAngle(call.Int(2));
        s.Put(s.Record().tilts, {first, second});
        s.Live(call, 3, effect_kind::kTilt3D,
               [&] { s.Effects().TiltScreen3D(s.Timing(call), first, second); });
    });
    // The wait flag comes right after each call's value arguments: index 2 here, 4 for the zoom
    // variant and 3 for drift.
    on(236, [](S s, C call) { s.Afterimage(call, 0, 0, 0, 2); });  // Afterimage
    on(237, [](S s, C call) {  // AfterimageZoom: the zoom in pixels a frame, as the effect takes it
        s.Afterimage(call, call.Int(3), DegreesToAngle(call.Int(2)), 0, 4);
    });
    on(238, [](S s, C call) { s.Afterimage(call, 0, 0, call.Int(2), 3); });  // AfterimageDrift
    on(239, [](S s, C call) {  // MoveCamera
        // The camera position is recorded in raw arguments, the same values MoveCamera receives.
        s.Record().cameraX = call.Int(1);
        s.Record().cameraY = call.Int(2);
        s.Live(call, 3, effect_kind::kCamera,
               [&] { s.Effects().MoveCamera(s.Timing(call), call.Int(1), call.Int(2)); });
    });
    on(240, [](S s, C call) {  // MosaicScreen
        s.Record().mosaic = call.Int(1);
        s.Live(call, 2, effect_kind::kMosaic,
               [&] { s.Effects().MosaicScreen(s.Timing(call), call.Int(1)); });
    });
    on(241, [](S s, C call) {  // SetViewport
        s.Put(s.Record().viewport, {call.Int(1), call.Int(2), call.Int(3), call.Int(4)});
        s.Live(call, 5, effect_kind::kViewport, [&] {
            s.Effects().SetViewport(s.Timing(call), call.Int(1), call.Int(2), call.Int(3), call.Int(4));
        });
    });
    on(242, [](S s, C call) {  // SetBorderColour
        s.Put(s.Record().borderColour, {call.Int(1), call.Int(2), call.Int(3)});
        s.Live(call, 4, effect_kind::kBorder, [&] {
            s.Effects().SetBorderColour(s.Timing(call), call.Int(1), call.Int(2), call.Int(3));
        });
    });
    // WaitScreenEffect: kinds 1-12 (243-254) and 14-17 (256-259); no call waits for 13 alone.
    for (int32_t kind = effect_kind::kColour; kind <= effect_kind::kBorder; ++kind) {
        if (kind == effect_kind::kAfterimage) continue;
        // The kind is captured by value, so each registered call waits on its own kind.
        on(242 + static_cast<uint32_t>(kind), [kind](S s, C) {
            if (!s.Replaying()) s.Wait(kind);
        });
    }
}

}  // namespace kovra
