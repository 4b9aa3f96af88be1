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
        Exposed,          // the window's picture was lost and must be shown again
        Moved,            // the window moved
        Resized,          // the client area changed size
        Minimized,        // the window was minimised or hidden: nothing of it can be seen
        Restored,         // the window can be seen again
        PresentationReset,  // the display dropped what was uploaded to it (GPU reset)
        KeyDown,          // `key` went down (`repeat` for the desktop's own auto-repeat)
        KeyUp,            // `key` went up
        MouseMove,        // the pointer moved to `x`, `y` (client coordinates)
        MouseButtonDown,  // `button` pressed at `x`, `y`
        MouseButtonUp,    // `button` released at `x`, `y`
        MouseWheel,       // `wheel` notches, positive away from the player
        PadAdded,         // a game pad became the engine's pad
        PadRemoved,       // the engine's pad went away
        PadButtonDown,    // pad `button` (PadButton numbering) pressed
        PadButtonUp,      // pad `button` released
        PadAxis,          // pad stick: `x` and `y` scaled to -1000..1000 after the dead zone
    };

    enum MouseButton : uint8_t { kLeft = 1, kMiddle = 2, kRight = 3, kX1 = 4, kX2 = 5 };

    /// Pad buttons in the numbering the settings' pad map uses, laid out as on a common PC
    /// pad: the four face buttons (bottom, right, left, top), shoulders, triggers, select and
    /// start, the stick clicks, then the rarer extras.
    enum PadButton : uint8_t {
        kPadSouth = 0, kPadEast = 1, kPadWest = 2, kPadNorth = 3,
        kPadLeftShoulder = 4, kPadRightShoulder = 5, kPadLeftTrigger = 6, kPadRightTrigger = 7,
        kPadBack = 8, kPadStart = 9, kPadLeftStick = 10, kPadRightStick = 11,
        kPadGuide = 12, kPadMisc = 13, kPadPaddle1 = 14, kPadPaddle2 = 15, kPadPaddle3 = 16,
        kPadPaddle4 = 17, kPadTouchpad = 18, kPadButtonCount = 19,
    };

    Type type = Type::Quit;
    key::Code key = key::kNone;
    bool repeat = false;
    uint8_t button = 0;
    int32_t x = 0;
    int32_t y = 0;
    int32_t wheel = 0;
};

}  // namespace kovra::platform
