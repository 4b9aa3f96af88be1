#pragma once
// Engine calls that steer the game rather than the picture: waiting, random numbers, game
// variables, texts kept for the save screen, skipping and automatic saves, and the jumps,
// calls and returns between script entries and images.

#include <cstdint>

#include "script/EngineCallDispatcher.h"

namespace kovra {

class CPack;
class CScript;
class GameControl;
class UserSettings;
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
    UserSettings* settings = nullptr;  // holds the persistent arrays
    const CPack* archive = nullptr;
    GameControl* control = nullptr;
};

void RegisterFlowCalls(EngineCallDispatcher& dispatcher, const FlowCallServices& services);

}  // namespace kovra
