/*
 * Gathers key events into a live set as they arrive and copies that set once per frame in Sample.
 * The previous sample is kept so that presses read as edges.
 */
#include "input/KeyboardState.h"

namespace kovra {

void KeyboardState::OnEvent(const platform::PlatformEvent& event) {
    using Type = platform::PlatformEvent::Type;
    if (event.type == Type::KeyDown) live_.set(event.key);
    if (event.type == Type::KeyUp) live_.reset(event.key);
}

void KeyboardState::Sample() {
    previous_ = current_;
    if (discardNext_) {
        // The discarded sample is empty, so keys still held read as newly pressed in the sample
        // after it.
        current_.reset();
        discardNext_ = false;
        return;
    }
    current_ = live_;
}

}  // namespace kovra
