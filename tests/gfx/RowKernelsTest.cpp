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
                const auto s = RandomPixels(random, size_t(n));
                const auto d = RandomPixels(random, size_t(n));
                const uint32_t colour = random();
                // Runs one kernel in both versions over a copy of d.
                auto check = [&](const char* what, auto&& run) {
                    auto expected = d, actual = d;
                    run(scalar, expected.data());
                    run(*vector, actual.data());
                    ASSERT_EQ(actual, expected) << vector->name << " " << what << " " << n << " "
                                                << amount;
                };
                check("blend", [&](const RowKernels& k, uint32_t* out) {
                    k.blend(s.data(), out, n, amount);
                });
                check("blendColour", [&](const RowKernels& k, uint32_t* out) {
                    k.blendColour(colour, out, n, amount);
                });
                check("over", [&](const RowKernels& k, uint32_t* out) { k.over(s.data(), out, n); });
                check("overBlend", [&](const RowKernels& k, uint32_t* out) {
                    k.overBlend(s.data(), out, n, amount);
                });
                check("half", [&](const RowKernels& k, uint32_t* out) { k.half(s.data(), out, n); });
                // Text surfaces are mostly clear: whole vectors of clear pixels, and amount 256.
                auto sparse = s;
                for (size_t i = 0; i < sparse.size(); ++i) {
                    if (i % 11 > 2) sparse[i] &= 0x00FFFFFF;
                }
                for (uint32_t weight : {amount, 256u}) {
                    check("shadow", [&](const RowKernels& k, uint32_t* out) {
                        k.shadow(s.data(), out, n, weight);
                    });
                    check("shadow, mostly clear", [&](const RowKernels& k, uint32_t* out) {
                        k.shadow(sparse.data(), out, n, weight);
                    });
                }
                for (uint32_t weight : {amount, 256u, kWholeSource}) {
                    for (bool subtract : {false, true}) {
                        check(subtract ? "subtract" : "add", [&](const RowKernels& k, uint32_t* out) {
                            k.add(s.data(), out, n, weight, subtract);
                        });
                    }
                }
                check("ruleScale", [&](const RowKernels& k, uint32_t* out) {
                    k.ruleScale(s.data(), out, n, amount);
                });
                check("ruleBrighten", [&](const RowKernels& k, uint32_t* out) {
                    k.ruleBrighten(s.data(), out, n, amount);
                });
                check("ruleBlend", [&](const RowKernels& k, uint32_t* out) {
                    k.ruleBlend(s.data(), out, n, amount);
                });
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
