#pragma once
// Engine calls of the screen colour: darkening, brightening, tinting and screening the whole
// scene toward a colour. Showing a colour on a background reveals it: from then on the player
// sees the scene and characters play their fades.

#include "script/EngineCallDispatcher.h"

namespace kovra {

class ScreenEffects;
struct SceneStage;
struct ScriptContext;

struct ScreenColourCallServices {
    ScriptContext* context = nullptr;
    ScreenEffects* effects = nullptr;
    SceneStage* stage = nullptr;
};

/// Calls 221-224.
void RegisterScreenColourCalls(EngineCallDispatcher& dispatcher,
                               const ScreenColourCallServices& services);

}  // namespace kovra
