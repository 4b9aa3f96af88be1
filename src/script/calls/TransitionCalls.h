#pragma once
// Engine calls that start screen transitions (fades, cross-fades, mosaics, slides, curtains,
// rule wipes, card turns, ripples): each records what the screen shows after it (the scene,
// or a black or white blank) and, unless replaying, has the starter make the transition; the
// script waits for it unless the call's last argument says not to.

#include "script/EngineCallDispatcher.h"

namespace kovra {

class TransitionStarter;
struct ScriptContext;

struct TransitionCallServices {
    ScriptContext* context = nullptr;
    TransitionStarter* starter = nullptr;
};

/// Calls 171-219.
void RegisterTransitionCalls(EngineCallDispatcher& dispatcher, const TransitionCallServices& services);

}  // namespace kovra
