#pragma once
// When the main script's wait on a transition or a screen effect is over.

#include "scene/SceneStage.h"
#include "scene/ScreenEffects.h"
#include "script/ScriptContext.h"

namespace kovra {

/// The release rule of the transition and screen-effect wait state, by the context's wait
/// kind: 0 once no transition runs; 1..13 and 15..17 once that effect group has finished; 14
/// once the camera has stopped, which does not release yet: it clears `frameDrawn` and moves
/// the script on to waiting for one more drawn frame, so that the camera's last position is
/// on screen before the script goes on. Any other kind waits for ever.
bool ScreenWaitOver(ScriptContext& script, const ScreenEffects& effects, const SceneStage& stage,
                    bool& frameDrawn);

}  // namespace kovra
