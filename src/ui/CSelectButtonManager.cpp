/*
 * Runs a per-frame menu over the script button slots. Update reads the shared input state and
 * moves the highlight with the pointer; Move is the direction path and is called from outside. A
 * take, a cancel or a timeout ends the menu through Finish, which stores the result, hands control
 * back to the script through the callback entry or the end of the button wait, and releases this
 * object. Slots are queried every frame and never cached, so each step checks IsButton again
 * before it touches a slot.
 */
#include "ui/CSelectButtonManager.h"

#include <limits>

#include "input/LogicalButtons.h"

namespace kovra {
namespace {

// Indices into the host's system sound table.
constexpr int32_t kSoundCursor = 0;
constexpr int32_t kSoundSelect = 1;
constexpr int32_t kSoundCancel = 2;
constexpr int32_t kSoundRefused = 3;

}  // namespace

CSelectButtonManager::CSelectButtonManager(CObjectManager& manager, ChoiceHost& host,
                                           const InputState& input, ScriptButtonSlots& slots,
                                           const ButtonMenuSettings& settings)
    : CObject(manager),
      host_(host),
      input_(input),
      slots_(slots),
      callbackEntry_(settings.callbackEntry),
      cancelAllowed_(settings.cancelAllowed && !host.InGalleryReplay()),
      preferredSlot_(settings.preferredSlot),
      timed_(settings.timeoutFrames != 0),
      timeout_(settings.timeoutFrames) {
    // The start slot is chosen even when the pointer is shown, but it is only drawn highlighted
    // for direction play.
    highlighted_ = FirstChoice();
    if (highlighted_ >= 0 && !input_.cursorShown) slots_.Highlight(highlighted_);
}

int32_t CSelectButtonManager::FirstChoice() const {
    if (preferredSlot_ >= 0 && preferredSlot_ < ScriptButtonSlots::kSlots &&
        slots_.IsButton(preferredSlot_)) {
        return preferredSlot_;
    }
    for (int32_t slot = 0; slot < ScriptButtonSlots::kSlots; ++slot) {
        if (slots_.IsButton(slot)) return slot;
    }
    return -1;
}

void CSelectButtonManager::Unhighlight() {
    if (highlighted_ >= 0 && slots_.IsButton(highlighted_)) slots_.Unhighlight(highlighted_);
    highlighted_ = -1;
}

void CSelectButtonManager::HighlightSlot(int32_t slot) {
    // Highlighting the slot that is already highlighted returns early, so the cursor sound plays
    // only when the highlight really moves.
    if (slot == highlighted_) return;
    Unhighlight();
    highlighted_ = slot;
    slots_.Highlight(slot);
    host_.PlaySystemSound(kSoundCursor);
}

void CSelectButtonManager::Update() {
    // In any other game mode nothing runs, so the timeout does not count down either.
    if (IsDeleted() || host_.GameMode() != 1) return;
    // A highlighted object that stopped being a button is no longer highlighted.
    if (highlighted_ >= 0 && !slots_.IsButton(highlighted_)) highlighted_ = -1;
    // The timeout is checked before input: with one frame left, a click on that frame still ends
    // the menu with −1.
    if (timed_ && --timeout_ <= 0) {
        Unhighlight();
        Finish(kTimedOut, -1);
        return;
    }
    const bool take =
        (input_.first & mousestate::kPressed) != 0 || (input_.triggered & button::kA) != 0;
    if (take && highlighted_ >= 0) {
        // A disabled button refuses and keeps the menu open; returning here also skips the cancel
        // and wheel checks for this frame.
        if (!slots_.ButtonEnabled(highlighted_)) {
            host_.PlaySystemSound(kSoundRefused);
            return;
        }
        host_.PlaySystemSound(kSoundSelect);
        const int32_t slot = highlighted_;
        Unhighlight();
        // A choice snapshot is taken only during a gallery replay and only for a button whose
        // snapshot flag is set.
        if (host_.InGalleryReplay() && slots_.ButtonSnapshot(slot)) host_.TakeChoiceSnapshot();
        Finish(kTaken, slot);
        return;
    }
    const bool cancel =
        (input_.second & mousestate::kPressed) != 0 || (input_.triggered & button::kB) != 0;
    if (cancelAllowed_ && cancel) {
        host_.PlaySystemSound(kSoundCancel);
        Unhighlight();
        Finish(kCancelled, -1);
        return;
    }
    // The wheel does not end the menu: it runs the callback, or ends the wait with no result
    // stored, and this object stays alive.
    if (input_.wheel != 0) {
        AskCallback(input_.wheel > 0 ? kWheelAway : kWheelToward);
        return;
    }
    if (input_.cursorShown) FollowPointer();
}

void CSelectButtonManager::AskCallback(int32_t code) {
    if (callbackEntry_ >= 0) {
        host_.RunButtonCallback(code, highlighted_ >= 0 ? highlighted_ : 0);
    } else {
        host_.EndButtonWait();
    }
}

void CSelectButtonManager::Finish(int32_t code, int32_t result) {
    // The result is stored before the script regains control, so the callback or the resumed
    // script already sees it; Release comes last.
    host_.StoreResult(result);
    if (callbackEntry_ >= 0) {
        host_.RunButtonCallback(code, result);
    } else {
        host_.EndButtonWait();
    }
    Release();
}

// The topmost slot under the pointer wins.
void CSelectButtonManager::FollowPointer() {
    for (int32_t slot = ScriptButtonSlots::kSlots - 1; slot >= 0; --slot) {
        if (slots_.IsButton(slot) && slots_.HitTest(slot, input_.mouseX, input_.mouseY)) {
            HighlightSlot(slot);
            return;
        }
    }
    // When no button is under the pointer, the highlight is dropped.
    Unhighlight();
}

void CSelectButtonManager::Move(Direction direction) {
    // With no valid highlight, a direction only selects the first choice and does not move it.
    if (highlighted_ < 0 || !slots_.IsButton(highlighted_)) {
        const int32_t first = FirstChoice();
        if (first >= 0) HighlightSlot(first);
        return;
    }
    const bool horizontal = direction == Direction::kLeft || direction == Direction::kRight;
    const bool forward = direction == Direction::kRight || direction == Direction::kDown;
    // Only one axis counts: horizontal moves compare X, vertical moves compare Y.
    auto place = [this, horizontal](int32_t slot) -> int64_t {
        return horizontal ? slots_.X(slot) : slots_.Y(slot);
    };
    const int64_t from = place(highlighted_);
    int32_t nearest = -1, wrap = -1;
    int64_t nearestDistance = std::numeric_limits<int64_t>::max();
    int64_t wrapPlace = 0;
    for (int32_t slot = 0; slot < ScriptButtonSlots::kSlots; ++slot) {
        if (!slots_.IsButton(slot)) continue;
        const int64_t at = place(slot);
        const int64_t distance = forward ? at - from : from - at;
        // Buttons at exactly the same place have distance 0 and are skipped. Example: going right
        // from X 50 among 10, 50 and 90 picks 90; from 90 nothing is ahead, so the wrap picks 10.
        if (distance > 0 && distance < nearestDistance) {
            nearest = slot;
            nearestDistance = distance;
        }
        // Wrapping goes to the far side: the smallest place going forward, the largest back.
        if (wrap < 0 || (forward ? at < wrapPlace : at > wrapPlace)) {
            wrap = slot;
            wrapPlace = at;
        }
    }
    const int32_t target = nearest >= 0 ? nearest : wrap;
    if (target >= 0) HighlightSlot(target);
}

}  // namespace kovra
