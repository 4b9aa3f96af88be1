#pragma once
// The message progress step, once per frame before the script runs: decides when the player's
// input, skipping or the automatic-reading clock ends the message the script waits on, and
// lets the script continue. It also lays the ruled lines under the typed text and keeps the
// held-input counter the voice and the typing read.

#include <cstdint>

#include "text/MessagePresenter.h"
#include "text/TextHost.h"

namespace kovra {

/// What the step sees of this frame.
struct ProgressInput {
    bool decision = false;       // the first mouse button pressed or button A triggered
    bool secondKey = false;      // the second key that ends a message
    bool wheelTowardPlayer = false;
    bool pointerHeldInside = false;  // the first mouse button held with the pointer on the screen
    bool holdKey = false;            // button A held
    bool controlBarHit = false;  // a control-bar button is pressed or under the pointer
    bool modalOpen = false;      // a modal screen of the controller is open
    bool inputSwallowed = false;  // a player command already took this frame's input
    bool reading = false;    // the game mode lets messages progress (play, auto-read, skip)
    bool autoMode = false;   // automatic reading
    bool skipMode = false;   // the skip mode
    bool skipping = false;   // the engine-wide skip flag
};

struct ProgressSettings {
    int32_t autoSpeed = 16;  // 0..32; 32 advances a frame after the text is shown
    bool stopVoiceOnAdvance = false;
    bool readSkipAfterAdvance = false;
    bool alternateStyle = false;  // an alternate-style window has no control bar over it
};

/// What the controller does after the step.
struct ProgressOutcome {
    bool autoSave = false;       // the requested automatic save is due at this click wait
    bool latchReadSkip = false;  // a message was advanced with read-skip on
};

class MessageProgress {
public:
    /// The held input advances every message after this many frames.
    static constexpr int32_t kHeldAdvanceFrames = 60;

    MessageProgress(MessagePresenter& messages, TextHost& host);

    ProgressOutcome Step(const ProgressInput& input, const ProgressSettings& settings,
                         bool autoSaveRequested);

    /// Automatic reading counts its delay again from now.
    void ResetAutoRead() { autoRead_ = 0; }
    int32_t AutoReadCounter() const { return autoRead_; }
    /// The player has held the decision input inside the screen for more than a second.
    bool HeldAdvance() const { return held_ > kHeldAdvanceFrames; }

private:
    /// Counts the automatic-reading delay; true when it fires this frame.
    bool AutoFires(const ProgressSettings& settings, bool counting);
    /// Moves the message on: completes its typing, lays out its next part or ends the wait.
    void Advance(const ProgressSettings& settings, ProgressOutcome& outcome);

    MessagePresenter& messages_;
    TextHost& host_;
    int32_t autoRead_ = 0;  // frames automatic reading has waited
    int32_t held_ = 0;      // frames the decision input has been held
};

}  // namespace kovra
