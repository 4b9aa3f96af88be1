#pragma once
// The mouse pointer: kinds 0 and 1 draw the game's own pointer from the system sprite set,
// fading in when the pointer moves and out when it rests; kind 2 shows the system's own.
// Over other windows, or outside the game picture, the system's pointer shows instead.

#include <cstdint>

#include "scene/CObject.h"

namespace kovra {

namespace platform {
class IWindow;
}

/// What the pointer objects read of the frame; the game controller fills it before the
/// objects update.
struct PointerState {
    int32_t x = 0, y = 0;
    /// The pointer moved or clicked lately (it rests otherwise).
    bool cursorShown = true;
    bool windowActive = true;
    /// The first mouse button went down this frame, or is held down.
    bool pressed = false, held = false;
};

class CMouseCursor final : public CObject {
public:
    static constexpr int32_t kStateHidden = 8, kStateShown = 11;

    /// `motions` are the sprite set's motions of kinds 0 and 1; `window` may be null.
    CMouseCursor(CObjectManager& manager, AnimePtr sprites, const int32_t (&motions)[2], platform::IWindow* window,
                 const PointerState& pointer);

    void Update() override;
    void Draw(CSurface& target, int x, int y) override;
    void Open() override { requested_ = true; }
    void Hide() override { requested_ = false; }
    /// The kind 0, 1 or 2 (another value counts as 0).
    void SetNumber(int kind) override;
    int32_t State() const { return state_; }
    int32_t Fade() const { return fadeTween_.Value(); }

private:
    void ShowSystemCursor(bool show);
    bool OwnPointer() const { return number_ != 2; }

    const int32_t motions_[2];
    platform::IWindow* window_;
    const PointerState& pointer_;
    bool requested_ = false;
    bool systemShown_ = false;
};

}  // namespace kovra
