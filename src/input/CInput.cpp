/*
 * Collects desktop events into the keyboard, mouse and pad objects between frames, then turns them
 * once per frame into the shared InputState. SampleInput fills the logical words, key arrays,
 * mouse buttons and game-pixel pointer position. UpdateIdleTracking and DecodeCommand read those
 * fields, so they belong after it in a frame. The hold counters advance on every ReadTriggered
 * call and so set the key-repeat timing.
 */
#include "input/CInput.h"

#include "input/LogicalButtons.h"

namespace kovra {

// Only the direction bits get a repeat delay. Every other bit keeps delay 0 and fires only on the
// first frame of a hold.
CInput::CInput(const InputSettings& settings)
    : settings_(settings), keyboard_(settings.keyMap), joystick_(settings.padMap) {
    // Directions repeat while held; buttons report only their press.
    for (int bit = 0; bit < button::kDirectionBits; ++bit) repeatDelays_[bit] = 16;
}

void CInput::OnEvent(const platform::PlatformEvent& event) {
    using Type = platform::PlatformEvent::Type;
    using Event = platform::PlatformEvent;
    switch (event.type) {
        case Type::KeyDown: keyboard_.SetKeyDown(event.key, true); break;
        case Type::KeyUp: keyboard_.SetKeyDown(event.key, false); break;
        case Type::MouseMove: mouse_.MoveTo(event.x, event.y); break;
        // The press also moves the pointer, so it lands at the event's own position.
        case Type::MouseButtonDown:
        case Type::MouseButtonUp: {
            bool down = event.type == Type::MouseButtonDown;
            mouse_.MoveTo(event.x, event.y);
            if (event.button == Event::kLeft) mouse_.SetButtonDown(CMouse::kFirst, down);
            if (event.button == Event::kRight) mouse_.SetButtonDown(CMouse::kSecond, down);
            if (event.button == Event::kMiddle) mouse_.SetButtonDown(CMouse::kMiddle, down);
            break;
        }
        case Type::MouseWheel: mouse_.Wheel(event.wheel); break;
        case Type::PadAdded:
        case Type::PadRemoved:
            // A removal always disconnects. An arrival connects only when pads are enabled in the
            // settings.
            joystick_.SetConnected(event.type == Type::PadAdded && settings_.padEnabled);
            break;
        case Type::PadButtonDown:
        case Type::PadButtonUp: joystick_.SetButtonDown(event.button, event.type == Type::PadButtonDown); break;
        case Type::PadAxis: joystick_.SetStick(event.x, event.y); break;
        default: break;
    }
}

void CInput::ReleaseAll() {
    keyboard_.ReleaseAll();
    mouse_.ReleaseAll();
}

uint32_t CInput::ReadHeld() const {
    return button::WithDiagonalNeighbours(keyboard_.Logical() | joystick_.Logical());
}

uint32_t CInput::ReadTriggered() {
    uint32_t held = ReadHeld();
    uint32_t triggered = 0;
    for (int bit = 0; bit < button::kBitCount; ++bit) {
        if ((held & (1u << bit)) == 0) {
            holdCounters_[bit] = 0;
            continue;
        }
        // A delay of 16 fires on frames 1, 20, 24, 28 and so on of a hold, because n must exceed
        // 16 and be a multiple of 4. A delay of 1 fires every frame.
        uint32_t n = ++holdCounters_[bit];
        uint32_t delay = repeatDelays_[bit];
        if (n == 1 || delay == 1 || (delay > 1 && n > delay && n % 4 == 0)) triggered |= 1u << bit;
    }
    return triggered;
}

void CInput::SampleInput(const SampleContext& context) {
    std::array<uint8_t, 3> buttons{};
    mouse_.ReadButtons(context.nowMs, buttons);

    // With the window inactive ReadTriggered is not called, so the hold counters keep their values
    // rather than advancing.
    if (!context.windowActive) {
        state_.triggered = state_.held = 0;
        state_.keyEdges.fill(0);
        state_.keyStates.fill(0);
        buttons.fill(0);
    } else if (state_.swallow) {
        ReadTriggered();
        keyboard_.ReadEdges(state_.keyEdges);
        state_.triggered = state_.held = 0;
        state_.keyEdges.fill(0);
        keyboard_.ReadStates(state_.keyStates);
        buttons.fill(0);
        state_.swallow = false;
    } else {
        state_.triggered = ReadTriggered();
        state_.held = ReadHeld();
        keyboard_.ReadEdges(state_.keyEdges);
        keyboard_.ReadStates(state_.keyStates);
        if (context.skipLabelSet) {
            // Only the skip-label step may see this frame's input.
            state_.heldBack = {state_.triggered, state_.held, buttons[0], buttons[1], buttons[2]};
            state_.triggered = state_.held = 0;
            buttons.fill(0);
        }
    }
    state_.first = buttons[CMouse::kFirst];
    state_.second = buttons[CMouse::kSecond];
    state_.middle = buttons[CMouse::kMiddle];

    // Through the rectangle the picture is shown in: a pointer over a margin is off screen.
    platform::DisplayPoint game = context.display.WindowToGame({mouse_.X(), mouse_.Y()});
    state_.mouseX = game.x;
    state_.mouseY = game.y;
}

void CInput::UpdateIdleTracking(const SampleContext& context) {
    using namespace mousestate;
    bool outside = state_.mouseX < 0 || state_.mouseY < 0 || state_.mouseX >= context.display.gameWidth ||
                   state_.mouseY >= context.display.gameHeight;
    // Presses and holds of the first and second buttons are dropped off screen. The middle button
    // keeps its state.
    if (outside) {
        state_.first &= static_cast<uint8_t>(~(kPressed | kHeld));
        state_.second &= static_cast<uint8_t>(~(kPressed | kHeld));
    }
    // The wheel is taken every frame so it cannot pile up while the skip label hides it.
    int wheel = mouse_.TakeWheel();
    state_.wheel = context.skipLabelSet ? 0 : wheel;

    bool moved = state_.mouseX != lastMouseX_ || state_.mouseY != lastMouseY_;
    lastMouseX_ = state_.mouseX;
    lastMouseY_ = state_.mouseY;
    // Any activity resets the idle count. After 300 quiet frames the cursor hides.
    if (moved || state_.first != 0 || state_.second != 0 || state_.wheel != 0) {
        state_.cursorShown = true;
        idleFrames_ = 0;
    } else if (++idleFrames_ >= kIdleFrames) {
        state_.cursorShown = false;
    }
    // A triggered logical button or an inactive window hides the cursor regardless of activity.
    if (state_.triggered != 0 || !context.windowActive) state_.cursorShown = false;
}

int32_t CInput::DecodeCommand(bool skipLabelSet) {
    bool ctrl = state_.IsKeyDown(key::kLeftControl) || state_.IsKeyDown(key::kRightControl);
    bool shift = state_.IsKeyDown(key::kLeftShift) || state_.IsKeyDown(key::kRightShift);
    // The counts advance even while the skip label is set, so a hold is still timed. A count of 1
    // means the key was just pressed.
    ctrlFrames_ = ctrl ? ctrlFrames_ + 1 : 0;
    shiftFrames_ = shift ? shiftFrames_ + 1 : 0;
    if (skipLabelSet) return 0;

    using namespace mousestate;
    struct Input {
        bool pressed;
        bool held;
    };
    // The array order is the priority: second mouse button, middle, B, C, Ctrl, Shift. Entry i
    // maps to commands[i].
    const Input inputs[6] = {
        {(state_.second & kPressed) != 0, (state_.second & kHeld) != 0},
        {(state_.middle & kPressed) != 0, (state_.middle & kHeld) != 0},
        {(state_.triggered & button::kB) != 0, (state_.held & button::kB) != 0},
        {(state_.triggered & button::kC) != 0, (state_.held & button::kC) != 0},
        {ctrlFrames_ == 1, ctrlFrames_ >= 2},
        {shiftFrames_ == 1, shiftFrames_ >= 2},
    };
    for (size_t i = 0; i < 6; ++i) {
        if (inputs[i].pressed) return settings_.commands[i];
        // A held input yields a command only if its assigned command is the continuing one.
        // Otherwise the lower-priority inputs are checked.
        if (inputs[i].held && settings_.commands[i] == kContinuingCommand) return kContinuingCommand;
    }
    return 0;
}

}  // namespace kovra
