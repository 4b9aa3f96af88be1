#pragma once
// What the desktop reports to the engine between frames.

#include <cstdint>

#include "platform/KeyCodes.h"

namespace kovra::platform {

struct PlatformEvent {
    enum class Type : uint8_t {
        Quit,             // the session asks the program to end (after a posted quit, a signal)
        CloseRequest,     // the player closed the main window
        Activated,        // the main window became the active window
        Deactivated,      // another window became active
        FocusGained,      // keyboard focus arrived
        FocusLost,        // keyboard focus left
        KeyDown,          // `key` went down (`repeat` for the desktop's own auto-repeat)
        KeyUp,            // `key` went up
        MouseMove,        // the pointer moved to `x`, `y` (client coordinates)
        MouseButtonDown,  // `button` pressed at `x`, `y`
        MouseButtonUp,    // `button` released at `x`, `y`
        MouseWheel,       // `wheel` notches, positive away from the player
    };

    enum MouseButton : uint8_t { kLeft = 1, kMiddle = 2, kRight = 3, kX1 = 4, kX2 = 5 };

    Type type = Type::Quit;
    key::Code key = key::kNone;
    bool repeat = false;
    uint8_t button = 0;
    int32_t x = 0;
    int32_t y = 0;
    int32_t wheel = 0;
};

}  // namespace kovra::platform
