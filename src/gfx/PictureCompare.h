#pragma once
// Comparing two pictures, for reference-image tests and `kovra-tool compare`. Only red, green
// and blue count: the screen's alpha byte is never shown.

#include <cstdint>

#include "gfx/PixelView.h"
#include "gfx/Rect.h"

namespace kovra {

class CSurface;

/// Rows of 0xAARRGGBB pixels `pitch` pixels apart.
struct PictureRef {
    const uint32_t* pixels = nullptr;
    int width = 0;
    int height = 0;
    int pitch = 0;

    static PictureRef Of(const PixelView& view) {
        return {view.pixels, view.width, view.height, view.pitch};
    }
};

struct PictureDifference {
    /// Pixels where some channel differs by more than the tolerance. Where the sizes differ,
    /// a pixel only one picture has always counts (as a difference of 255).
    int64_t count = 0;
    /// The largest channel difference anywhere, within the tolerance or not.
    int largest = 0;
    /// The smallest rectangle holding every counted pixel; empty when none.
    Rect box;
    bool sizesDiffer = false;

    bool Equal() const { return count == 0; }
};

/// Compares over the larger width and the larger height of the two; tolerance 0 is exact.
PictureDifference ComparePictures(const PictureRef& expected, const PictureRef& actual,
                                  int tolerance);

/// A picture of where they differ, as large as ComparePictures looks: counted pixels pure
/// red, every other pixel a dimmed grey of the expected picture, so the red stands out where
/// it lies in the scene. False when `out` cannot be created.
bool DrawDifference(const PictureRef& expected, const PictureRef& actual, int tolerance,
                    CSurface& out);

}  // namespace kovra
