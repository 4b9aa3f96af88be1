// How CActionObject draws itself: tiling, music sync, scale pulses, the opacity, the blur
// copies and, for each copy, the one drawing operation its state calls for.

#include <algorithm>
#include <functional>
#include <tuple>
#include <limits>

#include "scene/CActionObject.h"
#include "scene/CObjectManager.h"
#include "scene/DirectionTable.h"

namespace kovra {

namespace {

using enum ActionChannel;

/// Drawing coordinates: positions beyond the 32-bit range are off every surface anyway.
int Coordinate(int64_t v) {
    // Clamping rather than narrowing keeps a far-off position at the edge of the int range instead
    // of letting it wrap round to the opposite side.
    return static_cast<int>(std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(),
                                                std::numeric_limits<int32_t>::max()));
}

// Unlike %, the result lies in 0..m−1 for a positive m: FloorMod(−3, 10) is 7 where −3 % 10 is −3.
// Draw only calls it after checking that the size is above zero.
int64_t FloorMod(int64_t v, int64_t m) {
    const int64_t r = v % m;
    return r < 0 ? r + m : r;
}

}  // namespace

/// What every copy of one frame shares.
struct CActionObject::Look {
    // Scales in 1/256 with the pulses already applied, so 256 leaves a side as it is.
    int32_t sx = 256, sy = 256;
    int32_t angleZ = 0, angleY = 0, angleX = 0;
    // These pick DrawCopy's operation: a turn wins over waves, and waves win over plain scaling.
    bool scaled = false;
    bool turned = false;
    bool waved = false;
    bool vertical = false;
    draw::Wave wave;
    DrawFamily family = DrawFamily::Alpha;
    uint32_t mode = 0;
    int32_t alpha = 0;
};

// The offset is not clamped to the end time: it keeps growing past endMs and is negative before
// startMs. With start 1000, end 3000, distance 200 and the music at 2000: 1000 × 200 ÷ 2000 = 100
// pixels.
int64_t CActionObject::MusicOffset(int32_t distance) const {
    const int64_t position = Manager().Stage().musicPositionMs;
    if (distance == 0 || position < 0) return 0;
    const int64_t span = int64_t{sync_.endMs} - sync_.startMs;
    // Equal start and end times (a save keeps whatever the script set) give no offset rather
    // than a division by zero in every frame.
    if (span == 0) return 0;
    // An int32 elapsed time times an int32 distance always fits in 64 bits.
    const int64_t elapsed =
        std::clamp<int64_t>(position - sync_.startMs, std::numeric_limits<int32_t>::min(),
                            std::numeric_limits<int32_t>::max());
    return elapsed * distance / span;
}

// The pulse multiplies the scale only while it runs: scale 512 with a pulse value of 128 gives 512
// × 128 ÷ 256 = 256.
std::pair<int32_t, int32_t> CActionObject::CurrentScale() const {
    int32_t sx = Value(Scale, 0), sy = Value(Scale, 1);
    if (!ChannelFinished(ScalePulse)) {
        sx = static_cast<int32_t>(int64_t{sx} * Value(ScalePulse, 0) / 256);
        sy = static_cast<int32_t>(int64_t{sy} * Value(ScalePulse, 1) / 256);
    }
    return {sx, sy};
}

// Summed in 64 bits, so large offsets from the script or the music cannot overflow before
// Coordinate clamps them.
std::pair<int64_t, int64_t> CActionObject::Origin(int x, int y) const {
    return {int64_t{GetX()} + quake_.x + drawOffsetX_ + x + MusicOffset(sync_.distanceX),
            int64_t{GetY()} + quake_.y + drawOffsetY_ + y + MusicOffset(sync_.distanceY)};
}

Rect CActionObject::ScaledBox(int64_t left, int64_t top, int32_t sx, int32_t sy) const {
    // Scaled about the pivot: the pivot stays where it is and both sides stretch from it.
    const auto side = [](int64_t origin, int64_t pivot, int64_t length, int64_t scale) {
        // With pivot 50, length 100, scale 512 and origin 0, the side runs from 50 − 100 = −50 to
        // 50 + 100 = 150.
        return std::pair{Coordinate(origin + pivot - pivot * scale / 256),
                         Coordinate(origin + pivot + (length - pivot) * scale / 256)};
    };
    const auto [boxLeft, boxRight] = side(left, pivotX_, width_, sx);
    const auto [boxTop, boxBottom] = side(top, pivotY_, height_, sy);
    return {boxLeft, boxTop, boxRight, boxBottom};
}

