#include "platform/DisplayRect.h"

#include <algorithm>
#include <limits>

namespace kovra::platform {

namespace {

// Quotients of a 64-bit numerator by a positive divisor, rounded towards minus and plus
// infinity (plain division rounds towards zero, which would pull points left of the picture
// into column 0).
int64_t FloorDiv(int64_t numerator, int64_t divisor) {
    int64_t quotient = numerator / divisor;
    return quotient * divisor > numerator ? quotient - 1 : quotient;
}

int64_t CeilDiv(int64_t numerator, int64_t divisor) {
    int64_t quotient = numerator / divisor;
    return quotient * divisor < numerator ? quotient + 1 : quotient;
}

// Every intermediate is clamped back to int before it is multiplied again, so that no product
// of two steps can leave 64 bits.
int ClampToInt(int64_t value) {
    return static_cast<int>(std::clamp<int64_t>(value, std::numeric_limits<int>::min(),
                                                std::numeric_limits<int>::max()));
}

/// A picture too thin to show a single row or column counts as nothing shown.
DisplayRect Centred(int64_t width, int64_t height, int drawableWidth, int drawableHeight) {
    if (width <= 0 || height <= 0) return {};
    return {static_cast<int>((drawableWidth - width) / 2),
            static_cast<int>((drawableHeight - height) / 2), static_cast<int>(width),
            static_cast<int>(height)};
}

/// One axis of DisplayLayout::GameToWindow: the first drawable pixel of the game pixel, then
/// the first point on or after that pixel. A pixel of the game must stay on the picture: when
/// the picture is shown smaller than the game, the first point after the pixel can lie past
/// the picture's last pixel, and the last point on the picture is taken instead.
int ToPoint(int game, int gameSize, int start, int size, int points, int pixels) {
    const int64_t pixel = ClampToInt(start + CeilDiv(int64_t{game} * size, gameSize));
    const int64_t point = ClampToInt(CeilDiv(pixel * points, pixels));
    if (game < 0 || game >= gameSize) return static_cast<int>(point);
    const int64_t lastPoint = CeilDiv((int64_t{start} + size) * points, pixels) - 1;
    return static_cast<int>(std::min(point, lastPoint));
}

}  // namespace

bool ParseScaleMode(std::string_view text, ScaleMode& mode) {
    for (ScaleMode candidate : {ScaleMode::Fit, ScaleMode::Integer, ScaleMode::Stretch}) {
        if (text == ScaleModeName(candidate)) {
            mode = candidate;
            return true;
        }
    }
    return false;
}

const char* ScaleModeName(ScaleMode mode) {
    switch (mode) {
        case ScaleMode::Fit: return "fit";
        case ScaleMode::Integer: return "integer";
        case ScaleMode::Stretch: return "stretch";
    }
    return "fit";
}

DisplayRect ComputeDisplayRect(ScaleMode mode, int gameWidth, int gameHeight, int drawableWidth,
                               int drawableHeight) {
    if (gameWidth <= 0 || gameHeight <= 0 || drawableWidth <= 0 || drawableHeight <= 0) {
        return {};
    }
    const int64_t gw = gameWidth, gh = gameHeight, pw = drawableWidth, ph = drawableHeight;
    if (mode == ScaleMode::Stretch) return {0, 0, drawableWidth, drawableHeight};
    if (mode == ScaleMode::Integer) {
        const int64_t factor = std::min(pw / gw, ph / gh);
        if (factor >= 1) return Centred(gw * factor, gh * factor, drawableWidth, drawableHeight);
    }
    // The scale is min(pw / gw, ph / gh); pw / gw <= ph / gh exactly when pw × gh <= ph × gw.
    if (pw * gh <= ph * gw) return Centred(pw, gh * pw / gw, drawableWidth, drawableHeight);
    return Centred(gw * ph / gh, ph, drawableWidth, drawableHeight);
}

DisplayLayout DisplayLayout::Make(ScaleMode mode, int gameWidth, int gameHeight, int windowWidth,
                                  int windowHeight, int drawableWidth, int drawableHeight) {
    DisplayLayout layout{gameWidth,     gameHeight,     windowWidth, windowHeight,
                         drawableWidth, drawableHeight, {}};
    layout.rect = ComputeDisplayRect(mode, gameWidth, gameHeight, drawableWidth, drawableHeight);
    return layout;
}

DisplayPoint DisplayLayout::WindowToGame(DisplayPoint point) const {
    if (rect.IsEmpty() || windowWidth <= 0 || windowHeight <= 0) return {-1, -1};
    const int px = ClampToInt(FloorDiv(int64_t{point.x} * drawableWidth, windowWidth));
    const int py = ClampToInt(FloorDiv(int64_t{point.y} * drawableHeight, windowHeight));
    return {ClampToInt(FloorDiv((int64_t{px} - rect.left) * gameWidth, rect.width)),
            ClampToInt(FloorDiv((int64_t{py} - rect.top) * gameHeight, rect.height))};
}

DisplayPoint DisplayLayout::GameToWindow(DisplayPoint pixel) const {
    if (rect.IsEmpty() || gameWidth <= 0 || gameHeight <= 0 || drawableWidth <= 0 ||
        drawableHeight <= 0) {
        return {0, 0};
    }
    return {ToPoint(pixel.x, gameWidth, rect.left, rect.width, windowWidth, drawableWidth),
            ToPoint(pixel.y, gameHeight, rect.top, rect.height, windowHeight, drawableHeight)};
}

}  // namespace kovra::platform
