#pragma once
// The cross-fade through a rule picture: each pixel of the new scene replaces the old one when
// the progress reaches its rule value, bright rule pixels first, each pixel changing over 128
// progress units (weight clamp(2p + m − 256, 0, 256) / 256 for rule value m).

#include "scene/CCrossFade.h"

namespace kovra {

class CRuleCrossFade final : public CCrossFade {
public:
    /// `rule` as rule_code says. Unlike the other transitions, a duration code of exactly 1
    /// runs for one frame rather than none.
    CRuleCrossFade(CObjectManager& manager, const TransitionServices& services, uint32_t duration,
                   uint32_t rule, bool skippable);

private:
    void DrawProgress(CSurface& target, int x, int y) override;
};

}  // namespace kovra
