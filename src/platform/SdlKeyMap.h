#pragma once
// SDL scan codes to the engine's key codes.

#include <SDL_scancode.h>

#include "platform/KeyCodes.h"

namespace kovra::platform {

/// The engine key code of a physical key, key::kNone for keys the engine has no code for.
key::Code KeyCodeFromScancode(SDL_Scancode scancode);

}  // namespace kovra::platform
