/*
 * Builds the slide fade. The constructor snapshots the scene and leaves the kind's blank. Each
 * frame clears the target to black, draws the snapshot offset along the step with the kind's look,
 * then adds any white.
 */
#include "scene/CScrollFade.h"

namespace kovra {

CScrollFade::CScrollFade(CObjectManager& manager, const TransitionServices& services,
                         uint32_t duration, int32_t kind, int32_t direction, bool skippable)
    : CTransition(manager, services, duration, skippable),
      kind_(kind),
      step_(ScrollStepOf(direction)) {
    snapshot_ = TakeSnapshot(BlankClearing::Always);
    LeaveBlank(fade_kind::BlankOf(kind));
}

void CScrollFade::DrawProgress(CSurface& target, int x, int y) {
    const fade_kind::Look look = fade_kind::LookOf(kind_, Progress());
    if (!look.valid || !snapshot_) return;
    const int32_t awayX = step_.dx * ScreenWidth(), awayY = step_.dy * ScreenHeight();
    // Kinds that end on the scene slide in from a screen away to 0; the others slide out from 0 to
    // a screen away.
    const bool in = fade_kind::EndsOnScene(kind_);
    const int32_t offsetX = in ? Progress(awayX, 0) : Progress(0, awayX);
    const int32_t offsetY = in ? Progress(awayY, 0) : Progress(0, awayY);
    target.Clear(kBlack);
    snapshot_->BltWhole(target, ClampCoord(int64_t{x} + offsetX), ClampCoord(int64_t{y} + offsetY),
                        look.mode, look.param);
    AddWhite(target, look);
}

}  // namespace kovra
