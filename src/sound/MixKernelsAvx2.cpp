// AVX2 versions of the mixing kernels: samples widened to 64-bit lanes, multiplied by their
// side's gain in 32 × 32 → 64 bits (exact: the products fit 32 bits) and added to the sums, two
// stereo frames per vector; sums rounded, clamped and narrowed eight at a time. The functions carry their own target attribute, so the rest of the
// engine stays baseline x86-64 and these run only where the processor reports AVX2.

#include "sound/MixKernels.h"

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>

#include <cstdint>

#define KOVRA_AVX2 __attribute__((target("avx2")))

namespace kovra {

namespace {

KOVRA_AVX2 inline __m256i Products(__m128i fourSamples, __m256i gains) {
    return _mm256_mul_epi32(_mm256_cvtepi16_epi64(fourSamples), gains);
}

KOVRA_AVX2 inline void AddFour(int64_t* sums, __m256i products) {
    __m256i* at = reinterpret_cast<__m256i*>(sums);
    _mm256_storeu_si256(at, _mm256_add_epi64(_mm256_loadu_si256(at), products));
}

// The sample bytes are loaded as they lie: the x86 family is little-endian, as the samples are.
KOVRA_AVX2 inline __m128i LoadEight(const uint8_t* p) {
    return _mm_loadl_epi64(reinterpret_cast<const __m128i*>(p));
}

// The gain of each 64-bit lane sits in its low half, where the multiply reads it.
KOVRA_AVX2 inline __m256i Gains(int32_t left, int32_t right) {
    return _mm256_setr_epi32(left, 0, right, 0, left, 0, right, 0);
}

// Frames k .. k + 3 as two vectors of samples lined up with the sums (L0 R0 L1 R1, mono
// samples doubled into that order).
KOVRA_AVX2 inline void LoadFourFrames(const uint8_t* frames, int channels, uint32_t k, __m128i& low, __m128i& high) {
    if (channels == 2) {
        low = LoadEight(frames + 4 * k);
        high = LoadEight(frames + 4 * k + 8);
    } else {
        const __m128i four = LoadEight(frames + 2 * k);
        low = _mm_unpacklo_epi16(four, four);
        high = _mm_srli_si128(low, 8);
    }
}

KOVRA_AVX2 void Add16(const uint8_t* frames, int channels, int64_t* sums, uint32_t n,
                      int32_t leftGain, int32_t rightGain) {
    const __m256i gains = Gains(leftGain, rightGain);
    uint32_t k = 0;
    for (; k + 4 <= n; k += 4) {
        __m128i low, high;
        LoadFourFrames(frames, channels, k, low, high);
        AddFour(sums + 2 * k, Products(low, gains));
        AddFour(sums + 2 * k + 4, Products(high, gains));
    }
    if (k < n) {
        ScalarMixKernels().add16(frames + size_t{k} * 2 * channels, channels, sums + 2 * k, n - k,
                                 leftGain, rightGain);
    }
}

// Both sounds' products are added before the sums are stored: half the traffic over the sums.
KOVRA_AVX2 void Add16Pair(const uint8_t* first, int firstChannels, int32_t firstLeft, int32_t firstRight,
                          const uint8_t* second, int secondChannels, int32_t secondLeft, int32_t secondRight,
                          int64_t* sums, uint32_t n) {
    const __m256i firstGains = Gains(firstLeft, firstRight);
    const __m256i secondGains = Gains(secondLeft, secondRight);
    uint32_t k = 0;
    for (; k + 4 <= n; k += 4) {
        __m128i firstLow, firstHigh, secondLow, secondHigh;
        LoadFourFrames(first, firstChannels, k, firstLow, firstHigh);
        LoadFourFrames(second, secondChannels, k, secondLow, secondHigh);
        AddFour(sums + 2 * k, _mm256_add_epi64(Products(firstLow, firstGains), Products(secondLow, secondGains)));
        AddFour(sums + 2 * k + 4,
                _mm256_add_epi64(Products(firstHigh, firstGains), Products(secondHigh, secondGains)));
    }
    if (k < n) {
        ScalarMixKernels().add16Pair(first + size_t{k} * 2 * firstChannels, firstChannels, firstLeft, firstRight,
                                     second + size_t{k} * 2 * secondChannels, secondChannels, secondLeft,
                                     secondRight, sums + 2 * k, n - k);
    }
}

// Clamping first keeps the rounded sum within 32 bits, where a lane can shift arithmetically.
KOVRA_AVX2 inline __m128i OutputFour(const int64_t* sums) {
    const __m256i low = _mm256_set1_epi64x(INT32_MIN);
    const __m256i high = _mm256_set1_epi64x(INT32_MAX);
    __m256i v = _mm256_add_epi64(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(sums)),
                                 _mm256_set1_epi64x(32768));
    v = _mm256_blendv_epi8(v, low, _mm256_cmpgt_epi64(low, v));
    v = _mm256_blendv_epi8(v, high, _mm256_cmpgt_epi64(v, high));
    // The low halves of the four lanes, gathered into the first 128 bits.
    const __m256i gathered = _mm256_permutevar8x32_epi32(v, _mm256_setr_epi32(0, 2, 4, 6, 0, 2, 4, 6));
    return _mm_srai_epi32(_mm256_castsi256_si128(gathered), 16);
}

KOVRA_AVX2 void Output(const int64_t* sums, int16_t* out, size_t n) {
    size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        const __m128i packed = _mm_packs_epi32(OutputFour(sums + i), OutputFour(sums + i + 4));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), packed);
    }
    if (i < n) ScalarMixKernels().output(sums + i, out + i, n - i);
}

constexpr MixKernels kAvx2 = {"avx2", Add16, Add16Pair, Output};

}  // namespace

const MixKernels* Avx2MixKernels() {
    static const bool supported = __builtin_cpu_supports("avx2");
    return supported ? &kAvx2 : nullptr;
}

}  // namespace kovra

#else

namespace kovra {
const MixKernels* Avx2MixKernels() { return nullptr; }
}  // namespace kovra

#endif
