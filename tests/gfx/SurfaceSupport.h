#pragma once
// Small surfaces for the drawing tests, filled from literal pixel lists.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "gfx/CMemorySurface.h"

namespace kovra::test {

/// A width × height surface holding `pixels` row by row (all `fill` when the list is empty).
inline std::unique_ptr<CMemorySurface> MakeSurface(int width, int height,
                                                   const std::vector<uint32_t>& pixels = {},
                                                   uint32_t fill = 0) {
    auto surface = std::make_unique<CMemorySurface>();
    EXPECT_TRUE(surface->Create(width, height, 1));
    std::vector<uint32_t> words = pixels;
    if (words.empty()) words.assign(static_cast<size_t>(width) * height, fill);
    surface->WritePixelsFromArray(words, nullptr);
    return surface;
}

/// A surface whose pixel (x, y) is 0xFF000000 | y << 8 | x, so every pixel names its place.
inline std::unique_ptr<CMemorySurface> MakeNumbered(int width, int height) {
    std::vector<uint32_t> pixels;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) pixels.push_back(0xFF000000u | uint32_t(y) << 8 | uint32_t(x));
    }
    return MakeSurface(width, height, pixels);
}

inline std::vector<uint32_t> Pixels(const CSurface& surface) {
    std::vector<uint32_t> words;
    surface.ReadPixelsToArray(words, nullptr);
    return words;
}

}  // namespace kovra::test
