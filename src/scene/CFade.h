#pragma once
// The fade from or to black or white (kinds of fade_kind), optionally turning about the screen
// normal and zooming about a point: the fade-ins (kinds 0, 1, 4) come from the given angle and
// zooms to the plain picture, the fade-outs go from the plain picture to them. The overlay
// kinds 4 and 5 draw the scene plainly under a fading white.

#include "scene/CTransition.h"

namespace kovra {

class CFade final : public CTransition {
public:
    /// `angle` in degrees, `zoomX` and `zoomY` in percent, the centre in screen pixels. Clears
    /// the blank screen (with a background) only when skippable.
    CFade(CObjectManager& manager, const TransitionServices& services, uint32_t duration,
          int32_t kind, int32_t angle, int32_t zoomX, int32_t zoomY, int32_t centreX,
          int32_t centreY, bool skippable);

private:
    void DrawProgress(CSurface& target, int x, int y) override;

    SurfacePtr snapshot_;
    int32_t kind_;
    int32_t angle_;          // table units
    int32_t zoomX_, zoomY_;  // 1/256
    int32_t centreX_, centreY_;
};

}  // namespace kovra
