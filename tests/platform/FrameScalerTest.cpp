#include "platform/FrameScaler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

namespace kovra::platform {
namespace {

constexpr uint32_t kUntouched = 0x12345678;  // alpha not 0xFF: never a scaled pixel

struct Picture {
    int width = 0;
    int height = 0;
    int pitch = 0;
    std::vector<uint32_t> pixels;

    Picture(int w, int h, int extra, uint32_t fill) : width(w), height(h), pitch(w + extra) {
        pixels.assign(static_cast<size_t>(pitch) * static_cast<size_t>(h), fill);
    }
    uint32_t& At(int x, int y) { return pixels[static_cast<size_t>(y * pitch + x)]; }
    FrameView View() const { return {pixels.data(), width, height, pitch}; }
    FrameTarget Target() { return {pixels.data(), width, height, pitch}; }
};

Picture RandomPicture(int width, int height, int extra, uint32_t seed) {
    std::mt19937 random(seed);
    Picture picture(width, height, extra, 0);
    for (uint32_t& p : picture.pixels) p = random();
    return picture;
}

uint32_t Channel(uint32_t pixel, int shift) { return pixel >> shift & 0xFF; }

uint32_t Mix(uint32_t a, uint32_t b, uint32_t weight) {
    uint32_t out = 0xFF000000;
    for (int shift : {0, 8, 16}) {
        out |= (Channel(a, shift) * (256 - weight) + Channel(b, shift) * weight) / 256 << shift;
    }
    return out;
}

/// The source pixel at or before the centre of destination pixel `at`, and the weight of the
/// next one in 256ths, worked out for this pixel alone: the centre (at + 1/2) × source ÷ dest
/// − 1/2, held at the first and last source pixels.
void Sample(int at, int sourceSize, int destSize, int& index, uint32_t& weight) {
    const long long numerator = (2LL * at + 1) * sourceSize - destSize;
    const long long in256 = numerator <= 0 ? 0 : numerator * 256 / (2LL * destSize);
    if (in256 >= (sourceSize - 1) * 256LL) {
        index = sourceSize - 1;
        weight = 0;
    } else {
        index = static_cast<int>(in256 / 256);
        weight = static_cast<uint32_t>(in256 % 256);
    }
}

/// What the scaler must write, pixel by pixel: repeated pixels for whole factors, otherwise
/// a mix across each of the two source rows, then a mix of the two results.
Picture Reference(const Picture& source, Picture target, const DisplayRect& rect) {
    const bool whole = rect.width % source.width == 0 && rect.height % source.height == 0;
    for (int y = std::max(rect.top, 0); y < std::min(rect.top + rect.height, target.height); ++y) {
        for (int x = std::max(rect.left, 0); x < std::min(rect.left + rect.width, target.width);
             ++x) {
            const int rx = x - rect.left, ry = y - rect.top;
            auto s = [&](int sx, int sy) {
                return source.pixels[static_cast<size_t>(sy * source.pitch + sx)];
            };
            if (whole) {
                target.At(x, y) = s(rx / (rect.width / source.width),
                                    ry / (rect.height / source.height)) | 0xFF000000;
                continue;
            }
            int x0, y0;
            uint32_t wx, wy;
            Sample(rx, source.width, rect.width, x0, wx);
            Sample(ry, source.height, rect.height, y0, wy);
            const int x1 = std::min(x0 + 1, source.width - 1);
            const int y1 = std::min(y0 + 1, source.height - 1);
            target.At(x, y) = Mix(Mix(s(x0, y0), s(x1, y0), wx), Mix(s(x0, y1), s(x1, y1), wx), wy);
        }
    }
    return target;
}

std::vector<const ScaleKernels*> AllKernels() {
    std::vector<const ScaleKernels*> kernels{&ScalarScaleKernels()};
    if (const ScaleKernels* sse2 = Sse2ScaleKernels()) kernels.push_back(sse2);
    if (const ScaleKernels* avx2 = Avx2ScaleKernels()) kernels.push_back(avx2);
    return kernels;
}

/// Scales with every kernel set and compares with the reference, pixels outside the
/// rectangle included.
void ExpectScaledLikeReference(const Picture& source, int targetWidth, int targetHeight,
                               const DisplayRect& rect) {
    Picture blank(targetWidth, targetHeight, 3, kUntouched);
    const Picture expected = Reference(source, blank, rect);
    for (const ScaleKernels* kernels : AllKernels()) {
        FrameScaler scaler(*kernels);
        Picture target = blank;
        ASSERT_TRUE(scaler.Scale(source.View(), target.Target(), rect));
        ASSERT_EQ(target.pixels, expected.pixels)
            << kernels->name << ": " << source.width << "x" << source.height << " into "
            << rect.width << "x" << rect.height << " at " << rect.left << "," << rect.top;
    }
}

TEST(FrameScaler, WholeFactorsRepeatPixels) {
    const Picture source = RandomPicture(13, 7, 2, 1);
    // Factors 1 to 5 across (the vector code has its own loops for 1, 2 and 4 or more), and
    // factors that differ between the axes.
    for (int fx = 1; fx <= 5; ++fx) {
        for (int fy : {1, 2, 3}) {
            ExpectScaledLikeReference(source, 80, 30, {3, 2, 13 * fx, 7 * fy});
        }
    }
    // The game doubled: every 2 × 2 block is one source pixel made opaque.
    const Picture game = RandomPicture(800, 600, 0, 2);
    Picture target(1600, 1200, 0, kUntouched);
    FrameScaler scaler;
    ASSERT_TRUE(scaler.Scale(game.View(), target.Target(), {0, 0, 1600, 1200}));
    for (int y = 0; y < 1200; ++y) {
        for (int x = 0; x < 1600; ++x) {
            ASSERT_EQ(target.At(x, y), game.pixels[static_cast<size_t>(y / 2 * 800 + x / 2)] |
                                           0xFF000000)
                << x << "," << y;
        }
    }
}

TEST(FrameScaler, FilteredSizesMatchTheReference) {
    const Picture game = RandomPicture(800, 600, 0, 3);
    ExpectScaledLikeReference(game, 1024, 768, {0, 0, 1024, 768});
    ExpectScaledLikeReference(game, 1920, 1080, {240, 0, 1440, 1080});
    ExpectScaledLikeReference(game, 500, 500, {0, 62, 500, 375});  // shrunk
    const Picture small = RandomPicture(5, 4, 1, 4);
    for (int width = 6; width <= 17; ++width) {  // every tail length of the vector loops
        if (width % 5 != 0) ExpectScaledLikeReference(small, 20, 20, {1, 1, width, 9});
    }
    ExpectScaledLikeReference(small, 20, 20, {0, 0, 10, 3});  // whole across, not down
}

// A rectangle hanging over any side of the target is cut there: the part shown is the part of
// the whole picture that would be there, and nothing outside the target or rectangle changes.
TEST(FrameScaler, RectanglesOverTheEdgesAreCut) {
    const Picture source = RandomPicture(9, 6, 0, 5);
    const DisplayRect rects[] = {
        {-7, -5, 27, 18},   // whole factor 3, cut mid-pixel at the left and top
        {10, 8, 27, 18},    // cut at the right and bottom
        {-20, -3, 50, 31},  // filtered, cut on all sides
        {-4, 2, 17, 11},
    };
    for (const DisplayRect& rect : rects) ExpectScaledLikeReference(source, 25, 20, rect);
    // A 1 × 1 frame fills the rectangle with its colour.
    Picture dot(1, 1, 0, 0x00ABCDEF);
    ExpectScaledLikeReference(dot, 8, 8, {2, 2, 3, 5});
}

TEST(FrameScaler, NothingToDrawAndBadInput) {
    const Picture source = RandomPicture(4, 4, 0, 6);
    Picture target(10, 10, 0, kUntouched);
    const Picture blank = target;
    FrameScaler scaler;
    for (const DisplayRect& rect : {DisplayRect{}, DisplayRect{0, 0, 0, 8},
                                    DisplayRect{10, 0, 8, 8}, DisplayRect{-8, -8, 8, 8}}) {
        EXPECT_TRUE(scaler.Scale(source.View(), target.Target(), rect));
    }
    EXPECT_EQ(target.pixels, blank.pixels);
    FrameView noPixels{nullptr, 4, 4, 4};
    FrameView shortPitch{source.pixels.data(), 4, 4, 3};
    FrameView huge{source.pixels.data(), FrameScaler::kMaxSide + 1, 1, FrameScaler::kMaxSide + 1};
    for (const FrameView& frame : {noPixels, shortPitch, huge}) {
        EXPECT_FALSE(scaler.Scale(frame, target.Target(), {0, 0, 10, 10}));
    }
    EXPECT_FALSE(scaler.Scale(source.View(), FrameTarget{nullptr, 10, 10, 10}, {0, 0, 10, 10}));
    EXPECT_FALSE(
        scaler.Scale(source.View(), target.Target(), {0, 0, FrameScaler::kMaxSide + 1, 4}));
    EXPECT_EQ(target.pixels, blank.pixels);
}

// The tables and the cached rows belong to the sizes, not to one frame: a new frame, a new
// rectangle and a new target each give the picture a fresh scaler would give.
TEST(FrameScaler, KeepsNothingOfTheLastFrame) {
    FrameScaler scaler;
    const DisplayRect rects[] = {{0, 0, 30, 17}, {0, 0, 30, 17}, {2, 1, 20, 12}, {0, 0, 30, 20}};
    uint32_t seed = 10;
    for (const DisplayRect& rect : rects) {
        const Picture source = RandomPicture(12, 9, 0, ++seed);
        Picture target(30, 20, 0, kUntouched);
        Picture fresh = target;
        ASSERT_TRUE(scaler.Scale(source.View(), target.Target(), rect));
        ASSERT_TRUE(FrameScaler().Scale(source.View(), fresh.Target(), rect));
        EXPECT_EQ(target.pixels, fresh.pixels) << rect.width << "x" << rect.height;
    }
}

}  // namespace
}  // namespace kovra::platform
