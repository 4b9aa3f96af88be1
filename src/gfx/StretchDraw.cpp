// Scaled transfers: the nearest-neighbour stretch, the area-averaging resample and the
// stretch whose source wraps around the picture's edges.

#include <algorithm>
#include <cmath>
#include <cstring>
#include <type_traits>
#include <vector>

#include "gfx/PixelOps.h"
#include "gfx/SurfaceDraw.h"

namespace kovra::draw {

namespace {

/// For each destination position first..last−1 of a span of `length` drawn from `count` source
/// positions starting at `start` (ending there when reversed): the source position, or −1
/// outside the source's `limit`. Positions are exact (j × count ÷ length, truncated toward
/// zero), so a clipped picture shows the same pixels as an unclipped one.
void MapAxis(int first, int last, long long origin, long long length, int start, long long count,
             bool reversed, int limit, std::vector<int>& out) {
    out.resize(static_cast<size_t>(std::max(last - first, 0)));
    int* entry = out.data();
    auto place = [&](long long offset) {
        long long s = reversed ? start + count - 1 - offset : start + offset;
        *entry++ = s >= 0 && s < limit ? static_cast<int>(s) : -1;
    };
    // Both factors may be near 2^32 when the rectangles are huge.
    __extension__ using Wide = __int128;
    long long p = first;
    for (; p < last && p < origin; ++p) {
        place(static_cast<long long>(static_cast<Wide>(p - origin) * count / length));
    }
    if (p >= last) return;
    // From the origin on the quotient only grows: one division, then the quotient steps by
    // count ÷ length with the remainder carried, as each division would give it. Rows of a
    // raster wave map a whole line per row, so this is the stretch's inner cost.
    const Wide product = static_cast<Wide>(p - origin) * count;
    long long offset = static_cast<long long>(product / length);
    long long remainder = static_cast<long long>(product % length);
    const long long whole = count / length, part = count % length;
    for (; p < last; ++p) {
        place(offset);
        offset += whole;
        remainder += part;
        if (remainder >= length) {
            remainder -= length;
            ++offset;
        }
    }
}

/// Trims −1 entries from both ends of a table, moving `first` along; false if nothing stays.
/// The table keeps its storage: a stretch per row of a raster wave allocates nothing.
bool Trim(std::vector<int>& table, int& first) {
    auto begin = std::find_if(table.begin(), table.end(), [](int v) { return v >= 0; });
    auto end = std::find_if(table.rbegin(), table.rend(), [](int v) { return v >= 0; }).base();
    if (begin >= end) return false;
    // The mapping is monotonic, so every entry between two valid ones is valid too.
    const auto skipped = begin - table.begin();
    first += static_cast<int>(skipped);
    table.erase(end, table.end());
    table.erase(table.begin(), table.begin() + skipped);
    return true;
}

/// `straight`: the columns are consecutive (an unscaled, unmirrored width), so a row's source
/// pixels lie side by side and need no gathering.
template <class Op>
void StretchRows(const Op& op, const PixelView& src, const std::vector<int>& columns,
                 const std::vector<int>& rows, const PixelView& dst, int left, int top,
                 bool straight) {
    const int n = static_cast<int>(columns.size());
    for (size_t r = 0; r < rows.size(); ++r) {
        const int y = top + static_cast<int>(r);
        const uint32_t* s = src.Row(rows[r]);
        uint32_t* d = dst.Row(y) + left;
        if constexpr (requires { op.Row(s, d, n); }) {
            if (straight) {
                op.Row(s + columns[0], d, n);
                continue;
            }
        }
        if constexpr (std::is_same_v<Op, pixel::CopyOp>) {
            // An enlarged picture repeats rows: copy the row just drawn.
            if (r > 0 && rows[r] == rows[r - 1]) {
                std::memcpy(d, dst.Row(y - 1) + left, static_cast<size_t>(n) * 4);
                continue;
            }
        }
        if constexpr (requires { op.Row(s, d, n); } && !std::is_same_v<Op, pixel::CopyOp>) {
            // Gather the row's source pixels so the vector kernel does the blending.
            thread_local std::vector<uint32_t> gathered;
            // Sized for the whole destination row at once, not for the first rows it meets.
            gathered.reserve(static_cast<size_t>(dst.width));
            gathered.resize(static_cast<size_t>(n));
            for (int i = 0; i < n; ++i) gathered[static_cast<size_t>(i)] = s[columns[i]];
            op.Row(gathered.data(), d, n);
        } else {
            for (int i = 0; i < n; ++i) d[i] = op(s[columns[i]], d[i], left + i, y);
        }
    }
}

}  // namespace

void StretchBlt(const PixelView& src, const PixelView& dst, Rect target, Rect source,
                DrawFamily family, uint32_t mode, int32_t param) {
    if (src.IsEmpty() || dst.IsEmpty() || target.IsEmpty() || source.IsEmpty()) return;
    Rect area = target.Intersect(dst.clip);
    if (area.IsEmpty()) return;

    // Scratch tables kept between calls: the steady-state frame allocates nothing. They are
    // made as large as the destination at once, so a clipped area that grows from one frame
    // to the next (an animated zoom) never grows them again.
    thread_local std::vector<int> columns, rows;
    columns.reserve(static_cast<size_t>(dst.width));
    rows.reserve(static_cast<size_t>(dst.height));
    MapAxis(area.left, area.right, target.left, target.Width(), source.left, source.Width(),
            mode::Mirrored(mode), src.width, columns);
    MapAxis(area.top, area.bottom, target.top, target.Height(), source.top, source.Height(),
            mode::Flipped(mode), src.height, rows);
    if (!Trim(columns, area.left) || !Trim(rows, area.top)) return;
    // Mapped one to one, the columns run side by side (MapAxis steps by count ÷ length).
    const bool straight = !mode::Mirrored(mode) && target.Width() == source.Width();
    pixel::VisitFamily(family, mode::Base(mode), param, [&](const auto& op) {
        StretchRows(op, src, columns, rows, dst, area.left, area.top, straight);
    });
}

void FilterStretchBlt(const PixelView& src, const PixelView& dst, Rect target, Rect source,
                      uint32_t mode, int32_t param) {
    if (mode::Base(mode) != mode::kCopy) {
        StretchBlt(src, dst, target, source, DrawFamily::Opaque, mode, param);
        return;
    }
    if (src.IsEmpty() || dst.IsEmpty() || target.IsEmpty()) return;
    source = source.Intersect(src.Bounds());
    if (source.IsEmpty()) return;
    const Rect area = target.Intersect(dst.clip);
    if (area.IsEmpty()) return;

    const double scaleX = static_cast<double>(source.Width()) / static_cast<double>(target.Width());
    const double scaleY =
        static_cast<double>(source.Height()) / static_cast<double>(target.Height());
    const bool mirror = mode::Mirrored(mode), flip = mode::Flipped(mode);
    for (int y = area.top; y < area.bottom; ++y) {
        long long j = y - static_cast<long long>(target.top);
        if (flip) j = target.Height() - 1 - j;
        const double y0 = source.top + static_cast<double>(j) * scaleY;
        const double y1 = y0 + scaleY;
        for (int x = area.left; x < area.right; ++x) {
            long long i = x - static_cast<long long>(target.left);
            if (mirror) i = target.Width() - 1 - i;
            const double x0 = source.left + static_cast<double>(i) * scaleX;
            const double x1 = x0 + scaleX;
            // The area-weighted mean of every source pixel the destination pixel covers.
            double sum[4] = {0, 0, 0, 0}, total = 0;
            const int rowEnd = std::min(source.bottom, static_cast<int>(std::ceil(y1)));
            const int columnEnd = std::min(source.right, static_cast<int>(std::ceil(x1)));
            for (int sy = static_cast<int>(y0); sy < rowEnd; ++sy) {
                double h = std::min(y1, sy + 1.0) - std::max(y0, static_cast<double>(sy));
                if (h <= 0) continue;
                const uint32_t* row = src.Row(sy);
                for (int sx = static_cast<int>(x0); sx < columnEnd; ++sx) {
                    double w = std::min(x1, sx + 1.0) - std::max(x0, static_cast<double>(sx));
                    if (w <= 0) continue;
                    double weight = w * h;
                    uint32_t p = row[sx];
                    for (int c = 0; c < 4; ++c) sum[c] += weight * ((p >> (8 * c)) & 0xFF);
                    total += weight;
                }
            }
            if (total <= 0) continue;
            uint32_t out = 0;
            for (int c = 0; c < 4; ++c) {
                uint32_t v = static_cast<uint32_t>(sum[c] / total + 0.5);
                out |= std::min(v, 255u) << (8 * c);
            }
            dst.At(x, y) = out;
        }
    }
}

void WrapStretchBlt(const PixelView& src, const PixelView& dst, Rect target, Rect source,
                    uint32_t mode, int32_t param) {
    if (src.IsEmpty() || target.IsEmpty() || source.IsEmpty()) return;
    if (source.left < 0 || source.top < 0 || source.left >= src.width ||
        source.top >= src.height) {
        return;
    }
    // Split each axis where the source rectangle leaves the picture; the second piece
    // continues from the picture's start. Mirroring and flipping swap where the pieces land.
    struct Piece {
        int sourceFrom, sourceTo;
        int targetFrom, targetTo;
    };
    auto split = [](int from, int to, int size, int targetFrom, int targetTo, bool reversed,
                    Piece (&pieces)[2]) {
        if (to <= size) {
            pieces[0] = {from, to, targetFrom, targetTo};
            return 1;
        }
        long long length = static_cast<long long>(to) - from;
        long long span = static_cast<long long>(targetTo) - targetFrom;
        // The first piece's share of the target; the split lies between the target's ends.
        const long long first = span * (size - from) / length;
        const int second = static_cast<int>(std::min<long long>(to - static_cast<long long>(size), size));
        const int middle = static_cast<int>(reversed ? targetTo - first : targetFrom + first);
        if (reversed) {
            pieces[0] = {from, size, middle, targetTo};
            pieces[1] = {0, second, targetFrom, middle};
        } else {
            pieces[0] = {from, size, targetFrom, middle};
            pieces[1] = {0, second, middle, targetTo};
        }
        return 2;
    };
    Piece columns[2], rows[2];
    int columnCount = split(source.left, source.right, src.width, target.left, target.right,
                            mode::Mirrored(mode), columns);
    int rowCount = split(source.top, source.bottom, src.height, target.top, target.bottom,
                         mode::Flipped(mode), rows);
    for (int r = 0; r < rowCount; ++r) {
        for (int c = 0; c < columnCount; ++c) {
            StretchBlt(src, dst,
                       {columns[c].targetFrom, rows[r].targetFrom, columns[c].targetTo,
                        rows[r].targetTo},
                       {columns[c].sourceFrom, rows[r].sourceFrom, columns[c].sourceTo,
                        rows[r].sourceTo},
                       DrawFamily::Alpha, mode, param);
        }
    }
}

}  // namespace kovra::draw
