#pragma once
// The character action calls: each writes the position's record and names the action command
// the live character runs, with where its queue and wait arguments are. They mirror the
// script-object action calls on the same channels.

#include <cstdint>
#include <span>

#include "scene/ActionCommand.h"
#include "script/EngineCallDispatcher.h"

namespace kovra {

struct CharacterRecord;

struct CharacterAction {
    uint32_t number;
    int queueArgument;
    int waitArgument;  // −1: the call cannot wait
    int32_t waitKind;
    /// Writes the record from the call and returns the command. A Move stands for the
    /// character's offset from its stage point (p1 frames, p2 curve, p3 x, p4 y).
    ActionCommand (*apply)(const EngineCall& call, CharacterRecord& record);
};

/// Calls 268-287.
std::span<const CharacterAction> CharacterActions();

}  // namespace kovra
