/*
 * Takes one snapshot of the scene when built, then each frame draws it turning about the screen
 * centre in perspective, its brightness scaling from or to black, or brightening from or to white;
 * the two fade-to kinds leave the screen blank in their colour on release.
 */
#include "scene/CTurnFade.h"

namespace kovra {

namespace {

constexpr int32_t kQuarterTurn = 16384;

}  // namespace

CTurnFade::CTurnFade(CObjectManager& manager, const TransitionServices& services, uint32_t duration,
                     int32_t kind, int32_t axis, bool skippable)
    : CTransition(manager, services, duration, skippable), kind_(kind), axis_(axis) {
    snapshot_ = TakeSnapshot(BlankClearing::Always);
    // Only the two fade-to kinds leave a blank, and Release applies it.
    if (kind == kToBlack) LeaveBlank(0x000000);
    if (kind == kToWhite) LeaveBlank(0xFFFFFF);
}

void CTurnFade::DrawProgress(CSurface& target, int x, int y) {
    // Kinds outside 0..3, or a snapshot that could not be made, draw nothing, not even the black
    // clear.
    if (kind_ < kFromBlack || kind_ > kToWhite || !snapshot_) return;
    const int32_t p = Progress();
    // Progress 256 gives 16384, exactly kQuarterTurn; progress 128 gives 8192, half of it.
    const int32_t turn = p * 64;  // up to a quarter turn
    // Turning in runs from edge-on to flat, turning away from flat to edge-on.
    const bool turningIn = kind_ == kFromBlack || kind_ == kFromWhite;
    const int32_t a = turningIn ? turn - kQuarterTurn : turn;
    const int32_t b = turningIn ? kQuarterTurn - turn : -turn;
    const bool white = kind_ == kFromWhite || kind_ == kToWhite;
    const uint32_t look = white ? mode::kBrighten : mode::kScale;
    // Example: FromBlack at progress 64 scales the picture to 64/256; FromWhite at 64 brightens by
    // 192, so the white fades out as progress grows.
    const int32_t param = kind_ == kFromBlack || kind_ == kToWhite ? p : 256 - p;
    int32_t angleY = 0, angleX = 0;
    switch (axis_) {
        case 0:
            angleY = a;
            break;
        case 1:
            angleX = a;
            break;
        case 2:
            angleY = b;
            break;
        case 3:
            angleX = b;
            break;
        default:
            break;
    }
    const int w = ScreenWidth(), h = ScreenHeight();
    target.Clear(kBlack);
    snapshot_->RotateBlt(
        target, {x, y, ClampCoord(int64_t{x} + w), ClampCoord(int64_t{y} + h)}, {0, 0, w, h},
        {ClampCoord(int64_t{x} + w / 2), ClampCoord(int64_t{y} + h / 2), 0, angleY, angleX}, look,
        param);
}

}  // namespace kovra
