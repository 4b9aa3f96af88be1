/*
 * Tracks the pointer, clamped to plus or minus the limits, along with the three buttons' raw down
 * flags and the last wheel turn. ReadButtons turns the raw flags into per-frame state bytes and
 * detects double clicks from the time and place of the last single press.
 */
#include "input/CMouse.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "input/LogicalButtons.h"

namespace kovra {

void CMouse::SetLimits(int width, int height) {
    // A zero or negative size becomes 1, which keeps the clamp range -limit..limit nonempty.
    limitX_ = std::max(width, 1);
    limitY_ = std::max(height, 1);
    // Re-clamps the current position so that a smaller limit takes effect at once.
    MoveTo(x_, y_);
}

void CMouse::MoveTo(int x, int y) {
    x_ = std::clamp(x, -limitX_, limitX_);
    y_ = std::clamp(y, -limitY_, limitY_);
}

void CMouse::ReadButtons(uint32_t nowMs, std::array<uint8_t, 3>& states) {
    using namespace mousestate;
    for (size_t button = 0; button < 3; ++button) {
        uint8_t& state = states_[button];
        // A button that was pressed or held last frame counts as down. The double-click flag is
        // carried through the held frames and the release frame.
        bool wasDown = (state & (kPressed | kHeld)) != 0;
        uint8_t doubleClick = state & kDoubleClick;
        if (!down_[button]) {
            state = wasDown ? static_cast<uint8_t>(kReleased | doubleClick) : 0;
        } else if (wasDown) {
            state = static_cast<uint8_t>(kHeld | doubleClick);
        } else {
            // Unsigned subtraction keeps the interval right across the clock's wrap. For example,
            // a press 300 ms after the last one, within 3 pixels on both axes, is a double click.
            bool quick = pressedBefore_[button] && nowMs - pressTime_[button] < kDoubleClickMs;
            bool near = std::abs(x_ - pressX_[button]) <= kDoubleClickDistance &&
                        std::abs(y_ - pressY_[button]) <= kDoubleClickDistance;
            // A double click leaves the press record alone, so a third quick press near the first
            // counts as a double click again.
            if (quick && near) {
                state = kPressed | kDoubleClick;
            } else {
                state = kPressed;
                pressTime_[button] = nowMs;
                pressX_[button] = x_;
                pressY_[button] = y_;
                pressedBefore_[button] = true;
            }
        }
    }
    states = states_;
}

int CMouse::TakeWheel() { return std::exchange(wheelDelta_, 0); }

}  // namespace kovra
