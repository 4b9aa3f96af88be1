#pragma once
// The fade every message-window object shares: it opens from nothing (state 3, then 2),
// closes (state 6, released at the end) and hides (state 9, then 8) along fadeTween_, whose
// value is its drawing opacity. While skipping or with the window fade off every change
// happens at once.
//
// Two ways down: the window and the name plate run a fresh tween from the fade target down to
// 0 (so a window closed half-open jumps to full and fades from there); the face, the ruled
// lines and the system box step their opening tween back.
//
// The frame picture is a pattern of the system sprite set, drawn at (x, y) plus the origin in
// blend mode at the drawing opacity.

#include <cstdint>

#include "scene/CObject.h"
#include "text/WindowServices.h"

namespace kovra {

class CFadingObject : public CObject {
public:
    void Update() override;
    void Draw(CSurface& target, int x, int y) override;
    /// Also from the hidden state. A second call while closing does nothing.
    void Close() override;
    void Open() override;
    void Hide() override;

    int32_t State() const { return state_; }
    const Tween& FadeTween() const { return fadeTween_; }
    /// The sprite-set pattern drawn as the frame picture (−1 for none).
    int32_t SpritePattern() const { return spritePattern_; }

protected:
    enum class Descent { kRunDown, kStepBack };

    CFadingObject(CObjectManager& manager, const WindowServices& services, Descent descent);

    /// Sets fadeTween_ running from 0 up to the target (`up`), or from the target down to 0
    /// (only asked of run-down objects).
    virtual void SetFade(bool up) = 0;
    /// Close releases at once instead of fading.
    virtual bool ReleaseAtOnce() const { return Instant(); }
    /// What Draw blends the frame picture with.
    virtual int32_t DrawOpacity() const { return fadeTween_.Value(); }

    /// Skipping, or the window fade is off.
    bool Instant() const;
    /// Takes the pattern of the sprite set and its size.
    void SetSpritePattern(int32_t pattern);
    void DrawSprite(CSurface& target, int x, int y, int32_t opacity);
    const WindowServices& Services() const { return services_; }
    int32_t Item(int item) const { return services_.definition.Int(item); }

private:
    /// Starts the way down to `state` (6 or 9).
    void StartDescent(int32_t state);
    bool DescentDone() const;

    WindowServices services_;
    Descent descent_;
    int32_t spritePattern_ = -1;
};

}  // namespace kovra
