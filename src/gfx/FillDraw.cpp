// Fills, frames, lines and gradient lines. Their source is the colour itself.

#include <algorithm>
#include <cstdlib>

#include "gfx/PixelOps.h"
#include "gfx/SurfaceDraw.h"

namespace kovra::draw {

namespace {

// Half-open: the right and bottom edges lie outside.
bool Inside(const Rect& clip, long long x, long long y) {
    return x >= clip.left && x < clip.right && y >= clip.top && y < clip.bottom;
}

/// Calls visit(x, y, index) for each pixel of the Bresenham line from (x1, y1) to (x2, y2)
/// that lies inside `clip`; index counts from the first end. The line steps along its longer
/// axis and moves the shorter one when the accumulated error reaches (length + 1) ÷ 2, which
/// is computed in closed form per step so that only the steps inside `clip` are visited.
template <class Visit>
void WalkLine(const Rect& clip, int x1, int y1, int x2, int y2, Visit&& visit) {
    // The differences are taken in long long so that x2 − x1 cannot overflow int. When |dx| equals
    // |dy| (a diagonal), the line steps along x.
    const long long dx = static_cast<long long>(x2) - x1, dy = static_cast<long long>(y2) - y1;
    const bool alongX = std::llabs(dx) >= std::llabs(dy);
    const long long length = alongX ? std::llabs(dx) : std::llabs(dy);
    const long long shorter = alongX ? std::llabs(dy) : std::llabs(dx);
    const int majorStep = (alongX ? dx : dy) < 0 ? -1 : 1;
    const int minorStep = (alongX ? dy : dx) < 0 ? -1 : 1;
    const long long majorStart = alongX ? x1 : y1;
    const long long minorStart = alongX ? y1 : x1;
    // Steps whose major coordinate lies inside the clipping rectangle.
    const long long low = alongX ? clip.left : clip.top, high = (alongX ? clip.right : clip.bottom) - 1;
    // kFrom..kTo are the steps whose major coordinate lies in [low, high], clamped to 0..length.
    // For example, x1 = −5 stepping right with clip.left = 0 gives kFrom = 5. A line that misses
    // the band gets an empty range and visits nothing.
    long long kFrom, kTo;
    if (majorStep > 0) {
        kFrom = std::max(0LL, low - majorStart);
        kTo = std::min(length, high - majorStart);
    } else {
        kFrom = std::max(0LL, majorStart - high);
        kTo = std::min(length, majorStart - low);
    }
    // After k steps the minor move is (k × shorter + length − threshold) ÷ length, truncated. From
    // (0, 0) to (4, 1): length 4, shorter 1, threshold 2, so (k + 2) ÷ 4 gives y = 0, 0, 1, 1, 1.
    // At k = length it equals shorter, so the walk ends on (x2, y2).
    const long long threshold = (length + 1) / 2;
    // k and shorter can each reach about 2^32, so their product can pass the long long range. It
    // is therefore taken in 128 bits.
    __extension__ using Wide = __int128;
    for (long long k = kFrom; k <= kTo; ++k) {
        // A zero-length line is a single point with no minor movement.
        long long moves = length == 0 ? 0
                                      : static_cast<long long>((static_cast<Wide>(k) * shorter +
                                                                length - threshold) /
                                                               length);
        long long major = majorStart + k * majorStep;
        long long minor = minorStart + moves * minorStep;
        long long x = alongX ? major : minor, y = alongX ? minor : major;
        // Only the major axis was clipped in advance, so the minor coordinate is tested here. k
        // still counts from the first end when earlier steps were skipped.
        if (Inside(clip, x, y)) visit(static_cast<int>(x), static_cast<int>(y), k);
    }
}

/// The colour added at step `index` of a gradient of `length` steps: each channel moves in
/// 8.8 fixed point by (second − first) × 256 ÷ length per step.
uint32_t GradientColour(uint32_t first, uint32_t second, long long length, long long index) {
    // The channels sit at shifts 0, 8 and 16, and the alpha byte stays 0. The step is truncated,
    // so the far end can fall short: 0 to 255 over 7 steps gives step 9325, and 65275 >> 8 = 254
    // at index 7. Length 0 gives the first colour.
    uint32_t out = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        long long a = (first >> shift) & 0xFF, b = (second >> shift) & 0xFF;
        long long step = length == 0 ? 0 : (b - a) * 256 / length;
        long long v = ((a << 8) + step * index) >> 8;
        out |= static_cast<uint32_t>(std::clamp(v, 0LL, 255LL)) << shift;
    }
    return out;
}

template <class Walk>
void DrawLine(const PixelView& dst, uint32_t colour, uint32_t mode, int32_t param, Walk&& walk) {
    if (dst.IsEmpty()) return;
    // Lines never dissolve, because the dissolve flag is false. When the mode draws nothing, the
    // lambda is never called and the walk never runs. The index is ignored because the colour is
    // the same along the whole line.
    pixel::VisitFill(mode::Base(mode), param, false, [&](const auto& op) {
        walk([&](int x, int y, long long) { dst.At(x, y) = op(colour, dst.At(x, y), x, y); });
    });
}

template <class Walk>
void DrawGradient(const PixelView& dst, uint32_t colour, uint32_t colour2, long long length,
                  uint32_t mode, int32_t param, Walk&& walk) {
    // Only the add mode draws a gradient. Every other mode draws a plain line in the first colour,
    // and colour2 is unused.
    if (mode::Base(mode) != mode::kAdd) {
        DrawLine(dst, colour, mode, param, walk);
        return;
    }
    // A param above 256 adds the gradient unscaled, as 256 does. The added colour's alpha byte is
    // 0, so the destination alpha is kept.
    if (dst.IsEmpty() || param <= 0) return;
    walk([&](int x, int y, long long index) {
        uint32_t e = GradientColour(colour, colour2, length, index);
        if (param < 256) e = pixel::Scale(e, static_cast<uint32_t>(param));
        dst.At(x, y) = pixel::SatAdd(dst.At(x, y), e);
    });
}

// dst is captured by reference, so the walk must run while dst lives, as the callers do at once.
// Both ends are inclusive, and x1 > x2 draws nothing. The index counts from the unclipped x1, so a
// clipped gradient keeps its colours.
auto HorizontalWalk(const PixelView& dst, int x1, int x2, int y) {
    return [&dst, x1, x2, y](auto&& visit) {
        if (y < dst.clip.top || y >= dst.clip.bottom) return;
        for (int x = std::max(x1, dst.clip.left), end = std::min(x2, dst.clip.right - 1); x <= end;
             ++x) {
            visit(x, y, static_cast<long long>(x) - x1);
        }
    };
}

// Works like HorizontalWalk: inclusive ends, dst captured by reference, and the index counted from
// the unclipped y1.
auto VerticalWalk(const PixelView& dst, int x, int y1, int y2) {
    return [&dst, x, y1, y2](auto&& visit) {
        if (x < dst.clip.left || x >= dst.clip.right) return;
        for (int y = std::max(y1, dst.clip.top), end = std::min(y2, dst.clip.bottom - 1); y <= end;
             ++y) {
            visit(x, y, static_cast<long long>(y) - y1);
        }
    };
}

// Either end may come first; the index counts from (x1, y1).
auto SlantedWalk(const PixelView& dst, int x1, int y1, int x2, int y2) {
    return [&dst, x1, y1, x2, y2](auto&& visit) { WalkLine(dst.clip, x1, y1, x2, y2, visit); };
}

}  // namespace

