#pragma once
// The engine-wide inputs of the scene composition that are not screen effects: the running
// transition and the background, the blank screen a transition leaves, the colour around the
// scene, the shake offsets the game controller's quake logic computes each frame, and the
// switch that stops drawing while the window cannot show anything. The object manager holds
// the one instance; transitions, backgrounds and the game controller write it.

#include <cstdint>

#include "scene/ObjectHolder.h"

namespace kovra {

struct SceneStage {
    /// While set, kind-1 objects are drawn in place of the scene and kind-2 objects rest.
    ObjectHolder activeTransition;
    /// A screen-covering background lets a still camera skip the clear.
    ObjectHolder backgroundObject;
    bool screenBlank = false;
    uint32_t blankColour = 0;                    // 0xRRGGBB
    uint32_t borderColour = 0;                   // 0xRRGGBB, around and behind the scene
    int32_t shakeX = 0, shakeY = 0;              // scene shake: main pass and kind 8
    int32_t windowShakeX = 0, windowShakeY = 0;  // kind 16
    bool renderingSuspended = false;
};

}  // namespace kovra
