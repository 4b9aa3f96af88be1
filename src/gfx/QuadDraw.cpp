// Transfers onto any four-cornered shape, and the rotation that projects a rectangle onto one.

#include <algorithm>
#include <cmath>
#include <limits>
#include <type_traits>
#include <vector>

#include "gfx/PixelOps.h"
#include "gfx/SurfaceDraw.h"

namespace kovra::draw {

namespace {

/// One destination row of the shape: where it starts and ends, and the source position
/// (continuous, in pixels) at each end.
struct Span {
    double left = std::numeric_limits<double>::max();
    double right = std::numeric_limits<double>::lowest();
    double leftU = 0, leftV = 0, rightU = 0, rightV = 0;
};

struct SourcePoint {
    double u, v;
};

/// Widens the spans of the rows whose centre line the edge crosses. Rows are half-open on the
/// edge (the lower end's row belongs to the next edge), so shared corners count once.
void ScanEdge(std::vector<Span>& spans, int firstRow, Point p0, Point p1, SourcePoint s0,
              SourcePoint s1) {
    if (p0.y == p1.y) return;
    const double y0 = p0.y, y1 = p1.y;
    const double low = std::min(y0, y1), high = std::max(y0, y1);
    long long from = static_cast<long long>(std::ceil(low - 0.5));
    long long to = static_cast<long long>(std::ceil(high - 0.5));
    from = std::max<long long>(from, firstRow);
    to = std::min<long long>(to, firstRow + static_cast<long long>(spans.size()));
    for (long long y = from; y < to; ++y) {
        const double t = (static_cast<double>(y) + 0.5 - y0) / (y1 - y0);
        const double x = p0.x + t * (static_cast<double>(p1.x) - p0.x);
        const double u = s0.u + t * (s1.u - s0.u), v = s0.v + t * (s1.v - s0.v);
        Span& span = spans[static_cast<size_t>(y - firstRow)];
        if (x < span.left) {
            span.left = x;
            span.leftU = u;
            span.leftV = v;
        }
        if (x > span.right) {
            span.right = x;
            span.rightU = u;
            span.rightV = v;
        }
    }
}

/// A row of the shape ready to fill: its pixels first..end−1 and the source position of the
/// first one and its step per pixel, in 16.16 fixed point. Pixels innerFirst..innerEnd−1 sample
/// inside the source without clamping, at positions that fit 32 bits: the row kernels'
/// sampler fetches those.
struct RowPlan {
    int y, first, end;
    long long u, v, stepU, stepV;
    int innerFirst, innerEnd;
};

long long FloorDiv(long long a, long long b) { return a / b - (a % b != 0 && a < 0 ? 1 : 0); }
long long CeilDiv(long long a, long long b) { return -FloorDiv(-a, b); }

/// The pixels k ≥ 0 of a row whose position p + k × step lies in [low, high): [first, end),
/// unbounded ends for a row that does not move.
void Inside(long long p, long long step, long long low, long long high, long long& first,
            long long& end) {
    if (step > 0) {
        first = CeilDiv(low - p, step);
        end = CeilDiv(high - p, step);
    } else if (step < 0) {
        first = FloorDiv(p - high, -step) + 1;
        end = FloorDiv(p - low, -step) + 1;
    } else {
        const bool inside = p >= low && p < high;
        first = inside ? std::numeric_limits<long long>::min() : 0;
        end = inside ? std::numeric_limits<long long>::max() : 0;
    }
}

/// Where the sampler may take over from the clamping loop. It needs every source position
/// and pixel index within int32, which holds for pictures up to 32768 pixels on a side.
void FindInterior(const PixelView& src, const Rect& source, RowPlan& plan) {
    constexpr long long kOne = 65536;
    plan.innerFirst = plan.innerEnd = plan.first;
    if (source.right > 32768 || source.bottom > 32768 ||
        static_cast<long long>(src.pitch) * src.height > std::numeric_limits<int32_t>::max()) {
        return;
    }
    long long firstU, endU, firstV, endV;
    Inside(plan.u, plan.stepU, source.left * kOne, source.right * kOne, firstU, endU);
    Inside(plan.v, plan.stepV, source.top * kOne, source.bottom * kOne, firstV, endV);
    const long long n = plan.end - plan.first;
    const long long first = std::clamp(std::max(firstU, firstV), 0LL, n);
    const long long end = std::clamp(std::min(endU, endV), first, n);
    plan.innerFirst = plan.first + static_cast<int>(first);
    plan.innerEnd = plan.first + static_cast<int>(end);
}

/// The source position of a row's first pixel (at `offset` from the row's left end) and the
/// step per pixel, in 16.16 fixed point, for one coordinate running from `from` to `to`
/// across the row's `width`. Only a row of two pixels or more takes a step, and such a row is
/// wider than one pixel, so its step stays within the source's size. A sliver of a row, far
/// narrower than a pixel, holds at most one pixel centre and can have a step too large to
/// represent: it gets none, and when even the slope overflows, its one pixel is placed by the
/// fraction of the row it lies at.
void Walk(double from, double to, double width, double offset, bool stepped, long long& start,
          long long& step) {
    constexpr double kOne = 65536.0;
    const double slope = (to - from) / width;
    const double position =
        std::isfinite(slope) ? from + offset * slope : from + offset / width * (to - from);
    start = std::llround(position * kOne);
    step = stepped ? std::llround(slope * kOne) : 0;
}

void PlanRows(const std::vector<Span>& spans, int firstRow, const Rect& clip,
              const PixelView& src, const Rect& source, std::vector<RowPlan>& plans) {
    plans.clear();
    for (size_t r = 0; r < spans.size(); ++r) {
        const Span& span = spans[r];
        if (!(span.left < span.right)) continue;
        // Pixels whose centre lies in [left, right).
        double firstX = std::max(std::ceil(span.left - 0.5), static_cast<double>(clip.left));
        double endX = std::min(std::ceil(span.right - 0.5), static_cast<double>(clip.right));
        if (firstX >= endX) continue;
        const double width = span.right - span.left;
        const double offset = firstX + 0.5 - span.left;
        const bool stepped = endX - firstX >= 2;
        RowPlan plan{firstRow + static_cast<int>(r), static_cast<int>(firstX),
                     static_cast<int>(endX), 0, 0, 0, 0, 0, 0};
        Walk(span.leftU, span.rightU, width, offset, stepped, plan.u, plan.stepU);
        Walk(span.leftV, span.rightV, width, offset, stepped, plan.v, plan.stepV);
        FindInterior(src, source, plan);
        plans.push_back(plan);
    }
}

/// An interior of two pixels or more lies within int32 at both ends, so its step does too; a
/// step beyond belongs to an interior of one pixel, which never takes it.
int32_t InnerStep(long long step) {
    return static_cast<int32_t>(std::clamp<long long>(step, std::numeric_limits<int32_t>::min(),
                                                      std::numeric_limits<int32_t>::max()));
}

template <class Op>
void FillRows(const Op& op, const PixelView& src, const Rect& source,
              const std::vector<RowPlan>& plans, const PixelView& dst) {
    if (plans.empty()) return;
    int left = plans.front().first, right = plans.front().end;
    for (const RowPlan& plan : plans) {
        left = std::min(left, plan.first);
        right = std::max(right, plan.end);
    }
    // Bands of columns, so that a turned picture is read a few neighbouring rows at a time
    // while they are still in the cache.
    constexpr int kBand = 64;
    // Locals, because the pixel stores could otherwise alias these ints and force reloads.
    const int sourceLeft = source.left, sourceRight = source.right - 1;
    const int sourceTop = source.top, sourceBottom = source.bottom - 1;
    const uint32_t* const pixels = src.pixels;
    const ptrdiff_t pitch = src.pitch;
    const pixel::RowKernels& kernels = pixel::ActiveRowKernels();
    for (int band = left; band < right; band += kBand) {
        const int bandEnd = band + std::min(kBand, right - band);
        for (const RowPlan& plan : plans) {
            const int from = std::max(plan.first, band), to = std::min(plan.end, bandEnd);
            if (from >= to) continue;
            const int y = plan.y;
            uint32_t* d = dst.Row(y);
            // Near the shape's edges, where rounding may step just outside the source.
            auto clamped = [&](int x, int stop) {
                long long u = plan.u + (x - plan.first) * plan.stepU;
                long long v = plan.v + (x - plan.first) * plan.stepV;
                const long long stepU = plan.stepU, stepV = plan.stepV;
                for (; x < stop; ++x) {
                    int sx = std::clamp(static_cast<int>(u >> 16), sourceLeft, sourceRight);
                    int sy = std::clamp(static_cast<int>(v >> 16), sourceTop, sourceBottom);
                    d[x] = op(pixels[static_cast<ptrdiff_t>(sy) * pitch + sx], d[x], x, y);
                    u += stepU;
                    v += stepV;
                }
            };
            const int innerFrom = std::clamp(plan.innerFirst, from, to);
            const int innerTo = std::clamp(plan.innerEnd, innerFrom, to);
            clamped(from, innerFrom);
            if (innerFrom < innerTo) {
                const int n = innerTo - innerFrom;
                const long long k = innerFrom - plan.first;
                const auto u = static_cast<int32_t>(plan.u + k * plan.stepU);
                const auto v = static_cast<int32_t>(plan.v + k * plan.stepV);
                const int32_t stepU = InnerStep(plan.stepU), stepV = InnerStep(plan.stepV);
                const auto rowPitch = static_cast<int32_t>(pitch);
                if constexpr (std::is_same_v<Op, pixel::CopyOp>) {
                    kernels.sample(pixels, rowPitch, u, v, stepU, stepV, d + innerFrom, n);
                } else {
                    uint32_t sampled[kBand];
                    kernels.sample(pixels, rowPitch, u, v, stepU, stepV, sampled, n);
                    if constexpr (requires { op.Row(sampled, d, n); }) {
                        op.Row(sampled, d + innerFrom, n);
                    } else {
                        for (int i = 0; i < n; ++i) {
                            d[innerFrom + i] = op(sampled[i], d[innerFrom + i], innerFrom + i, y);
                        }
                    }
                }
            }
            clamped(innerTo, to);
        }
    }
}

}  // namespace

void QuadBlt(const PixelView& src, const PixelView& dst, const Point (&corners)[4], Rect source,
             DrawFamily family, uint32_t mode, int32_t param) {
    if (src.IsEmpty() || dst.IsEmpty()) return;
    // Continuous source corners, before clipping, so that clipping never moves the picture.
    double left = source.left, right = source.right, top = source.top, bottom = source.bottom;
    if (mode::Mirrored(mode)) std::swap(left, right);
    if (mode::Flipped(mode)) std::swap(top, bottom);
    const SourcePoint sourceCorners[4] = {{left, top}, {right, top}, {right, bottom}, {left, bottom}};
    // Samples are taken inside the part of the source rectangle that exists.
    source = source.Intersect(src.Bounds());
    if (source.IsEmpty()) return;

    int minY = corners[0].y, maxY = corners[0].y;
    for (const Point& p : corners) {
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    const int firstRow = std::max(minY, dst.clip.top);
    const int endRow = std::min(maxY, dst.clip.bottom);
    if (firstRow >= endRow) return;
    // The scratch tables are made as tall as the destination at once, so a turning picture
    // whose height changes from frame to frame never grows them again.
    thread_local std::vector<Span> spans;
    spans.reserve(static_cast<size_t>(dst.height));
    spans.assign(static_cast<size_t>(endRow - firstRow), Span{});
    for (int i = 0; i < 4; ++i) {
        ScanEdge(spans, firstRow, corners[i], corners[(i + 1) % 4], sourceCorners[i],
                 sourceCorners[(i + 1) % 4]);
    }
    thread_local std::vector<RowPlan> plans;
    plans.reserve(static_cast<size_t>(dst.height));
    PlanRows(spans, firstRow, dst.clip, src, source, plans);
    pixel::VisitFamily(family, mode::Base(mode), param,
                       [&](const auto& op) { FillRows(op, src, source, plans, dst); });
}

void RotatedCorners(const Rect& target, const Rotation& rotation, Point (&corners)[4]) {
    // Angle units to radians, in single precision as the engine has always computed it.
    const float k = 360.0f * (1.0f / 65536.0f) * 0.01745329238474369f;
    const float yaw = static_cast<float>(-rotation.angleY) * k;
    const float pitch = static_cast<float>(rotation.angleX) * k;
    const float roll = static_cast<float>(rotation.angleZ) * k;
    // Row-vector rotation: roll about z, then pitch about x, then yaw about y.
    const float cr = std::cos(roll), sr = std::sin(roll);
    const float cp = std::cos(pitch), sp = std::sin(pitch);
    const float cy = std::cos(yaw), sy = std::sin(yaw);
    const float rz[3][3] = {{cr, sr, 0}, {-sr, cr, 0}, {0, 0, 1}};
    const float rx[3][3] = {{1, 0, 0}, {0, cp, sp}, {0, -sp, cp}};
    const float ry[3][3] = {{cy, 0, -sy}, {0, 1, 0}, {sy, 0, cy}};
    float zx[3][3] = {}, m[3][3] = {};
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            for (int n = 0; n < 3; ++n) zx[i][j] += rz[i][n] * rx[n][j];
        }
    }
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            for (int n = 0; n < 3; ++n) m[i][j] += zx[i][n] * ry[n][j];
        }
    }
    const float depth = std::max(static_cast<float>(target.Width()) * 0.5f,
                                 static_cast<float>(target.Height()) * 0.5f) *
                        3.0f;
    const int xs[4] = {target.left, target.right, target.right, target.left};
    const int ys[4] = {target.top, target.top, target.bottom, target.bottom};
    for (int i = 0; i < 4; ++i) {
        const float x = static_cast<float>(static_cast<long long>(xs[i]) - rotation.centreX);
        const float y = static_cast<float>(static_cast<long long>(ys[i]) - rotation.centreY);
        const float tx = x * m[0][0] + y * m[1][0];
        const float ty = x * m[0][1] + y * m[1][1];
        const float tz = x * m[0][2] + y * m[1][2];
        const float px = tx * depth / (tz + depth) + static_cast<float>(rotation.centreX);
        const float py = ty * depth / (tz + depth) + static_cast<float>(rotation.centreY);
        // Truncated toward zero, and kept within int (a corner behind the eye lands far away).
        auto toInt = [](float v) {
            if (!(v > -2.0e9f)) return -2000000000;
            if (!(v < 2.0e9f)) return 2000000000;
            return static_cast<int>(v);
        };
        corners[i] = {toInt(px), toInt(py)};
    }
}

void RotateBlt(const PixelView& src, const PixelView& dst, Rect target, Rect source,
               const Rotation& rotation, DrawFamily family, uint32_t mode, int32_t param) {
    if (rotation.angleX == 0 && rotation.angleY == 0 && rotation.angleZ == 0) {
        StretchBlt(src, dst, target, source, family, mode, param);
        return;
    }
    if (target.IsEmpty() || source.IsEmpty()) return;
    Point corners[4];
    RotatedCorners(target, rotation, corners);
    QuadBlt(src, dst, corners, source, family, mode, param);
}

}  // namespace kovra::draw
