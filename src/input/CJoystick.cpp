/*
 * Tracks one game pad and folds its stick and buttons into the logical button word. The setters
 * record the raw state, and Logical reads it back through the pad map.
 */
#include "input/CJoystick.h"

#include "input/LogicalButtons.h"

namespace kovra {

// Attaching and removing a pad both clear the stick and every button, so a button held across the
// change is not reported.
void CJoystick::SetConnected(bool connected) {
    connected_ = connected;
    x_ = y_ = 0;
    buttons_.reset();
}

void CJoystick::SetStick(int x, int y) {
    x_ = x;
    y_ = y;
}

void CJoystick::SetButtonDown(int button, bool down) {
    if (button >= 0 && button < 32) buttons_[static_cast<size_t>(button)] = down;
}

uint32_t CJoystick::Logical() const {
    if (!connected_) return 0;
    uint32_t word = 0;
    if (x_ < 0) word |= button::kLeft;
    if (x_ > 0) word |= button::kRight;
    if (y_ < 0) word |= button::kUp;
    if (y_ > 0) word |= button::kDown;
    for (size_t i = 0; i < padMap_.size(); ++i) {
        // Entry i moves pad button padMap_[i] to bit 8 + i, so with the default map pad button 0
        // sets kA (0x100). Map entries of 32 or more are skipped, because the bitset holds only 32
        // buttons.
        if (padMap_[i] < 32 && buttons_[padMap_[i]]) word |= 1u << (8 + i);
    }
    return word;
}

}  // namespace kovra
