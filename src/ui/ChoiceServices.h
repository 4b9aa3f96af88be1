#pragma once
// What the choice buttons and menus are built from: pictures, the system sprite set, the game
// definition's picture items and colours, text objects, the player's settings and the frame's
// input, and the host that takes their decisions.

#include <cstdint>

#include "data/SystemDefinition.h"
#include "data/UserSettings.h"
#include "gfx/CSurfaceManager.h"
#include "input/InputState.h"
#include "scene/CAnimeManager.h"
#include "text/CString.h"
#include "ui/ChoiceHost.h"

namespace kovra {

struct ChoiceServices {
    CSurfaceManager& surfaces;
    /// The system sprite set the button pictures are patterns of; null draws blank buttons.
    AnimePtr sprites;
    const SystemDefinition& definition;
    const TextServices& text;
    const UserSettings& settings;
    const InputState& input;
    ChoiceHost& host;
};

}  // namespace kovra
