/*
 * Builds the backlog viewer's rows from the queue and runs it each frame: Update waits for the
 * newest row to open, then feeds TakeInput until Close starts a countdown to release. Keys move
 * the focus through FocusRow, which highlights with SetFocus and scrolls with ScrollBy; the
 * pointer only re-highlights through SetFocus and ClearFocus. ScrollBy keeps position_ between 0
 * and MaxPosition and shifts every row by the same amount, so position_ and the rows' y values
 * stay in step.
 */
#include "text/CBackLogManager.h"

#include <memory>

#include "gfx/Rect.h"
#include "input/LogicalButtons.h"
#include "scene/CObjectManager.h"

namespace kovra {

namespace {
// System sounds of the viewer.
constexpr int32_t kFocusSound = 0;
constexpr int32_t kReplaySound = 1;
constexpr int32_t kRefusedSound = 3;
}  // namespace

CBackLogManager::CBackLogManager(CObjectManager& manager, const WindowServices& services,
                                 const TextServices& textServices, const BacklogQueue& queue,
                                 const InputState& input)
    : CObject(manager), services_(services), textServices_(textServices), input_(input) {
    layerKind_ = layer_kind::kSystem;
    priority_ = draw_priority::kBacklogRow;
    openingVoice_ = textServices.host.CurrentVoice();
    state_ = visibility::kOpening;

    const int32_t screenHeight = manager.ScreenHeight();
    const std::deque<BacklogEntry>& entries = queue.Entries();
    rows_.reserve(entries.size());
    // Rows go from the newest entry to the oldest, so rows_[0] is the newest; each row gets the
    // current bottom and its top becomes the bottom of the next, older one. Example: a 480-high
    // screen and three rows 200 high give tops 280, 80 and −120.
    int32_t bottom = screenHeight;
    for (auto entry = entries.rbegin(); entry != entries.rend(); ++entry) {
        CBackLog* row = manager.AddChildObject(
            *this, std::make_unique<CBackLog>(manager, services, textServices, bottom, *entry));
        rows_.emplace_back(row);
        bottom = row->GetY();
    }
    // With that example content is 600 and page 480, so MaxPosition is 120 and the viewer starts
    // at 120 with the rows where they were built; rows that fit the screen give a position of 0.
    oldestTop_ = bottom;
    page_ = screenHeight;
    content_ = ClampCoord(int64_t{screenHeight} - oldestTop_);
    position_ = MaxPosition();
    if (!input.cursorShown) FocusRow(0);
}

CBackLog* CBackLogManager::Row(size_t index) const {
    return index < rows_.size() ? static_cast<CBackLog*>(rows_[index].Get()) : nullptr;
}

void CBackLogManager::Update() {
    switch (state_) {
        case visibility::kOpening: {
            const CBackLog* newest = Row(0);
            if (!newest || newest->State() == visibility::kOpen) state_ = visibility::kOpen;
            break;
        }
        case visibility::kOpen:
            if (!services_.host.ModalOpen()) TakeInput();
            break;
        case visibility::kClosing:
            // Counts down from kCloseFrames, so the viewer is released on the sixteenth closing
            // frame.
            if (--closeCounter_ <= 0) Release();
            break;
        default:
            break;
    }
}

void CBackLogManager::TakeInput() {
    if (rows_.empty()) return;
    const uint32_t pressed = input_.triggered;
    const int32_t last = LastIndex();
    int32_t index = focusIndex_;
    bool move = true;
    // Up goes towards older rows and Down towards newer, wrapping at the ends; with nothing
    // focused the index stays at focusIndex_, so a direction key refocuses the last focused row
    // (row 0 if none was) instead of moving.
    if (pressed & button::kUp) {
        if (focused_) index = index >= last ? 0 : index + 1;
    } else if (pressed & button::kDown) {
        if (focused_) index = index <= 0 ? last : index - 1;
    } else if (pressed & button::kLeft) {
        // Left and Right stop at the ends: from row 8 of 10, Left goes to 9.
        if (focused_) index = std::min(index + kFocusStep, last);
    } else if (pressed & button::kRight) {
        if (focused_) index = std::max(index - kFocusStep, 0);
    } else {
        move = false;
    }
    if (move) FocusRow(index);

    const bool click = (input_.first & mousestate::kPressed) != 0 || (pressed & button::kA) != 0;
    if (click && focused_) ReplayFocused();

    // The pointer only moves the highlight: scrolling the row under it to the centre would
    // pull another row under the pointer.
    if (input_.cursorShown) {
        // This runs after the keys each frame, so with the pointer shown a pointer off every row
        // clears even a focus the keys just set.
        const int32_t hovered = RowAt(input_.mouseX, input_.mouseY);
        if (hovered < 0) {
            ClearFocus();
        } else if (!focused_ || hovered != focusIndex_) {
            SetFocus(hovered);
            services_.host.PlaySystemSound(kFocusSound);
        }
    }
}

void CBackLogManager::ReplayFocused() {
    CBackLog* row = Row(static_cast<size_t>(focusIndex_));
    CString* text = row ? row->Text() : nullptr;
    if (!text || !row->HasVoice()) {
        services_.host.PlaySystemSound(kRefusedSound);
        return;
    }
    // Any playing voice, the one held from opening included, is stopped first so the replay does
    // not overlap it.
    textServices_.host.StopVoice();
    text->ReplayVoice();
    services_.host.PlaySystemSound(kReplaySound);
}

int32_t CBackLogManager::RowAt(int x, int y) const {
    for (size_t i = 0; i < rows_.size(); ++i) {
        CBackLog* row = Row(i);
        if (row && row->HitTest(x, y)) return static_cast<int32_t>(i);
    }
    return -1;
}

void CBackLogManager::SetFocus(int32_t index) {
    // The index is not range-checked: out of range, Row gives null and nothing is highlighted, yet
    // focused_ becomes true.
    if (CBackLog* old = focused_ ? Row(static_cast<size_t>(focusIndex_)) : nullptr) {
        old->Unhighlight();
    }
    focusIndex_ = index;
    focused_ = true;
    if (CBackLog* row = Row(static_cast<size_t>(index))) row->Highlight();
}

void CBackLogManager::ClearFocus() {
    if (!focused_) return;
    if (CBackLog* old = Row(static_cast<size_t>(focusIndex_))) old->Unhighlight();
    focused_ = false;
}

void CBackLogManager::FocusRow(int32_t index) {
    if (index < 0 || index > LastIndex()) return;
    SetFocus(index);
    if (const CBackLog* row = Row(static_cast<size_t>(index))) {
        // Example: screen 480, position 120, a row at y 280 and 200 high: centre 380, wanted 120 +
        // 380 − 240 = 260, clamped to 120, so nothing scrolls; a row at y −120 gives wanted −140,
        // clamped to 0, a scroll of −120.
        const int64_t centre = int64_t{row->GetY()} + row->GetHeight() / 2;
        const int64_t wanted = position_ + centre - Manager().ScreenHeight() / 2;
        // MaxPosition is never below 0, so the range is never inverted.
        const int64_t target = std::clamp<int64_t>(wanted, 0, MaxPosition());
        ScrollBy(static_cast<int32_t>(target - position_));
    }
    services_.host.PlaySystemSound(kFocusSound);
}

bool CBackLogManager::ScrollBy(int32_t delta) {
    const int64_t target = std::clamp<int64_t>(int64_t{position_} + delta, 0, MaxPosition());
    const int32_t change = static_cast<int32_t>(target - position_);
    if (change == 0) return false;
    position_ = static_cast<int32_t>(target);
    for (size_t i = 0; i < rows_.size(); ++i) {
        if (CBackLog* row = Row(i)) {
            // Rows move against the position: a change of +80 raises every row by 80 pixels,
            // bringing newer rows into view.
            row->SetPosition(row->GetX(), ClampCoord(int64_t{row->GetY()} - change));
        }
    }
    return true;
}

void CBackLogManager::Close() {
    if (state_ == visibility::kClosing) return;
    // Only a voice started while the viewer was open is faded; the one playing at opening is
    // left to end by itself.
    CObject* current = textServices_.host.CurrentVoice();
    // openingVoice_ reads null once that voice has ended, so any voice playing then is faded; with
    // none playing nothing is faded.
    if (current && current != openingVoice_.Get()) {
        textServices_.host.FadeOutVoice(kVoiceFadeFrames);
    }
    for (size_t i = 0; i < rows_.size(); ++i) {
        if (CBackLog* row = Row(i)) row->Close();
    }
    state_ = visibility::kClosing;
    closeCounter_ = kCloseFrames;
}

}  // namespace kovra
