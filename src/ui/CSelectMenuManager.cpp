/*
 * Builds and drives the choice menu. ChoiceLayout::Of places a centred column from the 16 slot
 * texts, and Build creates one CSelectMenu per used slot through the object manager. Update waits
 * in the opening state until every button reports open. Once the menu is open and the game mode is
 * 1, the pointer reselects through FollowPointer, Navigate moves by direction code, and a press or
 * button A with a selection runs Decide. Decide reports to the host and then calls Close, which
 * writes the backlog summary, closes and drops every button and releases the menu. selected_ and
 * selectedButton_ change together, only through Select and Unhighlight.
 */
#include "ui/CSelectMenuManager.h"

#include <algorithm>

#include "input/LogicalButtons.h"
#include "scene/CObjectManager.h"

namespace kovra {
namespace {

constexpr int32_t kSoundCursor = 0;
constexpr int32_t kSoundSelect = 1;
constexpr std::string_view kSummaryHead =
    "\x81\x79\x91\x49\x91\xF0\x8E\x88\x81\x7A@n";     // 【選択肢】
// Close writes one summary line per slot that has a button: this mark for the selected slot, the
// other mark otherwise, then the slot's text and kLineBreak.
constexpr std::string_view kChosenMark = "\x81\x84";  // ＞
constexpr std::string_view kOtherMark = "\x81\x40";   // ideographic space
constexpr std::string_view kLineBreak = "@n";

}  // namespace

// Only non-empty texts count, and the width grows to fit the longest one. Example: texts of 12 and
// 35 bytes give max(300, 140, 370) = 370, so on an 800-wide screen x = (800 − 370) / 2 = 215.
ChoiceLayout ChoiceLayout::Of(std::span<const std::string, 16> texts, int32_t screenWidth,
                              bool window) {
    ChoiceLayout layout;
    int32_t width = kMinWidth;
    for (size_t slot = 0; slot < texts.size(); ++slot) {
        if (texts[slot].empty()) continue;
        layout.used[slot] = true;
        ++layout.count;
        // The size is the string's byte count, not its character count.
        width = std::max(width, static_cast<int32_t>(texts[slot].size()) * 10 + 20);
    }
    // With no used slot, x, width and every y stay 0; OpenChoices checks count and adds no such
    // menu.
    if (layout.count == 0) return layout;
    layout.width = width;
    layout.x = (screenWidth - width) / 2;
    // Three used slots with a window give top = 160 − 50 × 2 / 2 = 110, so y = 110, 160, 210. Two
    // slots give 160 − 25 = 135 and 185. Without a window, each y is 100 lower.
    const int32_t top =
        kCentreY - kPitch * (layout.count - 1) / 2 + (window ? 0 : kLowerWithoutWindow);
    // k counts only used slots, so unused slots between them leave no gap on screen.
    int32_t k = 0;
    for (size_t slot = 0; slot < texts.size(); ++slot) {
        if (layout.used[slot]) layout.y[slot] = top + kPitch * k++;
    }
    return layout;
}

CSelectMenuManager::CSelectMenuManager(CObjectManager& manager, const ChoiceServices& services,
                                       std::span<const std::string, 16> texts)
    : CObject(manager), services_(services) {
    // Build and Close read this copy, not the caller's span.
    std::copy(texts.begin(), texts.end(), texts_.begin());
    layout_ = ChoiceLayout::Of(texts_, manager.ScreenWidth(), services_.host.MessageWindowExists());
    priority_ = draw_priority::kSelectionMenu;
    // Update switches to open once AllOpen holds.
    state_ = visibility::kOpening;
}

// Close resets every holder, so after a decision this loop finds nothing to release.
CSelectMenuManager::~CSelectMenuManager() {
    for (const ObjectHolder& button : buttons_) {
        if (button) button->Release();
    }
}

void CSelectMenuManager::Build() {
    for (int32_t slot = 0; slot < kSlots; ++slot) {
        if (!layout_.used[static_cast<size_t>(slot)]) continue;
        auto button = std::make_unique<CSelectMenu>(
            Manager(), services_, slot, texts_[static_cast<size_t>(slot)], layout_.x,
            layout_.y[static_cast<size_t>(slot)], layout_.width, services_.host.WasChosen(slot));
        buttons_[static_cast<size_t>(slot)] = Manager().AddObject(std::move(button));
    }
    // With the pointer in use, no button starts highlighted; FollowPointer chooses later.
    if (services_.input.cursorShown) return;
    for (int32_t slot = 0; slot < kSlots; ++slot) {
        if (!Button(slot)) continue;
        Select(slot);
        break;
    }
}

// Any slot outside 0..15 yields null, so Navigate's loops may probe freely.
CSelectMenu* CSelectMenuManager::Button(int32_t slot) const {
    if (slot < 0 || slot >= kSlots) return nullptr;
    return static_cast<CSelectMenu*>(buttons_[static_cast<size_t>(slot)].Get());
}

// This does not unhighlight the previous button; every caller does that first.
void CSelectMenuManager::Select(int32_t slot) {
    selected_ = slot;
    selectedButton_ = Button(slot);
    if (selectedButton_) selectedButton_->Highlight();
}

void CSelectMenuManager::Unhighlight() {
    if (selectedButton_) selectedButton_->Unhighlight();
    selectedButton_.Reset();
    selected_ = -1;
}

// Unused slots are skipped, so a menu without buttons counts as open at once.
bool CSelectMenuManager::AllOpen() const {
    for (int32_t slot = 0; slot < kSlots; ++slot) {
        const CSelectMenu* button = Button(slot);
        if (button && button->State() != visibility::kOpen) return false;
    }
    return true;
}

void CSelectMenuManager::Update() {
    if (state_ == visibility::kOpening) {
        if (AllOpen()) state_ = visibility::kOpen;
        return;
    }
    // Input is read only while the menu is open and the game mode is 1. A press with nothing
    // selected falls through to pointer following.
    if (state_ != visibility::kOpen || services_.host.GameMode() != 1) return;
    const InputState& input = services_.input;
    const bool decision =
        (input.first & mousestate::kPressed) != 0 || (input.triggered & button::kA) != 0;
    if (decision && selectedButton_) {
        Decide();
        return;
    }
    if (input.cursorShown) FollowPointer();
}

// Close releases the menu, so nothing may use this object after the call.
void CSelectMenuManager::Decide() {
    ChoiceHost& host = services_.host;
    host.TakeChoiceSnapshot();
    host.PlaySystemSound(kSoundSelect);
    host.StoreResult(selected_);
    host.MarkChosen(selected_);
    Close();
}

// The lowest slot under the pointer wins, and staying on the same slot plays no sound. A pointer
// off every button clears the selection silently.
void CSelectMenuManager::FollowPointer() {
    const InputState& input = services_.input;
    for (int32_t slot = 0; slot < kSlots; ++slot) {
        CSelectMenu* button = Button(slot);
        if (!button || !button->HitTestBounds(input.mouseX, input.mouseY)) continue;
        if (slot != selected_) {
            services_.host.PlaySystemSound(kSoundCursor);
            Unhighlight();
            Select(slot);
        }
        return;
    }
    Unhighlight();
}

// With nothing selected, "previous" starts from beyond the last slot, so it lands on the last
// used one instead of staying on no slot at all.
void CSelectMenuManager::Navigate(int32_t code) {
    // An unknown code returns before anything changes. When no button lies that way, target stays
    // selected_: the same button is lit again and the cursor sound still plays.
    int32_t target = selected_;
    switch (code) {
        case kPrevious:
            for (int32_t slot = (selected_ < 0 ? kSlots : selected_) - 1; slot >= 0; --slot) {
                if (Button(slot)) {
                    target = slot;
                    break;
                }
            }
            break;
        case kNext:
            for (int32_t slot = selected_ + 1; slot < kSlots; ++slot) {
                if (Button(slot)) {
                    target = slot;
                    break;
                }
            }
            break;
        case kFirst:
        case kLast:
            for (int32_t i = 0; i < kSlots; ++i) {
                // Example: kLast with i = 0 probes slot 15 first, then slot 14.
                const int32_t slot = code == kFirst ? i : kSlots - 1 - i;
                if (Button(slot)) {
                    target = slot;
                    break;
                }
            }
            break;
        default:
            return;
    }
    if (selectedButton_) selectedButton_->Unhighlight();
    Select(target);
    services_.host.PlaySystemSound(kSoundCursor);
}

void CSelectMenuManager::Close() {
    std::string summary(kSummaryHead);
    for (int32_t slot = 0; slot < kSlots; ++slot) {
        CSelectMenu* button = Button(slot);
        if (!button) continue;
        summary.append(slot == selected_ ? kChosenMark : kOtherMark)
            .append(texts_[static_cast<size_t>(slot)])
            .append(kLineBreak);
        button->Close();
        // Dropping the holder leaves the closing button to the manager, so it can finish its
        // fade-out after the menu is gone.
        buttons_[static_cast<size_t>(slot)].Reset();
    }
    selectedButton_.Reset();
    services_.host.AddBacklogSummary(std::move(summary));
    Release();
}

// The menu returns to opening, so Update waits again for every button. The kept selection is lit
// again only when the pointer is not in use.
void CSelectMenuManager::Open() {
    for (const ObjectHolder& button : buttons_) {
        if (button) button->Open();
    }
    state_ = visibility::kOpening;
    if (!services_.input.cursorShown && selectedButton_) selectedButton_->Highlight();
}

// Hide keeps selected_ and selectedButton_, so Open can light the same button again.
void CSelectMenuManager::Hide() {
    if (selectedButton_) selectedButton_->Unhighlight();
    for (const ObjectHolder& button : buttons_) {
        if (button) button->Hide();
    }
    state_ = visibility::kHidden;
}

}  // namespace kovra
