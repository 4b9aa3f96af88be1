/*
 * Draws the sliding cross-fade over black. The old scene is offset from 0 towards a screen width
 * or height along its step, while the new scene is offset from a screen away back to 0, blending
 * in with the progress.
 */
#include "scene/CScrollCrossFade.h"

namespace kovra {

CScrollCrossFade::CScrollCrossFade(CObjectManager& manager, const TransitionServices& services,
                                   uint32_t duration, int32_t newDirection, int32_t oldDirection,
                                   bool skippable)
    : CCrossFade(manager, services, duration, skippable),
      newStep_(ScrollStepOf(newDirection)),
      oldStep_(ScrollStepOf(oldDirection)) {}

void CScrollCrossFade::DrawProgress(CSurface& target, int x, int y) {
    if (!old_ || !new_) return;
    const int32_t p = Progress();
    const int32_t w = ScreenWidth(), h = ScreenHeight();
    target.Clear(kBlack);
    // An old scene that does not move is copied at full colour. A moving one is scaled by 256 − p,
    // so at p = 128 it is at half brightness.
    const bool leaves = oldStep_.Moves();
    // Sums are taken in 64 bits and clamped, so a large screen step cannot overflow a coordinate.
    old_->BltWhole(target, ClampCoord(int64_t{x} + Progress(0, oldStep_.dx * w)),
                   ClampCoord(int64_t{y} + Progress(0, oldStep_.dy * h)),
                   leaves ? mode::kScale : mode::kCopy, leaves ? 256 - p : 0);
    new_->BltWhole(target, ClampCoord(int64_t{x} + Progress(newStep_.dx * w, 0)),
                   ClampCoord(int64_t{y} + Progress(newStep_.dy * h, 0)), mode::kBlend, p);
}

}  // namespace kovra
