#pragma once
// The curtain: strips 20 pixels wide darken one after another, left to right, through the
// folds of the 20 × 20 curtain picture "CurtainFade.bmp" down to black (kind 2, closing) or
// open from black the same way (kind 0). Each strip starts 20 progress units after the one to
// its left and takes 256 units; the progress runs to the screen width + 256.

#include "scene/CTransition.h"

namespace kovra {

class CCurtainFade final : public CTransition {
public:
    static constexpr int32_t kOpen = 0;
    static constexpr int32_t kClose = 2;  // leaves the screen blank, black

    /// Other kinds draw nothing. Without the curtain picture (logged) the strips go from the
    /// scene to black without folds.
    CCurtainFade(CObjectManager& manager, const TransitionServices& services, uint32_t duration,
                 int32_t kind, bool skippable);

private:
    void DrawProgress(CSurface& target, int x, int y) override;
    /// Closed: black; open: the scene.
    void DrawFinal(CSurface& target, int x, int y) override;
    /// `cell` (its top-left 20 × 20 pixels) repeated down the strip of `width` pixels at x.
    void TileStrip(CSurface& cell, CSurface& target, int x, int y, int width, uint32_t mode,
                   int32_t param) const;

    SurfacePtr snapshot_;
    SurfacePtr curtain_;
    SurfacePtr folds_;  // the curtain picture brightened, for the strips near black
    int32_t kind_;
};

}  // namespace kovra
