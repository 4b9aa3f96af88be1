#pragma once
// The card turn: the scene turns a quarter turn about a vertical or horizontal axis through
// the screen's centre, in from edge-on or out to edge-on, in perspective, fading from or to
// black or white.

#include "scene/CTransition.h"

namespace kovra {

class CTurnFade final : public CTransition {
public:
    static constexpr int32_t kFromBlack = 0;
    static constexpr int32_t kToBlack = 1;  // leaves the screen blank, black
    static constexpr int32_t kFromWhite = 2;
    static constexpr int32_t kToWhite = 3;  // leaves the screen blank, white

    /// Axis 0 and 2 turn about the vertical axis, 1 and 3 about the horizontal one, 2 and 3
    /// the other way round; other axes do not turn.
    CTurnFade(CObjectManager& manager, const TransitionServices& services, uint32_t duration,
              int32_t kind, int32_t axis, bool skippable);

private:
    void DrawProgress(CSurface& target, int x, int y) override;

    SurfacePtr snapshot_;
    int32_t kind_;
    int32_t axis_;
};

}  // namespace kovra
