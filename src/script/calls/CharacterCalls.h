#pragma once
// Engine calls of the standing characters: showing, hiding, moving between positions, the
// small motions, the action calls on their channels, the waits and the queries. Each call
// writes the position's record first and then, unless replaying, changes the live character.

#include <cstdint>
#include <functional>

#include "script/EngineCallDispatcher.h"

namespace kovra {

class CharacterCast;
struct SceneStage;
struct ScriptContext;

struct CharacterCallServices {
    ScriptContext* context = nullptr;
    CharacterCast* cast = nullptr;
    SceneStage* stage = nullptr;
    /// A face shown beside the message follows the character to its new picture (the
    /// message windows fill it in; empty until then).
    std::function<void(int32_t picture)> followFace;
};

void RegisterCharacterCalls(EngineCallDispatcher& dispatcher, const CharacterCallServices& services);

/// The release rule of the character wait, by the context's wait kind and object (the
/// position): once the character's actions are all over (kind 0) or that channel has ended
/// (1 position, 2 scale, 3 rotation, 4 spin, 5 rotation about two axes, 6 their spin, 7 quake,
/// 8 and 9 waves, 10 jitter, 11 blur, 12 trail, 13 fade); at once without a character, for a
/// position outside 0..86 or another kind.
bool CharacterWaitOver(const ScriptContext& script, const CharacterCast& cast);

}  // namespace kovra
