#pragma once
// The script button menu: the script objects the script flagged as buttons become a menu. The
// pointer or the direction moves a highlight between them; a click or button A takes the
// highlighted one, cancel and a timeout end the menu with −1, and the wheel asks the script's
// button callback. The buttons are looked up every frame, so objects may become buttons while
// the menu is open, and a menu that starts with none simply waits.

#include <cstdint>

#include "input/InputState.h"
#include "scene/CObject.h"
#include "ui/ChoiceHost.h"
#include "ui/ScriptButtonSlots.h"

namespace kovra {

/// What the script asked of the menu.
struct ButtonMenuSettings {
    int32_t callbackEntry = -1;  // negative: none
    bool cancelAllowed = false;
    int32_t preferredSlot = 0;
    int32_t timeoutFrames = 0;  // 0: no timeout
};

class CSelectButtonManager final : public CObject {
public:
    /// The codes a menu finishes with (and passes to the callback).
    static constexpr int32_t kTaken = 2;
    static constexpr int32_t kCancelled = 3;
    static constexpr int32_t kWheelAway = 4;
    static constexpr int32_t kWheelToward = 5;
    static constexpr int32_t kTimedOut = 6;

    enum class Direction { kLeft, kUp, kRight, kDown };

    /// Cancel is never allowed inside an extra-mode replay.
    CSelectButtonManager(CObjectManager& manager, ChoiceHost& host, const InputState& input,
                         ScriptButtonSlots& slots, const ButtonMenuSettings& settings);

    void Update() override;
    void Unhighlight() override;

    /// The nearest button in that direction, wrapping round to the far side; with nothing
    /// highlighted, the preferred button or else the lowest.
    void Move(Direction direction);

    /// The highlighted slot, −1 for none.
    int32_t Highlighted() const { return highlighted_; }
    int32_t TimeLeft() const { return timeout_; }
    bool CancelAllowed() const { return cancelAllowed_; }

private:
    /// The preferred slot when it holds a button, else the lowest that does; −1 for none.
    int32_t FirstChoice() const;
    void HighlightSlot(int32_t slot);
    void Finish(int32_t code, int32_t result);
    void AskCallback(int32_t code);
    void FollowPointer();

    ChoiceHost& host_;
    const InputState& input_;
    ScriptButtonSlots& slots_;
    int32_t callbackEntry_;
    bool cancelAllowed_;
    int32_t preferredSlot_;
    bool timed_;
    int32_t timeout_;
    int32_t highlighted_ = -1;
};

}  // namespace kovra
