/*
 * Draws a curtain closing over, or opening from, a snapshot of the screen. The screen is cut into
 * 20-pixel vertical strips, and each strip is at its own stage between the plain scene, curtain
 * shading and black. The stages are staggered across the width. Kinds other than open and close
 * draw nothing.
 */
#include "scene/CCurtainFade.h"

#include <algorithm>

#include "platform/Log.h"

namespace kovra {

namespace {

constexpr int kStrip = 20;  // the strip width and the curtain picture's cell size
constexpr const char* kCurtainPicture = "CurtainFade.bmp";

}  // namespace

CCurtainFade::CCurtainFade(CObjectManager& manager, const TransitionServices& services,
                           uint32_t duration, int32_t kind, bool skippable)
    : CTransition(manager, services, duration, skippable), kind_(kind) {
    snapshot_ = TakeSnapshot(BlankClearing::Always);
    if (kind != kOpen && kind != kClose) return;
    // The curtain picture and the fold surface exist only for open and close; other kinds have
    // returned with just the snapshot.
    curtain_ = LoadPicture(services.surfaces, services.pack, kCurtainPicture);
    if (!curtain_) log::Warning("curtain transition: %s is missing", kCurtainPicture);
    folds_ = WorkSurface(kStrip, kStrip);
    if (kind == kClose) LeaveBlank(0x000000);
}

void CCurtainFade::TileStrip(CSurface& cell, CSurface& target, int x, int y, int width,
                             uint32_t mode, int32_t param) const {
    const int h = ScreenHeight();
    // Copies one cell down the strip, cut to the strip width, the cell size and the bottom edge of
    // the screen.
    const int cellWidth = std::min({width, kStrip, cell.GetWidth()});
    for (int top = 0; top < h; top += kStrip) {
        const int cellHeight = std::min({h - top, kStrip, cell.GetHeight()});
        cell.Blt(target, x, ClampCoord(int64_t{y} + top), {0, 0, cellWidth, cellHeight}, mode,
                 param);
    }
}

void CCurtainFade::DrawProgress(CSurface& target, int x, int y) {
    if ((kind_ != kOpen && kind_ != kClose) || !snapshot_) return;
    const int w = ScreenWidth(), h = ScreenHeight();
    // Progress runs to w + 256 so that even the last strip reaches v 256 by the end.
    const int32_t p = Progress(0, w + 256);
    snapshot_->BltWhole(target, x, y, mode::kCopy, 0);
    for (int left = 0; left < w; left += kStrip) {
        // How far this strip has closed: 0 the scene, 256 black.
        const int32_t v = kind_ == kClose ? p - left : 256 - p + left;
        const int width = std::min(kStrip, w - left);
        const int stripX = ClampCoord(int64_t{x} + left);
        if (v >= 256) {
            target.FillRect(stripX, y, ClampCoord(int64_t{stripX} + width),
                            ClampCoord(int64_t{y} + h), kBlack, mode::kCopy, 0);
        } else if (v > 128) {
            if (!curtain_ || !folds_) continue;
            // Brightening by 2v - 256 (0 at v 128, 256 at v 256) and then subtracting at full
            // strength darkens the strip further as v climbs.
            curtain_->BltWhole(*folds_, 0, 0, mode::kBrighten, 2 * v - 256);
            TileStrip(*folds_, target, stripX, y, width, mode::kSubtract, 256);
        } else if (v > 0) {
            if (curtain_) TileStrip(*curtain_, target, stripX, y, width, mode::kSubtract, 2 * v);
        }
    }
}

void CCurtainFade::DrawFinal(CSurface& target, int x, int y) {
    if (kind_ == kClose) {
        // A finished close is black; a finished open shows the snapshot.
        target.Clear(kBlack);
    } else if (kind_ == kOpen && snapshot_) {
        snapshot_->BltWhole(target, x, y, mode::kCopy, 0);
    }
}

}  // namespace kovra
