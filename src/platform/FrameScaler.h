#pragma once
// The software back-end's scaler: the game frame into its rectangle of the window's pixels.
// Whole scale factors on both axes repeat pixels, so an integer-scaled picture stays sharp;
// any other size is filtered bilinearly with pixel centres aligned (each source row is first
// stretched across, then two stretched rows are mixed, both in 8-bit fixed point).
//
// The column and row tables depend only on the sizes, so they are kept and rebuilt only when
// a size changes: a steady window scales every frame without allocating.

#include <cstdint>
#include <vector>

#include "platform/Desktop.h"
#include "platform/DisplayRect.h"
#include "platform/ScaleKernels.h"

namespace kovra::platform {

/// Pixels to scale into: rows of 0xAARRGGBB words `pitch` words apart.
struct FrameTarget {
    uint32_t* pixels = nullptr;
    int width = 0;
    int height = 0;
    int pitch = 0;
};

class FrameScaler {
public:
    /// Frames and rectangles with a side above this are refused.
    static constexpr int kMaxSide = 1 << 16;

    explicit FrameScaler(const ScaleKernels& kernels = ActiveScaleKernels());

    /// Scales the whole frame onto `rect` of the target, writing only pixels inside both, all
    /// opaque. A rectangle that is empty or lies off the target draws nothing. False, with a
    /// log line, for a frame or target without pixels, with a pitch below its width or with
    /// a side above kMaxSide.
    bool Scale(const FrameView& frame, const FrameTarget& target, const DisplayRect& rect);

private:
    /// What the tables depend on: the source size, the rectangle, and its visible part.
    struct Geometry {
        int sourceWidth = 0;
        int sourceHeight = 0;
        DisplayRect rect;
        DisplayRect visible;  // in target pixels
        bool operator==(const Geometry&) const = default;
    };

    void Prepare(const Geometry& geometry);
    void Replicate(const FrameView& frame, const FrameTarget& target) const;
    void Filter(const FrameView& frame, const FrameTarget& target);
    /// Source row `row` stretched across the visible columns, from the two cached rows when it
    /// is one of them; otherwise it replaces the cached row that is not `keep`.
    const uint32_t* StretchedRow(const FrameView& frame, int row, int keep);

    const ScaleKernels& kernels_;
    Geometry geometry_;
    bool prepared_ = false;
    int factorX_ = 0;  // whole scale factors, 0 when the rectangle needs filtering
    int factorY_ = 0;
    // Per visible column and row: the first source pixel to mix and the weight of the next
    // (four times per column, see ScaleKernels).
    std::vector<int32_t> left_;
    std::vector<uint16_t> columnWeight_;
    std::vector<int32_t> top_;
    std::vector<uint32_t> rowWeight_;
    std::vector<uint32_t> stretched_[2];
    int stretchedRow_[2] = {-1, -1};
};

}  // namespace kovra::platform
