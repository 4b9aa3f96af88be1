/*
 * Scales a frame into a window rectangle, repeating pixels for whole factors and filtering
 * bilinearly otherwise. Scale checks the sizes and clips the rectangle to the target. It calls
 * Prepare only when the geometry differs from the last call, so the column tables, row tables and
 * stretched-row buffers are reused across frames. Replicate and Filter then walk the visible rows.
 * Filter fetches source rows through StretchedRow, which caches two horizontally stretched rows so
 * that neighbouring destination rows can share them.
 */
#include "platform/FrameScaler.h"

#include <algorithm>
#include <cstring>

#include "platform/Log.h"

namespace kovra::platform {

namespace {

/// Where the centre of destination pixel `at` (0 <= at < destSize) falls in the source, as
/// the source pixel at or before it and the 8-bit weight of the pixel after that one. Centres
/// before the first or after the last source pixel's centre take that pixel alone.
void Tap(int64_t at, int sourceSize, int destSize, int32_t& index, uint32_t& weight) {
    // (at + 1/2) × source ÷ dest − 1/2, in 256ths.
    const int64_t numerator = (2 * at + 1) * sourceSize - destSize;
    // Worked example for a width of 320 into 640: at 0 the numerator is -320, giving position 0.
    // At 1 it is 320, and 320×256÷1280 = 64, giving index 0 with weight 64 (a quarter of the next
    // pixel).
    const int64_t position = numerator <= 0 ? 0 : numerator * 256 / (2 * int64_t{destSize});
    // At 639 the position is 81728, which is past 319×256 = 81664, so the pixel becomes 319 alone
    // with weight 0.
    if (position >= int64_t{sourceSize - 1} * 256) {
        index = sourceSize - 1;
        weight = 0;
        return;
    }
    index = static_cast<int32_t>(position >> 8);
    weight = static_cast<uint32_t>(position & 255);
}

// The pitch must be at least the width so that rows do not overlap.
bool Usable(const uint32_t* pixels, int width, int height, int pitch) {
    return pixels != nullptr && width > 0 && height > 0 && pitch >= width &&
           width <= FrameScaler::kMaxSide && height <= FrameScaler::kMaxSide;
}

}  // namespace

FrameScaler::FrameScaler(const ScaleKernels& kernels) : kernels_(kernels) {}

bool FrameScaler::Scale(const FrameView& frame, const FrameTarget& target,
                        const DisplayRect& rect) {
    if (!Usable(frame.pixels, frame.width, frame.height, frame.pitch) ||
        !Usable(target.pixels, target.width, target.height, target.pitch)) {
        log::Error("frame scaler: unusable frame %dx%d (pitch %d) or target %dx%d (pitch %d)",
                   frame.width, frame.height, frame.pitch, target.width, target.height,
                   target.pitch);
        return false;
    }
    // The rectangle may start off the target at a negative left or top, but its size is bounded,
    // so the int64 sums below cannot overflow.
    if (rect.width > kMaxSide || rect.height > kMaxSide) {
        log::Error("frame scaler: rectangle %dx%d is too large", rect.width, rect.height);
        return false;
    }
    if (rect.IsEmpty()) return true;
    // Clipping example: a rectangle with left -10 and width 100 on a target 80 wide gives right 80
    // and left 0, so the visible part is 80 columns starting at 0.
    const int64_t right = std::min<int64_t>(int64_t{rect.left} + rect.width, target.width);
    const int64_t bottom = std::min<int64_t>(int64_t{rect.top} + rect.height, target.height);
    const int left = std::max(rect.left, 0), top = std::max(rect.top, 0);
    if (right <= left || bottom <= top) return true;
    const Geometry geometry{frame.width, frame.height, rect,
                            {left, top, static_cast<int>(right - left),
                             static_cast<int>(bottom - top)}};
    // The geometry includes the visible part, so moving the rectangle or changing the target size
    // also rebuilds the tables.
    if (!prepared_ || geometry != geometry_) Prepare(geometry);
    // factorX_ and factorY_ come from the same whole-factor test, so either both are nonzero or
    // both are zero.
    if (factorX_ != 0) {
        Replicate(frame, target);
    } else {
        Filter(frame, target);
    }
    return true;
}

void FrameScaler::Prepare(const Geometry& geometry) {
    geometry_ = geometry;
    prepared_ = true;
    const DisplayRect& rect = geometry.rect;
    const DisplayRect& visible = geometry.visible;
    // For example, 640×480 into 1280×960 is whole (factors 2 and 2). Into 1280×900 it is not, and
    // both axes are filtered even though the width alone would divide evenly.
    const bool whole = rect.width % geometry.sourceWidth == 0 &&
                       rect.height % geometry.sourceHeight == 0;
    factorX_ = whole ? rect.width / geometry.sourceWidth : 0;
    factorY_ = whole ? rect.height / geometry.sourceHeight : 0;
    if (whole) return;
    const size_t columns = static_cast<size_t>(visible.width);
    left_.resize(columns);
    columnWeight_.resize(4 * columns);
    for (size_t i = 0; i < columns; ++i) {
        uint32_t weight = 0;
        // The column's offset is measured within the full rectangle, so columns clipped off the
        // left still shift the sampling.
        Tap(int64_t{visible.left} - rect.left + static_cast<int64_t>(i), geometry.sourceWidth,
            rect.width, left_[i], weight);
        // The row kernel reads each pixel with its right neighbour: the last column is the
        // neighbour of the one before it, at full weight.
        if (left_[i] == geometry.sourceWidth - 1 && left_[i] > 0) {
            --left_[i];
            weight = 256;
        }
        // The weight is stored four times per column in the layout stretchRow reads.
        std::fill_n(columnWeight_.begin() + static_cast<ptrdiff_t>(4 * i), 4,
                    static_cast<uint16_t>(weight));
    }
    const size_t rows = static_cast<size_t>(visible.height);
    top_.resize(rows);
    rowWeight_.resize(rows);
    for (size_t i = 0; i < rows; ++i) {
        Tap(int64_t{visible.top} - rect.top + static_cast<int64_t>(i), geometry.sourceHeight,
            rect.height, top_[i], rowWeight_[i]);
    }
    // Both stretched-row buffers are sized to the visible width.
    for (auto& row : stretched_) row.resize(columns);
}

void FrameScaler::Replicate(const FrameView& frame, const FrameTarget& target) const {
    const DisplayRect& visible = geometry_.visible;
    // This is the offset of the first visible column inside the rectangle. With factor 3 and
    // offset 7, reading starts at source pixel 2, and phase 1 says one of its three copies is
    // already off-screen.
    const int firstColumn = visible.left - geometry_.rect.left;
    const uint32_t* sourceStart = frame.pixels + firstColumn / factorX_;
    const size_t rowBytes = static_cast<size_t>(visible.width) * sizeof(uint32_t);
    int previousSource = -1;
    uint32_t* previous = nullptr;
    for (int y = visible.top; y < visible.top + visible.height; ++y) {
        uint32_t* d = target.pixels + static_cast<ptrdiff_t>(y) * target.pitch + visible.left;
        // visible.top is never above rect.top, so the difference is non-negative and the division
        // picks the source row.
        const int source = (y - geometry_.rect.top) / factorY_;
        // The rows a source row repeats into are copies of the first one.
        if (source == previousSource) {
            std::memcpy(d, previous, rowBytes);
            continue;
        }
        kernels_.replicate(sourceStart + static_cast<ptrdiff_t>(source) * frame.pitch, d,
                           visible.width, factorX_, firstColumn % factorX_);
        previousSource = source;
        previous = d;
    }
}

void FrameScaler::Filter(const FrameView& frame, const FrameTarget& target) {
    // The frame's pixels change between calls; only the tables carry over.
    stretchedRow_[0] = stretchedRow_[1] = -1;
    const DisplayRect& visible = geometry_.visible;
    const size_t rowBytes = static_cast<size_t>(visible.width) * sizeof(uint32_t);
    for (int i = 0; i < visible.height; ++i) {
        uint32_t* d =
            target.pixels + static_cast<ptrdiff_t>(visible.top + i) * target.pitch + visible.left;
        const int upper = top_[static_cast<size_t>(i)];
        const uint32_t weight = rowWeight_[static_cast<size_t>(i)];
        // On the last source row, lower clamps to upper; Tap gives weight 0 there, so only row a
        // is read.
        const int lower = std::min(upper + 1, frame.height - 1);
        // Row a is fetched while keeping lower in the cache, so the pair this row mixes stays
        // cached together.
        const uint32_t* a = StretchedRow(frame, upper, lower);
        if (weight == 0) {
            std::memcpy(d, a, rowBytes);
        } else {
            kernels_.mixRows(a, StretchedRow(frame, lower, upper), d, visible.width, weight);
        }
    }
}

const uint32_t* FrameScaler::StretchedRow(const FrameView& frame, int row, int keep) {
    for (int slot = 0; slot < 2; ++slot) {
        if (stretchedRow_[slot] == row) return stretched_[slot].data();
    }
    // Evicts the slot that does not hold keep; when neither slot holds it, slot 0 is replaced.
    const int slot = stretchedRow_[0] == keep ? 1 : 0;
    stretchedRow_[slot] = row;
    uint32_t* out = stretched_[slot].data();
    const uint32_t* source = frame.pixels + static_cast<ptrdiff_t>(row) * frame.pitch;
    const int width = geometry_.visible.width;
    if (frame.width == 1) {
        // No right neighbour to read: the one pixel fills the row.
        kernels_.replicate(source, out, width, width, 0);
    } else {
        kernels_.stretchRow(source, out, width, left_.data(), columnWeight_.data());
    }
    return out;
}

}  // namespace kovra::platform
