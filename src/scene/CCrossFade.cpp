/*
 * Cross-fades between two screen snapshots taken when the transition starts. At each step of
 * progress the old snapshot is drawn turning and zooming from the plain picture towards its own
 * turn. The new snapshot is then blended over it, coming from its turn towards the plain picture.
 * The finished state is the new snapshot copied alone.
 */
#include "scene/CCrossFade.h"

namespace kovra {

CCrossFade::CCrossFade(CObjectManager& manager, const TransitionServices& services,
                       uint32_t duration, bool skippable, std::optional<int32_t> frames)
    : CTransition(manager, services, duration, skippable, frames) {
    // The base takes both snapshots together; either may be null, which DrawProgress checks before
    // drawing.
    Pair pair = TakeCrossSnapshots();
    old_ = std::move(pair.before);
    new_ = std::move(pair.after);
}

CCrossFade::CCrossFade(CObjectManager& manager, const TransitionServices& services,
                       uint32_t duration, int32_t newAngle, int32_t newZoomX, int32_t newZoomY,
                       int32_t newCentreX, int32_t newCentreY, int32_t oldAngle, int32_t oldZoomX,
                       int32_t oldZoomY, int32_t oldCentreX, int32_t oldCentreY, bool skippable)
    : CCrossFade(manager, services, duration, skippable) {
    // Stored in the units the rotate blit uses: degrees become angle units and percentages become
    // zooms in 256ths.
    newTurn_ = TurnOf(newAngle, newZoomX, newZoomY, newCentreX, newCentreY);
    oldTurn_ = TurnOf(oldAngle, oldZoomX, oldZoomY, oldCentreX, oldCentreY);
}

CCrossFade::Turn CCrossFade::TurnOf(int32_t angle, int32_t zoomX, int32_t zoomY, int32_t centreX,
                                    int32_t centreY) {
    return {AngleFromDegrees(angle), ZoomFromPercent(zoomX), ZoomFromPercent(zoomY), centreX,
            centreY};
}

void CCrossFade::DrawTurned(CSurface& picture, CSurface& target, int x, int y, const Turn& turn,
                            int32_t angle, int32_t zoomX, int32_t zoomY, uint32_t mode,
                            int32_t param) {
    const int w = ScreenWidth(), h = ScreenHeight();
    // The rotation centre is the turn's centre moved by the draw offset and clamped to the
    // coordinate range.
    picture.RotateBlt(
        target, ZoomedRect(w, h, turn.centreX, turn.centreY, zoomX, zoomY, x, y), {0, 0, w, h},
        {ClampCoord(int64_t{turn.centreX} + x), ClampCoord(int64_t{turn.centreY} + y), angle, 0, 0},
        mode, param);
}

void CCrossFade::DrawProgress(CSurface& target, int x, int y) {
    if (!old_ || !new_) return;
    const int32_t p = Progress();
    // The old scene darkens only when it turns or shrinks, uncovering the black behind it.
    const Turn& o = oldTurn_;
    const bool uncovers = o.angle != 0 || o.zoomX < 256 || o.zoomY < 256;
    // The black fill must come first, because the turned or shrunk old scene no longer covers the
    // whole target.
    if (uncovers) target.Clear(kBlack);
    DrawTurned(*old_, target, x, y, o, Progress(0, o.angle), Progress(256, o.zoomX),
               Progress(256, o.zoomY), uncovers ? mode::kScale : mode::kCopy,
               uncovers ? 256 - p : 0);
    const Turn& n = newTurn_;
    // Drawn last so that it blends over the old scene with weight p.
    DrawTurned(*new_, target, x, y, n, Progress(n.angle, 0), Progress(n.zoomX, 256),
               Progress(n.zoomY, 256), mode::kBlend, p);
}

void CCrossFade::DrawFinal(CSurface& target, int x, int y) {
    if (new_) new_->BltWhole(target, x, y, mode::kCopy, 0);
}

}  // namespace kovra
