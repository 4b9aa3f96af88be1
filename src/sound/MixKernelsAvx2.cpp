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

KOVRA_AVX2 inline void AddFour(int64_t* sums, __m128i fourSamples, __m256i gains) {
    const __m256i products = _mm256_mul_epi32(_mm256_cvtepi16_epi64(fourSamples), gains);
    __m256i* at = reinterpret_cast<__m256i*>(sums);
    _mm256_storeu_si256(at, _mm256_add_epi64(_mm256_loadu_si256(at), products));
}

// The sample bytes are loaded as they lie: the x86 family is little-endian, as the samples are.
KOVRA_AVX2 inline __m128i LoadEight(const uint8_t* p) {
    return _mm_loadl_epi64(reinterpret_cast<const __m128i*>(p));
}

KOVRA_AVX2 void Add16(const uint8_t* frames, int channels, int64_t* sums, uint32_t n,
                      int32_t leftGain, int32_t rightGain) {
    // The gain of each 64-bit lane sits in its low half, where the multiply reads it.
    const __m256i gains = _mm256_setr_epi32(leftGain, 0, rightGain, 0, leftGain, 0, rightGain, 0);
    // Four frames per step; the samples line up with the sums as L0 R0 L1 R1, mono ones
    // doubled into that order.
    uint32_t k = 0;
    for (; k + 4 <= n; k += 4) {
        if (channels == 2) {
            const uint8_t* p = frames + 4 * k;
            AddFour(sums + 2 * k, LoadEight(p), gains);
            AddFour(sums + 2 * k + 4, LoadEight(p + 8), gains);
        } else {
            const __m128i four = LoadEight(frames + 2 * k);
            const __m128i doubled = _mm_unpacklo_epi16(four, four);
            AddFour(sums + 2 * k, doubled, gains);
            AddFour(sums + 2 * k + 4, _mm_srli_si128(doubled, 8), gains);
        }
    }
    if (k < n) {
        ScalarMixKernels().add16(frames + size_t{k} * 2 * channels, channels, sums + 2 * k, n - k,
                                 leftGain, rightGain);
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

constexpr MixKernels kAvx2 = {"avx2", Add16, Output};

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
