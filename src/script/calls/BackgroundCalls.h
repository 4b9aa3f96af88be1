#pragma once
// Engine calls of the background: showing one row of the picture list (or a capture of the
// screen) behind everything, its overlays, zoom, blur and fades, and the waits for them.

#include "scene/CVisual.h"
#include "script/EngineCallDispatcher.h"

namespace kovra {

class CObjectManager;
class GameControl;
class ScreenEffects;
class UserSettings;
struct ScriptContext;

struct BackgroundCallServices {
    ScriptContext* context = nullptr;
    CObjectManager* objects = nullptr;
    const VisualServices* visuals = nullptr;
    ScreenEffects* effects = nullptr;  // the camera
    UserSettings* settings = nullptr;  // the pictures seen (persistent array B)
    GameControl* control = nullptr;    // writes the user settings
};

void RegisterBackgroundCalls(EngineCallDispatcher& dispatcher,
                             const BackgroundCallServices& services);

/// The release rule of the background wait, by the context's wait kind: 0 once the
/// background's actions are all over, 1 its zoom, 2 its blur, 3 and 4 its fade; at once
/// without a background or for another kind.
bool BackgroundWaitOver(const ScriptContext& script, const SceneStage& stage);

}  // namespace kovra
