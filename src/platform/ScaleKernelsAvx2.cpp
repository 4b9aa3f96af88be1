// AVX2 versions of the scaler's filtering kernels: the SSE2 arithmetic on eight pixels at a
// time. The 256-bit unpack, shuffle and pack instructions work within each 128-bit half, so
// pixels 0-3 stay in the low half and 4-7 in the high half throughout. The functions carry
// their own target attribute, so the rest of the engine stays baseline x86-64 and these run
// only where the processor reports AVX2. Repeating pixels is bound by memory, not arithmetic:
// it keeps the SSE2 version.

#include "platform/ScaleKernels.h"

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>

#define KOVRA_AVX2 __attribute__((target("avx2")))

namespace kovra::platform {

namespace {

KOVRA_AVX2 inline __m256i Load(const void* p) {
    return _mm256_loadu_si256(static_cast<const __m256i*>(p));
}
KOVRA_AVX2 inline void Store(uint32_t* p, __m256i v) {
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(p), v);
}

/// (a × keep + b × weight) >> 8 per channel of eight pixels, made opaque; the weights cover
/// pixels 0, 1, 4, 5 (low) and 2, 3, 6, 7 (high), as the unpacks lay the pixels out.
KOVRA_AVX2 inline __m256i Mix(__m256i a, __m256i b, __m256i keepLow, __m256i weightLow,
                              __m256i keepHigh, __m256i weightHigh) {
    const __m256i zero = _mm256_setzero_si256();
    __m256i low = _mm256_add_epi16(_mm256_mullo_epi16(_mm256_unpacklo_epi8(a, zero), keepLow),
                                   _mm256_mullo_epi16(_mm256_unpacklo_epi8(b, zero), weightLow));
    __m256i high = _mm256_add_epi16(_mm256_mullo_epi16(_mm256_unpackhi_epi8(a, zero), keepHigh),
                                    _mm256_mullo_epi16(_mm256_unpackhi_epi8(b, zero), weightHigh));
    return _mm256_or_si256(
        _mm256_packus_epi16(_mm256_srli_epi16(low, 8), _mm256_srli_epi16(high, 8)),
        _mm256_set1_epi32(static_cast<int>(0xFF000000u)));
}

KOVRA_AVX2 void StretchRow(const uint32_t* s, uint32_t* d, int n, const int32_t* left,
                           const uint16_t* weight) {
    const __m256i full = _mm256_set1_epi16(256);
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        // Each pixel with its right neighbour in one load; two pairs per 128-bit half.
        auto pairs = [&](int k) {
            return _mm_unpacklo_epi64(
                _mm_loadl_epi64(reinterpret_cast<const __m128i*>(s + left[i + k])),
                _mm_loadl_epi64(reinterpret_cast<const __m128i*>(s + left[i + k + 1])));
        };
        const __m256 first = _mm256_castsi256_ps(_mm256_set_m128i(pairs(4), pairs(0)));
        const __m256 second = _mm256_castsi256_ps(_mm256_set_m128i(pairs(6), pairs(2)));
        const __m256i a =
            _mm256_castps_si256(_mm256_shuffle_ps(first, second, _MM_SHUFFLE(2, 0, 2, 0)));
        const __m256i b =
            _mm256_castps_si256(_mm256_shuffle_ps(first, second, _MM_SHUFFLE(3, 1, 3, 1)));
        const __m256i w0123 = Load(weight + 4 * i);
        const __m256i w4567 = Load(weight + 4 * i + 16);
        const __m256i weightLow = _mm256_permute2x128_si256(w0123, w4567, 0x20);
        const __m256i weightHigh = _mm256_permute2x128_si256(w0123, w4567, 0x31);
        Store(d + i, Mix(a, b, _mm256_sub_epi16(full, weightLow), weightLow,
                         _mm256_sub_epi16(full, weightHigh), weightHigh));
    }
    ScalarScaleKernels().stretchRow(s, d + i, n - i, left + i, weight + 4 * i);
}

KOVRA_AVX2 void MixRows(const uint32_t* a, const uint32_t* b, uint32_t* d, int n,
                        uint32_t weight) {
    const __m256i w = _mm256_set1_epi16(static_cast<short>(weight));
    const __m256i keep = _mm256_set1_epi16(static_cast<short>(256 - weight));
    int i = 0;
    for (; i + 8 <= n; i += 8) Store(d + i, Mix(Load(a + i), Load(b + i), keep, w, keep, w));
    ScalarScaleKernels().mixRows(a + i, b + i, d + i, n - i, weight);
}

void Replicate(const uint32_t* s, uint32_t* d, int n, int factor, int phase) {
    Sse2ScaleKernels()->replicate(s, d, n, factor, phase);
}

constexpr ScaleKernels kAvx2 = {"avx2", Replicate, StretchRow, MixRows};

}  // namespace

const ScaleKernels* Avx2ScaleKernels() {
    static const bool supported = __builtin_cpu_supports("avx2");
    return supported ? &kAvx2 : nullptr;
}

}  // namespace kovra::platform

#else

namespace kovra::platform {
const ScaleKernels* Avx2ScaleKernels() { return nullptr; }
}  // namespace kovra::platform

#endif
