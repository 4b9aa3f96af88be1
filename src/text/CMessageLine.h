#pragma once
// A ruled line laid under one line of the message text as its first characters type. It
// fades in over 8 frames and draws only while the player has ruled lines on, at the fade's
// opacity scaled by the window opacity.

#include <cstdint>

#include "text/CFadingObject.h"

namespace kovra {

class CMessageLine final : public CFadingObject {
public:
    /// At the text's left edge inside the window (window x + text offset x) and `y`; opens.
    CMessageLine(CObjectManager& manager, const WindowServices& services, int32_t y);

protected:
    void SetFade(bool up) override;
    /// Fade value × window opacity ÷ 64; 0 with ruled lines off.
    int32_t DrawOpacity() const override;
};

}  // namespace kovra
