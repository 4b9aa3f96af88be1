#pragma once
// The fade through a mosaic: fade-ins start in blocks 65 pixels a side that shrink to single
// pixels, fade-outs grow them from single pixels, while the colour fades from or to black or
// white (kinds of fade_kind; 4 and 5 grow and shrink as 0 and 2 under a fading white). The
// blocks stay sharp: the picture is shrunk and enlarged without filtering.

#include "scene/CTransition.h"

namespace kovra {

class CMosaicFade final : public CTransition {
public:
    /// Never clears the blank screen.
    CMosaicFade(CObjectManager& manager, const TransitionServices& services, uint32_t duration,
                int32_t kind, bool skippable);

private:
    void DrawProgress(CSurface& target, int x, int y) override;

    SurfacePtr snapshot_;
    SurfacePtr small_;  // the shrunk picture
    int32_t kind_;
};

}  // namespace kovra
