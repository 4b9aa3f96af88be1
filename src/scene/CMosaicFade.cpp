#include "scene/CMosaicFade.h"

#include <algorithm>

namespace kovra {

CMosaicFade::CMosaicFade(CObjectManager& manager, const TransitionServices& services,
                         uint32_t duration, int32_t kind, bool skippable)
    : CTransition(manager, services, duration, skippable), kind_(kind) {
    snapshot_ = TakeSnapshot(BlankClearing::Never);
    small_ = WorkSurface(ScreenWidth(), ScreenHeight());
    LeaveBlank(fade_kind::BlankOf(kind));
}

void CMosaicFade::DrawProgress(CSurface& target, int x, int y) {
    const int32_t p = Progress();
    const fade_kind::Look look = fade_kind::LookOf(kind_, p);
    if (!look.valid || !snapshot_ || !small_) return;
    const int w = ScreenWidth(), h = ScreenHeight();
    // Blocks n pixels a side: 65 down to 1 while fading in, 1 up to 65 while fading out.
    const int n = fade_kind::EndsOnScene(kind_) ? 65 - p / 4 : p / 4 + 1;
    // A screen narrower than a block still keeps one pixel.
    const Rect reduced{0, 0, std::max(w / n, 1), std::max(h / n, 1)};
    target.Clear(kBlack);
    snapshot_->StretchBlt(*small_, reduced, {0, 0, w, h}, look.mode, look.param);
    small_->StretchBlt(target, {x, y, ClampCoord(int64_t{x} + w), ClampCoord(int64_t{y} + h)},
                       reduced, mode::kCopy, 0);
    AddWhite(target, look);
}

}  // namespace kovra
