/*
 * Decides each frame whether the main script's transition or screen-effect wait is released, from
 * the context's wait kind, the running effects and the stage's active transition.
 */
#include "app/ScreenWait.h"

namespace kovra {

bool ScreenWaitOver(ScriptContext& script, const ScreenEffects& effects, const SceneStage& stage,
                    bool& frameDrawn) {
    const int32_t kind = script.waitKind;
    if (kind == 0) return !stage.activeTransition;
    // Camera waits never release here: once the camera stops, the flag is cleared and the script
    // passes to the frame-drawn state.
    if (kind == effect_kind::kCamera) {
        if (effects.IsRunning(kind)) return false;
        frameDrawn = false;
        script.scriptState = scriptstate::kFrameDrawn;
        return false;
    }
    if (kind < effect_kind::kColour || kind > effect_kind::kBorder) return false;
    return !effects.IsRunning(kind);
}

}  // namespace kovra