Rect CActionObject::DrawnBounds(int x, int y) const {
    const auto [left, top] = Origin(x, y);
    const auto [sx, sy] = CurrentScale();
    return ScaledBox(left, top, sx, sy);
}

void CActionObject::Draw(CSurface& target, int x, int y) {
    // An object whose picture or animation could not be had draws nothing, though Update still
    // runs.
    if (!surface_ && !anime_) return;

    Look look;
    std::tie(look.sx, look.sy) = CurrentScale();
    look.scaled = look.sx != 256 || look.sy != 256;
    // Angles index the tables modulo one turn, whatever the channels hold.
    look.angleZ = Value(RotateZ, 0) & 0xFFFF;
    look.angleY = Value(RotateXY, 0) & 0xFFFF;
    look.angleX = Value(RotateXY, 1) & 0xFFFF;
    look.turned = look.angleZ != 0 || look.angleY != 0 || look.angleX != 0;

    look.vertical = waveOrientation_ != 0;
    const int32_t amplitudeA = Value(WaveA, 0);
    const int32_t amplitudeB = Value(WaveB, 0);
    const int32_t jitter = Value(WaveJitter, 0);
    // Only positive values count as waving.
    look.waved = amplitudeA > 0 || amplitudeB > 0 || jitter > 0;
    // A picture that spans the screen is widened by the amplitude, so its waving edges do
    // not uncover what lies behind it.
    const bool spans =
        look.vertical ? height_ == Manager().ScreenHeight() : width_ == Manager().ScreenWidth();
    look.wave = {phaseA_,    amplitudeA,  frequencyA_, spans ? amplitudeA : 0, phaseB_,
                 amplitudeB, frequencyB_, jitter,      Value(WaveJitter, 1)};

    // The creation flag fixes the family; the draw flags then pick the mode within it.
    look.family =
        (creationFlags_ & action_creation::kOpaque) ? DrawFamily::Opaque : DrawFamily::Alpha;
    look.mode = static_cast<uint32_t>(drawFlags_ | extraDrawFlags_);
    look.alpha = Value(Fade, 0);
    // The pulse scales the faded opacity the same way it scales the scale.
    if (!ChannelFinished(AlphaPulse)) {
        look.alpha = static_cast<int32_t>(int64_t{look.alpha} * Value(AlphaPulse, 0) / 256);
    }

    const auto [left, top] = Origin(x, y);
    if (!switches_.tileX && !switches_.tileY) {
        DrawAt(target, left, top, look);
        return;
    }
    // Tiles repeat at the picture's size; without a picture there is nothing to repeat.
    if ((switches_.tileX && width_ <= 0) || (switches_.tileY && height_ <= 0)) return;
    const auto tiles = [](bool tiled, int64_t start, int64_t position, int64_t size,
                          int64_t screen) {
        struct Span {
            int64_t first, end, step;
        };
        // An untiled axis runs its loop exactly once, at the untiled origin.
        if (!tiled) return Span{start, start + 1, 1};
        // With size 100, GetX() 250 and start 260: FloorMod(10000250, 100) = 50, so first = 260 −
        // 250 + 50 − 100 = −40. The tiles then sit at −40, 60, 160 and so on, up to a screen plus
        // two tiles further on.
        const int64_t first = start - position + FloorMod(position + 10000000, size) - size;
        return Span{first, first + screen + 2 * size, size};
    };
    const auto across = tiles(switches_.tileX, left, GetX(), width_, Manager().ScreenWidth());
    const auto down = tiles(switches_.tileY, top, GetY(), height_, Manager().ScreenHeight());
    for (int64_t ty = down.first; ty < down.end; ty += down.step) {
        for (int64_t tx = across.first; tx < across.end; tx += across.step) {
            DrawAt(target, tx, ty, look);
        }
    }
}

