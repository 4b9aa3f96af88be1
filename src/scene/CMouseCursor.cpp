/*
 * The cursor keeps a requested flag, set by Open and cleared by Hide, alongside the pointer's own
 * shown flag. While both hold, its state is shown and the fade tween rises over 8 frames toward
 * 256; otherwise it is hidden and the tween falls. For kinds 0 and 1 it draws a sprite pattern at
 * the pointer with that fade. For kind 2 it only switches the system pointer on or off with the
 * state.
 */
#include "scene/CMouseCursor.h"

#include "platform/Desktop.h"
#include "scene/CObjectManager.h"

namespace kovra {

namespace {
constexpr int32_t kCursorPriority = 4110;
constexpr int kFadeFrames = 8;
constexpr uint32_t kBlendMode = 128;
}  // namespace

CMouseCursor::CMouseCursor(CObjectManager& manager, AnimePtr sprites, const int32_t (&motions)[2],
                           platform::IWindow* window, const PointerState& pointer)
    : CObject(manager), motions_{motions[0], motions[1]}, window_(window), pointer_(pointer) {
    anime_ = std::move(sprites);
    priority_ = kCursorPriority;
    state_ = kStateHidden;
    fadeTween_.SetLinear(kFadeFrames, 0, 256);
    fadeTween_.step = 0;
    if (window_) window_->ShowSystemCursor(false);
}

void CMouseCursor::ShowSystemCursor(bool show) {
    systemShown_ = show;
    if (window_) window_->ShowSystemCursor(show);
}

void CMouseCursor::Update() {
    if (OwnPointer()) {
        const bool outside = pointer_.x < 0 || pointer_.y < 0 || pointer_.x >= Manager().ScreenWidth() ||
                             pointer_.y >= Manager().ScreenHeight();
        // While the game draws its own pointer, the system's pointer takes over outside the screen
        // or when the window is inactive. The state and the fade do not advance in that case.
        if (!pointer_.windowActive || outside) {
            if (!systemShown_) ShowSystemCursor(true);
            return;
        }
        if (systemShown_) ShowSystemCursor(false);
    }
    if (state_ == kStateHidden) {
        fadeTween_.StepBack();
        if (requested_ && pointer_.cursorShown) {
            state_ = kStateShown;
            if (!OwnPointer()) ShowSystemCursor(true);
        }
    } else if (state_ == kStateShown) {
        fadeTween_.Advance();
        if (!requested_ || !pointer_.cursorShown) {
            state_ = kStateHidden;
            if (!OwnPointer()) ShowSystemCursor(false);
        }
    }
}

void CMouseCursor::Draw(CSurface& target, int x, int y) {
    if (!OwnPointer() || systemShown_ || !anime_) return;
    anime_->AlphaDrawPattern(target, pattern_, pointer_.x + x, pointer_.y + y, kBlendMode, fadeTween_.Value());
}

void CMouseCursor::SetNumber(int kind) {
    number_ = kind >= 0 && kind <= 2 ? kind : 0;
    if (OwnPointer()) {
        // The pattern is the first frame of the kind's motion, or −1 without a sprite set.
        pattern_ = anime_ ? anime_->PatternOfFrame(motions_[number_], 0) : -1;
        if (systemShown_) ShowSystemCursor(false);
    } else if (requested_ && pointer_.cursorShown && !systemShown_) {
        ShowSystemCursor(true);
    }
}

}  // namespace kovra
