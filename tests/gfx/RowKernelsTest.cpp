#include "gfx/RowKernels.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace kovra::pixel {
namespace {

/// Random pixels whose alphas favour the special values 0 and 255.
std::vector<uint32_t> RandomPixels(std::mt19937& random, size_t count) {
    std::vector<uint32_t> pixels(count);
    for (uint32_t& p : pixels) {
        p = random();
        switch (random() % 4) {
            case 0: p &= 0x00FFFFFF; break;
            case 1: p |= 0xFF000000; break;
            default: break;
        }
    }
    return pixels;
}

std::vector<const RowKernels*> VectorKernels() {
    std::vector<const RowKernels*> kernels;
    if (const RowKernels* k = Sse2RowKernels()) kernels.push_back(k);
    if (const RowKernels* k = Avx2RowKernels()) kernels.push_back(k);
    return kernels;
}

// Every vector kernel must give the scalar formulas' pixels bit for bit, at every row length
// (so that the tails after the last full vector are covered) and every amount.
TEST(RowKernels, VectorVersionsEqualTheFormulas) {
    const RowKernels& scalar = ScalarRowKernels();
    ASSERT_FALSE(VectorKernels().empty());
    std::mt19937 random(11);
    for (const RowKernels* vector : VectorKernels()) {
        for (int n = 0; n <= 37; ++n) {
            for (uint32_t amount : {1u, 2u, 64u, 127u, 128u, 129u, 200u, 254u, 255u}) {
                auto s = RandomPixels(random, size_t(n));
                auto d = RandomPixels(random, size_t(n));
                uint32_t colour = random();
                auto expected = d, actual = d;
                scalar.blend(s.data(), expected.data(), n, amount);
                vector->blend(s.data(), actual.data(), n, amount);
                ASSERT_EQ(actual, expected) << vector->name << " blend " << n << " " << amount;
                expected = actual = d;
                scalar.blendColour(colour, expected.data(), n, amount);
                vector->blendColour(colour, actual.data(), n, amount);
                ASSERT_EQ(actual, expected) << vector->name << " blendColour " << n;
                expected = actual = d;
                scalar.over(s.data(), expected.data(), n);
                vector->over(s.data(), actual.data(), n);
                ASSERT_EQ(actual, expected) << vector->name << " over " << n;
                expected = actual = d;
                scalar.overBlend(s.data(), expected.data(), n, amount);
                vector->overBlend(s.data(), actual.data(), n, amount);
                ASSERT_EQ(actual, expected) << vector->name << " overBlend " << n << " " << amount;
            }
        }
    }
}

// The sampler walks a line through a picture in 16.16 steps, in every direction; the vector
// versions must fetch the plain loop's pixels at every length.
TEST(RowKernels, VectorSamplersEqualThePlainLoop) {
    constexpr int kWidth = 97, kHeight = 61;  // an odd pitch, so rows do not line up
    std::mt19937 random(5);
    const std::vector<uint32_t> picture = RandomPixels(random, size_t(kWidth) * kHeight);
    const RowKernels& scalar = ScalarRowKernels();
    for (const RowKernels* vector : VectorKernels()) {
        for (int n = 0; n <= 37; ++n) {
            for (int trial = 0; trial < 20; ++trial) {
                // From one random point to another, so every position stays inside.
                const int32_t u = int32_t(random() % (kWidth << 16));
                const int32_t v = int32_t(random() % (kHeight << 16));
                const int32_t endU = int32_t(random() % (kWidth << 16));
                const int32_t endV = int32_t(random() % (kHeight << 16));
                const int32_t stepU = n > 1 ? (endU - u) / (n - 1) : 0;
                const int32_t stepV = n > 1 ? (endV - v) / (n - 1) : 0;
                std::vector<uint32_t> expected(size_t(n) + 1, 7), actual(size_t(n) + 1, 7);
                scalar.sample(picture.data(), kWidth, u, v, stepU, stepV, expected.data(), n);
                vector->sample(picture.data(), kWidth, u, v, stepU, stepV, actual.data(), n);
                ASSERT_EQ(actual, expected) << vector->name << " sample " << n << " " << trial;
            }
        }
    }
}

// Whole vectors of fully opaque or fully clear pixels take the shortcut paths.
TEST(RowKernels, OverShortcutsForUniformAlpha) {
    std::vector<uint32_t> opaque(16, 0xFF123456), clear(16, 0x00ABCDEF);
    for (const RowKernels* kernels : VectorKernels()) {
        std::vector<uint32_t> d(16, 0x40000000);
        kernels->over(clear.data(), d.data(), 16);
        EXPECT_EQ(d, std::vector<uint32_t>(16, 0x40000000)) << kernels->name;
        kernels->over(opaque.data(), d.data(), 16);
        EXPECT_EQ(d, opaque) << kernels->name;
    }
}

}  // namespace
}  // namespace kovra::pixel
