/*
 * Builds the rule cross-fade on CCrossFade: the constructor loads the rule into the new scene's
 * picture, and each frame blends that picture through the rule by the progress.
 */
#include "scene/CRuleCrossFade.h"

namespace kovra {

CRuleCrossFade::CRuleCrossFade(CObjectManager& manager, const TransitionServices& services,
                               uint32_t duration, uint32_t rule, bool skippable)
    : CCrossFade(manager, services, duration, skippable,
                 duration == 1 ? 1 : duration_code::Frames(duration)) {
    if (new_) LoadRule(*new_, rule);
}

void CRuleCrossFade::DrawProgress(CSurface& target, int x, int y) {
    if (!old_ || !new_) return;
    // The old scene is copied in full first, so pixels the rule has not yet reached keep showing
    // it.
    old_->BltWhole(target, x, y, mode::kCopy, 0);
    new_->RuleBltWhole(target, x, y, mode::kBlend, Progress());
}

}  // namespace kovra
