#pragma once
// Engine calls that steer the game rather than the picture: waiting, random numbers, game
// variables, texts kept for the save screen, the skip label, and the jumps, calls and
// returns between script entries and images.

#include <cstdint>
#include <functional>

#include "script/EngineCallDispatcher.h"

namespace kovra {

class CScript;
class PersistentScriptData;
class ScriptScheduler;
class SystemDefinition;
struct ScriptContext;
namespace platform {
class Random;
}

/// What the flow calls reach: the script's own state, and the few engine-wide services of
/// the game controller above them.
struct FlowCallServices {
    ScriptContext* context = nullptr;
    ScriptScheduler* scheduler = nullptr;
    PersistentScriptData* scriptData = nullptr;
    CScript* mainRunner = nullptr;
    platform::Random* random = nullptr;
    const SystemDefinition* definition = nullptr;
    std::function<void(uint32_t mode)> setGameMode;
    std::function<void()> postQuit;
};

void RegisterFlowCalls(EngineCallDispatcher& dispatcher, const FlowCallServices& services);

}  // namespace kovra
