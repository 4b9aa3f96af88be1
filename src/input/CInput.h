#pragma once
// Keyboard, mouse and pad, sampled once per frame into the engine's InputState.

#include <array>
#include <cstdint>

#include "input/CJoystick.h"
#include "input/CKeyboard.h"
#include "input/CMouse.h"
#include "input/InputSettings.h"
#include "input/InputState.h"
#include "platform/DisplayRect.h"
#include "platform/PlatformEvent.h"

namespace kovra {

/// What a sample needs to know about the rest of the engine.
struct SampleContext {
    uint32_t nowMs = 0;
    bool windowActive = true;
    bool skipLabelSet = false;  // the script holds input back for its skip label
    /// Where the game picture lies in the window, for the pointer.
    platform::DisplayLayout display;
};

class CInput {
public:
    static constexpr uint32_t kIdleFrames = 300;
    /// The one player command that goes on while its input is held (skipping).
    static constexpr int32_t kContinuingCommand = 4;

    explicit CInput(const InputSettings& settings);

    /// Follows the desktop's input events between samples.
    void OnEvent(const platform::PlatformEvent& event);
    void SetDesktopSize(int width, int height) { mouse_.SetLimits(width, height); }
    /// The window lost focus: nothing stays down.
    void ReleaseAll();

    /// The per-frame sampling step.
    void SampleInput(const SampleContext& context);
    /// Discard all input at the next sample.
    void SwallowInput() { state_.swallow = true; }

    /// Update-step bookkeeping: the pointer outside the screen, the wheel, and whether the
    /// mouse cursor should show.
    void UpdateIdleTracking(const SampleContext& context);
    /// The player command of this frame from the six assignable inputs; 0 for none.
    int32_t DecodeCommand(bool skipLabelSet);

    const InputState& State() const { return state_; }
    InputState& State() { return state_; }
    bool HasPad() const { return joystick_.IsConnected(); }

    /// Logical words straight from the devices: with repeat (advancing the hold counters)
    /// and without.
    uint32_t ReadTriggered();
    uint32_t ReadHeld() const;

private:
    InputSettings settings_;
    CKeyboard keyboard_;
    CMouse mouse_;
    CJoystick joystick_;
    std::array<uint32_t, 32> repeatDelays_{};
    std::array<uint32_t, 32> holdCounters_{};
    InputState state_;

    // Game-pixel position at the last idle-tracking step, and frames without activity.
    int lastMouseX_ = 0;
    int lastMouseY_ = 0;
    uint32_t idleFrames_ = 0;
    // Consecutive frames the Ctrl and the Shift keys were held, for command decoding.
    uint32_t ctrlFrames_ = 0;
    uint32_t shiftFrames_ = 0;
};

}  // namespace kovra
