#include "sound/MixKernels.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace kovra {
namespace {

// The vector kernel must give the plain kernel's sums exactly, for every run length (so the
// tails after the last full vector are covered), both channel counts and the extreme gains.
TEST(MixKernels, VectorVersionEqualsThePlainOne) {
    const MixKernels* vector = Avx2MixKernels();
    if (vector == nullptr) GTEST_SKIP() << "the processor has no vector kernel";
    std::mt19937 random(5);
    std::vector<uint8_t> frames(4 * 40);
    for (uint8_t& byte : frames) byte = static_cast<uint8_t>(random());
    // The extremes of 16-bit samples against the largest gain.
    frames[0] = 0x00, frames[1] = 0x80, frames[2] = 0xFF, frames[3] = 0x7F;
    for (int channels : {1, 2}) {
        for (uint32_t n = 0; n <= 37; ++n) {
            for (auto [left, right] : {std::pair{65536, 65536}, {0, 65536}, {41285, 3}, {1, 0}}) {
                std::vector<int64_t> expected(2 * 40), actual(2 * 40);
                for (size_t i = 0; i < expected.size(); ++i) {
                    expected[i] = actual[i] = int64_t{1} << 40 | static_cast<int64_t>(random());
                }
                ScalarMixKernels().add16(frames.data(), channels, expected.data(), n, left, right);
                vector->add16(frames.data(), channels, actual.data(), n, left, right);
                ASSERT_EQ(actual, expected) << channels << " channels, " << n << " frames, gains "
                                            << left << "/" << right;
            }
        }
    }
}

// Two sounds in one pass give what adding each in turn gives, for every pairing of channel
// counts and every length.
TEST(MixKernels, PairsEqualTwoSingleAdds) {
    std::mt19937 random(7);
    std::vector<uint8_t> first(4 * 40), second(4 * 40);
    for (uint8_t& byte : first) byte = static_cast<uint8_t>(random());
    for (uint8_t& byte : second) byte = static_cast<uint8_t>(random());
    std::vector<const MixKernels*> kernels = {&ScalarMixKernels()};
    if (const MixKernels* vector = Avx2MixKernels()) kernels.push_back(vector);
    for (const MixKernels* kernel : kernels) {
        for (int a : {1, 2}) {
            for (int b : {1, 2}) {
                for (uint32_t n = 0; n <= 37; ++n) {
                    std::vector<int64_t> expected(2 * 40, -5), actual(2 * 40, -5);
                    ScalarMixKernels().add16(first.data(), a, expected.data(), n, 65536, 3);
                    ScalarMixKernels().add16(second.data(), b, expected.data(), n, 0, 41285);
                    kernel->add16Pair(first.data(), a, 65536, 3, second.data(), b, 0, 41285, actual.data(), n);
                    ASSERT_EQ(actual, expected) << kernel->name << " " << a << "+" << b << " channels, " << n;
                }
            }
        }
    }
}

// Sums around the rounding and clamping edges, and far beyond them, for every length.
TEST(MixKernels, VectorOutputEqualsThePlainOne) {
    const MixKernels* vector = Avx2MixKernels();
    if (vector == nullptr) GTEST_SKIP() << "the processor has no vector kernel";
    std::vector<int64_t> sums = {0, -1, 32767, 32768, -32768, -32769,
                                 (int64_t{32767} << 16) + 32767, (int64_t{32767} << 16) + 32768,
                                 (int64_t{-32768} << 16) - 32768, (int64_t{-32768} << 16) - 32769,
                                 int64_t{INT32_MAX} * 40, int64_t{INT32_MIN} * 40,
                                 INT64_MAX - 32768, INT64_MIN};
    std::mt19937_64 random(9);
    while (sums.size() < 64) sums.push_back(static_cast<int64_t>(random()) >> (random() % 40));
    for (size_t n = 0; n <= sums.size(); ++n) {
        std::vector<int16_t> expected(n), actual(n);
        ScalarMixKernels().output(sums.data(), expected.data(), n);
        vector->output(sums.data(), actual.data(), n);
        ASSERT_EQ(actual, expected) << n << " sums";
    }
}

}  // namespace
}  // namespace kovra