void CActionObject::DrawAt(CSurface& target, int64_t left, int64_t top, const Look& look) {
    // The plain copy goes first, so the blur copies blend over it.
    DrawCopy(target, left, top, look, look.mode, look.alpha);
    // Only blur types 0..4 have steps; any other type, negative ones included, blurs nothing.
    const auto steps = DirectionTable(blurType_);
    const int64_t opacity = Value(Blur, 0);
    const int64_t distance = Value(Blur, 1);
    // A negative copy count from the script blurs nothing, and a large one stops at
    // kMaxBlurCopies.
    const int64_t copies = std::clamp<int64_t>(Value(Blur, 2), 0, kMaxBlurCopies);
    if (steps.empty() || opacity == 0 || distance == 0 || copies == 0) return;
    // The copies blend over the object, fainter the further they lie.
    const uint32_t blurMode = mode::kBlend | (look.mode & mode::kOrientation);
    // With distance 30, two copies, opacity 256 and alpha 256, count is 3. Copy 1 shifts 10 with
    // opacity 256, and copy 2 shifts 20 with 256 × (256 − 85) ÷ 256 = 171.
    const int64_t count = copies + 1;
    for (int64_t i = 1; i < count; ++i) {
        const int64_t shift = distance * i / count;
        const auto param =
            static_cast<int32_t>(look.alpha * (opacity - (i - 1) * opacity / count) / 256);
        // Each direction step multiplies the same shift, so every direction's copies lie at equal
        // distances from the picture.
        for (const BlurStep& step : steps) {
            DrawCopy(target, left + step.dx * shift, top + step.dy * shift, look, blurMode, param);
        }
    }
}

void CActionObject::DrawCopy(CSurface& target, int64_t left, int64_t top, const Look& look,
                             uint32_t mode, int32_t param) {
    const bool opaque = look.family == DrawFamily::Opaque;
    // The animation gets the unscaled origin and the raw scales. The pivot, the rotation centre
    // and the scaled box play no part here.
    if (anime_) {
        // Animations scale and turn about their own origin.
        const int px = Coordinate(left), py = Coordinate(top);
        if (look.turned) {
            std::invoke(opaque ? &CAnime::DrawPatternRotated : &CAnime::AlphaDrawPatternRotated,
                        *anime_, target, pattern_, px, py, look.sx, look.sy, look.angleZ,
                        look.angleY, look.angleX, mode, param);
        } else if (look.waved && look.scaled) {
            std::invoke(
                opaque ? &CAnime::DrawPatternWaveScaled : &CAnime::AlphaDrawPatternWaveScaled,
                *anime_, target, pattern_, px, py, look.sx, look.sy, look.wave, look.vertical, mode,
                param);
        } else if (look.waved) {
            std::invoke(opaque ? &CAnime::DrawPatternWave : &CAnime::AlphaDrawPatternWave, *anime_,
                        target, pattern_, px, py, look.wave, look.vertical, mode, param);
        } else {
            std::invoke(opaque ? &CAnime::DrawPatternScaled : &CAnime::AlphaDrawPatternScaled,
                        *anime_, target, pattern_, px, py, look.sx, look.sy, mode, param);
        }
        return;
    }

    CSurface& picture = *surface_;
    const Rect whole{0, 0, picture.GetWidth(), picture.GetHeight()};
    // The scaled box is the target for the rotated, scaled wave and stretched operations. The
    // wave-only and plain operations use the unscaled x and y.
    const Rect box = ScaledBox(left, top, look.sx, look.sy);
    const int x = Coordinate(left), y = Coordinate(top);

    if (look.turned) {
        // The rotation centre is measured from the unscaled top-left, not from the scaled box.
        const draw::Rotation rotation{Coordinate(left + rotationCentreX_),
                                      Coordinate(top + rotationCentreY_), look.angleZ, look.angleY,
                                      look.angleX};
        std::invoke(opaque ? &CSurface::RotateBlt : &CSurface::AlphaRotateBlt, picture, target, box,
                    whole, rotation, mode, param);
    } else if (look.waved && look.scaled) {
        picture.WaveBlt(look.family, look.vertical, target, box, whole, look.wave, mode, param);
    } else if (look.waved) {
        picture.WaveBltWhole(look.family, look.vertical, target, x, y, look.wave, mode, param);
    } else if (look.scaled) {
        std::invoke(opaque ? &CSurface::StretchBlt : &CSurface::AlphaStretchBlt, picture, target,
                    box, whole, mode, param);
    } else {
        // Neither scaled, turned nor waved: the whole picture is copied at its unscaled origin.
        std::invoke(opaque ? &CSurface::BltWhole : &CSurface::AlphaBltWhole, picture, target, x, y,
                    mode, param);
    }
}

}  // namespace kovra
