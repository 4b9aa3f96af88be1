// Block transfers at 1:1 scale, with the mirror and flip bits and the blur mode.

#include <algorithm>
#include <vector>

#include "gfx/PixelOps.h"
#include "gfx/SurfaceDraw.h"

namespace kovra::draw {

namespace {

/// Where the clipped destination rectangle reads its first source pixel, and which way.
struct SourceWalk {
    int x;
    int y;
    int stepX;
    int stepY;
};

template <class Op>
void BltRows(const Op& op, const PixelView& src, const SourceWalk& walk, const PixelView& dst,
             const Rect& area) {
    const int n = area.right - area.left;
    for (int y = area.top, row = 0; y < area.bottom; ++y, ++row) {
        const uint32_t* s = src.Row(walk.y + row * walk.stepY) + walk.x;
        uint32_t* d = dst.Row(y) + area.left;
        if constexpr (requires { op.Row(s, d, n); }) {
            if (walk.stepX == 1) {
                op.Row(s, d, n);
                continue;
            }
            // Mirrored: reverse the row into a scratch row so the vector kernel still runs.
            thread_local std::vector<uint32_t> reversed;
            reversed.resize(static_cast<size_t>(n));
            std::reverse_copy(s - (n - 1), s + 1, reversed.begin());
            op.Row(reversed.data(), d, n);
            continue;
        }
        for (int i = 0; i < n; ++i, s += walk.stepX) d[i] = op(*s, d[i], area.left + i, y);
    }
}

/// Blur: (4 × centre + left + right + up + down) >> 3 per colour channel, alpha 0. A neighbour
/// outside `limits` is replaced by the opposite one, or by the centre when both are outside.
void BlurRows(const PixelView& src, const Rect& limits, const SourceWalk& walk,
              const PixelView& dst, const Rect& area) {
    auto sample = [&](int x, int y, int dx, int dy) {
        int nx = x + dx, ny = y + dy;
        if (nx < limits.left || nx >= limits.right || ny < limits.top || ny >= limits.bottom) {
            nx = x - dx;
            ny = y - dy;
            if (nx < limits.left || nx >= limits.right || ny < limits.top || ny >= limits.bottom) {
                return src.At(x, y);
            }
        }
        return src.At(nx, ny);
    };
    for (int y = area.top, row = 0; y < area.bottom; ++y, ++row) {
        int sy = walk.y + row * walk.stepY;
        uint32_t* d = dst.Row(y);
        for (int x = area.left, sx = walk.x; x < area.right; ++x, sx += walk.stepX) {
            uint32_t c = src.At(sx, sy);
            uint32_t n[4] = {sample(sx, sy, -1, 0), sample(sx, sy, 1, 0), sample(sx, sy, 0, -1),
                             sample(sx, sy, 0, 1)};
            uint32_t rb = (c & pixel::kRedBlue) * 4, g = (c & pixel::kGreen) * 4;
            for (uint32_t p : n) {
                rb += p & pixel::kRedBlue;
                g += p & pixel::kGreen;
            }
            d[x] = ((rb >> 3) & pixel::kRedBlue) | ((g >> 3) & pixel::kGreen);
        }
    }
}

}  // namespace

bool ClipBlit(int& x, int& y, Rect& source, const Rect& clip) {
    long long width = source.Width(), height = source.Height();
    if (x >= clip.right || y >= clip.bottom || x + width <= clip.left || y + height <= clip.top) {
        return false;
    }
    if (x < clip.left) {
        source.left += clip.left - x;
        x = clip.left;
    }
    if (y < clip.top) {
        source.top += clip.top - y;
        y = clip.top;
    }
    if (x + width > clip.right) source.right -= static_cast<int>(x + width - clip.right);
    if (y + height > clip.bottom) source.bottom -= static_cast<int>(y + height - clip.bottom);
    return true;
}

void Blt(const PixelView& src, const PixelView& dst, int x, int y, Rect source, DrawFamily family,
         uint32_t mode, int32_t param) {
    if (src.IsEmpty() || dst.IsEmpty() || source.IsEmpty()) return;
    const bool mirror = mode::Mirrored(mode), flip = mode::Flipped(mode);

    // Keep to the source's own pixels. Cutting columns from the source's left end moves the
    // drawing right, unless mirrored, where those columns were drawn at the right end.
    long long left = x, top = y;
    const Rect bounds = src.Bounds();
    if (source.left < bounds.left) {
        if (!mirror) left += bounds.left - static_cast<long long>(source.left);
        source.left = bounds.left;
    }
    if (source.right > bounds.right) {
        if (mirror) left += static_cast<long long>(source.right) - bounds.right;
        source.right = bounds.right;
    }
    if (source.top < bounds.top) {
        if (!flip) top += bounds.top - static_cast<long long>(source.top);
        source.top = bounds.top;
    }
    if (source.bottom > bounds.bottom) {
        if (flip) top += static_cast<long long>(source.bottom) - bounds.bottom;
        source.bottom = bounds.bottom;
    }
    if (source.IsEmpty()) return;

    // Clip in destination space, then find the source pixel of the first clipped destination
    // pixel: with the mirror bit, destination column left + i shows source column right − 1 − i.
    // (Clipping the source rectangle first and reading it mirrored would show the wrong end of
    // a picture that crosses the edge of the screen.)
    const Rect& clip = dst.clip;
    long long right = left + source.Width(), bottom = top + source.Height();
    const long long areaLeft = std::max<long long>(left, clip.left);
    const long long areaTop = std::max<long long>(top, clip.top);
    const long long areaRight = std::min<long long>(right, clip.right);
    const long long areaBottom = std::min<long long>(bottom, clip.bottom);
    // Checked before narrowing: the position may lie far beyond the range of int.
    if (areaLeft >= areaRight || areaTop >= areaBottom) return;
    const Rect area{static_cast<int>(areaLeft), static_cast<int>(areaTop),
                    static_cast<int>(areaRight), static_cast<int>(areaBottom)};
    SourceWalk walk;
    walk.stepX = mirror ? -1 : 1;
    walk.stepY = flip ? -1 : 1;
    walk.x = static_cast<int>(mirror ? source.right - 1 - (area.left - left)
                                     : source.left + (area.left - left));
    walk.y = static_cast<int>(flip ? source.bottom - 1 - (area.top - top)
                                   : source.top + (area.top - top));

    const uint32_t base = mode::Base(mode);
    if (family == DrawFamily::Opaque && base == mode::kBlur) {
        BlurRows(src, source, walk, dst, area);
        return;
    }
    pixel::VisitFamily(family, base, param,
                       [&](const auto& op) { BltRows(op, src, walk, dst, area); });
}

}  // namespace kovra::draw
