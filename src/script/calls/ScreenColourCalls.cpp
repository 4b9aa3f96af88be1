/*
 * Registers screen colour calls 221 to 224, which darken, brighten, tint or screen the whole
 * picture. Each handler builds the three values and a small lambda that names its effect, then
 * passes both to the shared Colour method. Colour writes the mode and values into the game state
 * record before it checks for replay, so replaying still restores the state. Outside replay it
 * starts the effect over the call's time, reveals the current background and may put the script
 * into a transition wait.
 */
#include "script/calls/ScreenColourCalls.h"

#include <array>
#include <memory>

#include "scene/CVisual.h"
#include "scene/SceneStage.h"
#include "scene/ScreenEffects.h"
#include "script/ScriptContext.h"
#include "script/UnitConversions.h"
#include "script/calls/CallRegistration.h"

namespace kovra {

namespace {

class ScreenColourCalls {
public:
    explicit ScreenColourCalls(const ScreenColourCallServices& services) : s_(services) {}

    /// Records the colour effect and, unless replaying, starts it, reveals the background and
    /// waits when asked. `start` receives the timing and the three recorded values.
    template <class Start>
    void Colour(const EngineCall& call, int32_t mode, std::array<int32_t, 3> values,
                int waitArgument, Start start) const {
        GameStateRecord& record = *s_.context->record;
        // Slot 0 of colourEffect holds the mode and slots 1 to 3 hold the values, so darkening and
        // brightening store their amount followed by two zeros.
        record.colourEffect[0] = mode;
        for (int i = 0; i < 3; ++i) record.colourEffect[i + 1] = values[static_cast<size_t>(i)];
        if (s_.context->replayMode) return;
        // One time argument gives both the frame count and the curve selector of the effect.
        const int32_t time = call.Int(0);
        start(EffectTiming{units::TimeToFrames(time),
                           static_cast<uint32_t>(units::TimeCurveSelector(time))},
              values);
        // The background is revealed only when there is one; with none, ScreenHidden keeps
        // treating the scene as hidden.
        if (CVisual* background = CurrentBackground(*s_.stage)) {
            background->SetRevealed(true);
            s_.stage->screenBlank = false;
            // The record agrees, or a save made now would come back blank.
            if (record.backgroundNumber >= 0) record.screenBlank = 0;
        }
        // The wait flag follows the value arguments: index 2 for darken and brighten, which take
        // one amount, and index 4 for tint and screen, which take three colour values.
        if (call.Int(waitArgument) != 0) {
            s_.context->scriptState = scriptstate::kTransition;
            s_.context->waitKind = effect_kind::kColour;
        }
    }

    ScreenEffects& Effects() const { return *s_.effects; }

    // The services are kept by value, and their pointers are neither owned nor checked here.
    const ScreenColourCallServices s_;
};

}  // namespace

void RegisterScreenColourCalls(EngineCallDispatcher& dispatcher,
                               const ScreenColourCallServices& services) {
    // One const instance, held by a shared_ptr, is handed to the registrar and is passed to every
    // handler as `s`.
    const auto on = CallRegistrar(dispatcher, std::make_shared<const ScreenColourCalls>(services));
    using S = const ScreenColourCalls&;
    using C = const EngineCall&;
    using V = std::array<int32_t, 3>;
    // Darkening and brightening take the amount in percent.
    on(221, [](S s, C call) {  // DarkenScreen
        s.Colour(call, colour_mode::kDarken, {units::PercentToFixed(call.Int(1)), 0, 0}, 2,
                 [&s](EffectTiming t, V v) { s.Effects().DarkenScreen(t, v[0]); });
    });
    on(222, [](S s, C call) {  // BrightenScreen
        s.Colour(call, colour_mode::kBrighten, {units::PercentToFixed(call.Int(1)), 0, 0}, 2,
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
}

}  // namespace kovra
