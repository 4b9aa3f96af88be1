#pragma once
// Rectangles of pixels: left, top, right, bottom with right and bottom exclusive.

#include <algorithm>
#include <cstdint>

namespace kovra {

/// A coordinate made from script or layout values, held well within the int range, so that
/// sums of a few of them cannot overflow.
inline int ClampCoord(int64_t v) {
    return static_cast<int>(std::clamp<int64_t>(v, -0x40000000LL, 0x40000000LL));
}

struct Rect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    // Sizes are formed in 64 bits: callers pass script values, which may be huge.
    long long Width() const { return static_cast<long long>(right) - left; }
    long long Height() const { return static_cast<long long>(bottom) - top; }
    bool IsEmpty() const { return right <= left || bottom <= top; }

    Rect Intersect(const Rect& other) const {
        return {std::max(left, other.left), std::max(top, other.top), std::min(right, other.right),
                std::min(bottom, other.bottom)};
    }
    bool operator==(const Rect&) const = default;
};

}  // namespace kovra
