#pragma once
// The message window: the frame picture behind the story text. Its number is the window
// style (0 normal, else alternate); the picture is chosen again every frame, so turning the
// alternate-style setting on or off changes an open window at once. It fades to the player's
// window opacity × 4 over the window fade frames.

#include <cstdint>

#include "text/CFadingObject.h"

namespace kovra {

class CMessageWindow : public CFadingObject {
public:
    /// At the definition's window position; a normal-looking window has the mascots placed
    /// around it. Opens at once.
    CMessageWindow(CObjectManager& manager, const WindowServices& services, int32_t style);

    /// Chooses the picture, then steps the fade.
    void Update() override;
    /// The fade's current value, whatever was set.
    int GetAlpha() const override { return fadeTween_.Value(); }
    /// Swallows the frame's input too.
    void Hide() override;

protected:
    /// For the name plate: the plate's place, picture and priority, without the mascots.
    CMessageWindow(CObjectManager& manager, const WindowServices& services, int32_t style,
                   int32_t x, int32_t y, int32_t priority);

    void SetFade(bool up) override;

private:
    /// Pattern 0 (the normal picture) or 1 (the alternate one, for a non-zero style with the
    /// alternate-style setting on), and the sprite of that picture.
    void ChoosePicture();
};

}  // namespace kovra
