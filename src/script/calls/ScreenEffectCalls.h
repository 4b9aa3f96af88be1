#pragma once
// Engine calls of the whole-screen effects: the screen colour, quake, raster waves, blur,
// zoom, tilts, afterimages, camera, mosaic, viewport and border, and the waits for them and
// for the running transition. Each records its values, then, unless replaying, starts the
// effect over the call's time. Showing a colour on a background reveals it: from then on the
// player sees the scene and characters play their fades.

#include "script/EngineCallDispatcher.h"

namespace kovra {

class ScreenEffects;
struct SceneStage;
struct ScriptContext;

struct ScreenEffectCallServices {
    ScriptContext* context = nullptr;
    ScreenEffects* effects = nullptr;
    SceneStage* stage = nullptr;
};

/// Calls 220-259.
void RegisterScreenEffectCalls(EngineCallDispatcher& dispatcher,
                               const ScreenEffectCallServices& services);

}  // namespace kovra
