#pragma once
// The engine-wide inputs of the scene: the running transition and the background, the blank
// screen a transition leaves, the shake offsets the game
// controller's quake logic computes each frame, the switch that stops drawing while the
// window cannot show anything, the screen effects, and what objects read of the frame (the
// skip flag, the random generator). The object manager holds the one instance; transitions,
// backgrounds and the game controller write it.

#include <cstdint>

#include "platform/Random.h"
#include "scene/ObjectHolder.h"
#include "scene/ScreenParameters.h"

namespace kovra {

struct SceneStage {
    /// While set, kind-1 objects are drawn in place of the scene and kind-2 objects rest.
    ObjectHolder activeTransition;
    /// A screen-covering background lets a still camera skip the clear.
    ObjectHolder backgroundObject;
    bool screenBlank = false;
    uint32_t blankColour = 0;                    // 0xRRGGBB
    int32_t shakeX = 0, shakeY = 0;              // scene shake: main pass and kind 8
    int32_t windowShakeX = 0, windowShakeY = 0;  // kind 16
    bool renderingSuspended = false;
    /// The screen effects (the colour around and behind the scene among them); null draws
    /// the scene without any, on black.
    const ScreenParameters* screen = nullptr;
    /// Where the camera stands this frame (the screen effects move it).
    int32_t cameraX = 0, cameraY = 0;
    /// The engine-wide skip flag of this frame: animations finish at once while it is set.
    bool skipping = false;
    /// The player's "character effects off" setting, unless the script forbids skipping:
    /// standing characters then appear, leave and change at once.
    bool instantCharacters = false;
    /// The player's "transition effects off" setting, unless the script forbids skipping:
    /// skippable transitions then show their last picture at once, as while skipping.
    /// The game controller sets it every frame.
    bool instantTransitions = false;
    /// The game's random generator (shakes along random lines, animations starting at random).
    platform::Random* random = nullptr;
    /// Where the first music channel's stream stands, in milliseconds; -1 while none plays.
    /// Objects that move in time with the music read it.
    int64_t musicPositionMs = -1;
};

}  // namespace kovra
