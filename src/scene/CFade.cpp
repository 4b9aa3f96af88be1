/*
 * Each frame draws the snapshot taken at construction, using the mode and parameter that fade_kind
 * gives for the kind and the current progress. AddWhite then lays the white of the overlay kinds
 * on top. An invalid look or a missing snapshot draws nothing.
 */
#include "scene/CFade.h"

namespace kovra {

CFade::CFade(CObjectManager& manager, const TransitionServices& services, uint32_t duration,
             int32_t kind, int32_t angle, int32_t zoomX, int32_t zoomY, int32_t centreX,
             int32_t centreY, bool skippable)
    : CTransition(manager, services, duration, skippable),
      kind_(kind),
      angle_(AngleFromDegrees(angle)),
      zoomX_(ZoomFromPercent(zoomX)),
      zoomY_(ZoomFromPercent(zoomY)),
      centreX_(centreX),
      centreY_(centreY) {
    snapshot_ = TakeSnapshot(BlankClearing::WhenSkippable);
    LeaveBlank(fade_kind::BlankOf(kind));
}

void CFade::DrawProgress(CSurface& target, int x, int y) {
    const fade_kind::Look look = fade_kind::LookOf(kind_, Progress());
    if (!look.valid || !snapshot_) return;
    // With no turn and a zoom of 256 (1:1), the snapshot is copied whole without the rotating
    // blit.
    if (angle_ == 0 && zoomX_ == 256 && zoomY_ == 256) {
        snapshot_->BltWhole(target, x, y, look.mode, look.param);
    } else {
        const bool in = fade_kind::EndsOnScene(kind_);
        const int32_t angle = in ? Progress(angle_, 0) : Progress(0, angle_);
        const int32_t zoomX = in ? Progress(zoomX_, 256) : Progress(256, zoomX_);
        const int32_t zoomY = in ? Progress(zoomY_, 256) : Progress(256, zoomY_);
        const int w = ScreenWidth(), h = ScreenHeight();
        // A turned or shrunk picture leaves the corners uncovered, so they show black.
        target.Clear(kBlack);
        snapshot_->RotateBlt(
            target, ZoomedRect(w, h, centreX_, centreY_, zoomX, zoomY, x, y), {0, 0, w, h},
            {ClampCoord(int64_t{centreX_} + x), ClampCoord(int64_t{centreY_} + y), angle, 0, 0},
            look.mode, look.param);
    }
    AddWhite(target, look);
}

}  // namespace kovra
