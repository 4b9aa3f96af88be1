#pragma once
// The cross-fade in which the scenes slide: the new scene comes in from one side, fading in,
// while the old one leaves towards another, darkening as it goes (it stays put and keeps its
// colours for direction 0).

#include "scene/CCrossFade.h"

namespace kovra {

class CScrollCrossFade final : public CCrossFade {
public:
    /// Directions as ScrollStepOf numbers them: where the new scene comes from, where the old
    /// one goes.
    CScrollCrossFade(CObjectManager& manager, const TransitionServices& services, uint32_t duration,
                     int32_t newDirection, int32_t oldDirection, bool skippable);

private:
    void DrawProgress(CSurface& target, int x, int y) override;

    ScrollStep newStep_, oldStep_;
};

}  // namespace kovra
