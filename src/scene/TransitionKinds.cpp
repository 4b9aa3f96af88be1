/*
 * Maps fade kinds to their final colour and their drawing at each progress, and scroll directions
 * to screen steps. Also converts degrees, percents and zoom geometry, taking each product in 64
 * bits before dividing.
 */
#include "scene/TransitionKinds.h"

#include <algorithm>
#include <iterator>

#include "gfx/DrawMode.h"

namespace kovra {

namespace fade_kind {

std::optional<uint32_t> BlankOf(int32_t kind) {
    switch (kind) {
        case kToBlack:
            return 0x000000u;
        case kToWhite:
        case kToWhiteOverlay:
            return 0xFFFFFFu;
        default:
            return std::nullopt;
    }
}

Look LookOf(int32_t kind, int32_t p) {
    switch (kind) {
        case kFromBlack:
            return {true, mode::kScale, p, std::nullopt};
        case kFromWhite:
            // Fading from white brightens less as p grows: p = 64 gives a param of 192.
            return {true, mode::kBrighten, 256 - p, std::nullopt};
        case kToBlack:
            return {true, mode::kScale, 256 - p, std::nullopt};
        case kToWhite:
            return {true, mode::kBrighten, p, std::nullopt};
        case kFromWhiteOverlay:
            // The scene is copied plainly and white is added over it afterwards; the white shrinks
            // as p grows, 256 at p = 0.
            return {true, mode::kCopy, 0, 256 - p};
        case kToWhiteOverlay:
            return {true, mode::kCopy, 0, p};
        default:
            return {};
    }
}

}  // namespace fade_kind

ScrollStep ScrollStepOf(int32_t direction) {
    static constexpr ScrollStep kSteps[] = {{0, 0},  {1, 0},   {1, 1},  {0, 1}, {-1, 1},
                                            {-1, 0}, {-1, -1}, {0, -1}, {1, -1}};
    if (direction < 0 || direction >= static_cast<int32_t>(std::size(kSteps))) return {};
    // Only indices 0 to 8 reach here, after the range check.
    return kSteps[direction];
}

int32_t AngleFromDegrees(int32_t degrees) {
    // 90 degrees gives 90 × 65536 / 360 = 16384, a quarter turn; −1 degree gives −182, truncated
    // toward zero.
    return static_cast<int32_t>(int64_t{degrees} * 65536 / 360);
}

int32_t ZoomFromPercent(int32_t percent) {
    // 150 percent gives 150 × 256 / 100 = 384.
    return static_cast<int32_t>(int64_t{percent} * 256 / 100);
}

Rect ZoomedRect(int width, int height, int32_t cx, int32_t cy, int32_t zx, int32_t zy, int x,
                int y) {
    // Width 640 with cx = 320 and zx = 128 (half size): left = 320 − 160 = 160, right = 320 + 320
    // × 128 / 256 = 480.
    const int64_t left = cx - int64_t{cx} * zx / 256;
    const int64_t top = cy - int64_t{cy} * zy / 256;
    const int64_t right = cx + (int64_t{width} - cx) * zx / 256;
    const int64_t bottom = cy + (int64_t{height} - cy) * zy / 256;
    // The offset is added in 64 bits before clamping.
    return {ClampCoord(left + x), ClampCoord(top + y), ClampCoord(right + x),
            ClampCoord(bottom + y)};
}

}  // namespace kovra
