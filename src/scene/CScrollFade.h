#pragma once
// The slide: fade-ins slide the scene in from a side while it fades from black or white,
// fade-outs slide it out while it fades (kinds of fade_kind; 4 and 5 slide as 0 and 2 under a
// fading white). The uncovered screen is black.

#include "scene/CTransition.h"

namespace kovra {

class CScrollFade final : public CTransition {
public:
    /// `direction` as ScrollStepOf numbers them: where a sliding-in scene comes from, where
    /// a sliding-out one goes.
    CScrollFade(CObjectManager& manager, const TransitionServices& services, uint32_t duration,
                int32_t kind, int32_t direction, bool skippable);

private:
    void DrawProgress(CSurface& target, int x, int y) override;

    SurfacePtr snapshot_;
    int32_t kind_;
    ScrollStep step_;
};

}  // namespace kovra