void FillRect(const PixelView& dst, Rect area, uint32_t colour, uint32_t mode, int32_t param) {
    if (dst.IsEmpty()) return;
    area = area.Intersect(dst.clip);
    if (area.IsEmpty()) return;
    const int n = area.right - area.left;
    // Only fills pass true, so a dissolve mode works here.
    pixel::VisitFill(mode::Base(mode), param, true, [&](const auto& op) {
        for (int y = area.top; y < area.bottom; ++y) {
            uint32_t* d = dst.Row(y) + area.left;
            // The choice is made at compile time for each op. Ops with FillRow (CopyOp, BlendOp)
            // write the whole row at once. The others go pixel by pixel with absolute positions,
            // which DissolveOp needs for its dither cell.
            if constexpr (requires { op.FillRow(colour, d, n); }) {
                op.FillRow(colour, d, n);
            } else {
                for (int i = 0; i < n; ++i) d[i] = op(colour, d[i], area.left + i, y);
            }
        }
    });
}

// area is half-open, so the frame's last row is bottom − 1 and its last column is right − 1. The
// sides skip the top and bottom rows so no corner is drawn twice, which matters for add or invert.
// With a height of 2 the sides are empty.
void FrameRect(const PixelView& dst, Rect area, uint32_t colour, uint32_t mode, int32_t param) {
    if (area.IsEmpty()) return;
    HLine(dst, area.left, area.right - 1, area.top, colour, mode, param);
    HLine(dst, area.left, area.right - 1, area.bottom - 1, colour, mode, param);
    VLine(dst, area.left, area.top + 1, area.bottom - 2, colour, mode, param);
    VLine(dst, area.right - 1, area.top + 1, area.bottom - 2, colour, mode, param);
}

void HLine(const PixelView& dst, int x1, int x2, int y, uint32_t colour, uint32_t mode,
           int32_t param) {
    // Both ends are inclusive.
    DrawLine(dst, colour, mode, param, HorizontalWalk(dst, x1, x2, y));
}

void VLine(const PixelView& dst, int x, int y1, int y2, uint32_t colour, uint32_t mode,
           int32_t param) {
    DrawLine(dst, colour, mode, param, VerticalWalk(dst, x, y1, y2));
}

void Line(const PixelView& dst, int x1, int y1, int x2, int y2, uint32_t colour, uint32_t mode,
          int32_t param) {
    DrawLine(dst, colour, mode, param, SlantedWalk(dst, x1, y1, x2, y2));
}

void GradientHLine(const PixelView& dst, int x1, int x2, int y, uint32_t colour, uint32_t colour2,
                   uint32_t mode, int32_t param) {
    // This length makes index x2 − x1 land on colour2, up to truncation. When x2 < x1 nothing is
    // drawn.
    long long length = static_cast<long long>(x2) - x1;
    DrawGradient(dst, colour, colour2, length, mode, param, HorizontalWalk(dst, x1, x2, y));
}

void GradientVLine(const PixelView& dst, int x, int y1, int y2, uint32_t colour, uint32_t colour2,
                   uint32_t mode, int32_t param) {
    long long length = static_cast<long long>(y2) - y1;
    DrawGradient(dst, colour, colour2, length, mode, param, VerticalWalk(dst, x, y1, y2));
}

void GradientLine(const PixelView& dst, int x1, int y1, int x2, int y2, uint32_t colour,
                  uint32_t colour2, uint32_t mode, int32_t param) {
    // The longer extent is WalkLine's step count, so the last step reaches colour2.
    long long length = std::max(std::llabs(static_cast<long long>(x2) - x1),
                                std::llabs(static_cast<long long>(y2) - y1));
    DrawGradient(dst, colour, colour2, length, mode, param, SlantedWalk(dst, x1, y1, x2, y2));
}

}  // namespace kovra::draw
