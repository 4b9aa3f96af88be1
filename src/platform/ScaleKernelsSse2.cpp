// SSE2 versions of the scaler's row kernels. Each channel is widened to 16 bits, where
// a × (256 − w) + b × w never exceeds 255 × 256, so one 16-bit multiply per term gives the
// exact value the plain version computes on packed channels.

#include "platform/ScaleKernels.h"

#if defined(__x86_64__) || defined(__i386__)
#include <emmintrin.h>

#include <algorithm>

namespace kovra::platform {

namespace {

inline __m128i Load(const uint32_t* p) {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
}
inline __m128i Load16(const uint16_t* p) {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
}
inline void Store(uint32_t* p, __m128i v) { _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v); }

inline __m128i Opaque() { return _mm_set1_epi32(static_cast<int>(0xFF000000u)); }

/// (a × keep + b × weight) >> 8 per channel of four pixels, made opaque.
inline __m128i Mix(__m128i a, __m128i b, __m128i keepLow, __m128i weightLow, __m128i keepHigh,
                   __m128i weightHigh) {
    const __m128i zero = _mm_setzero_si128();
    __m128i low = _mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(a, zero), keepLow),
                                _mm_mullo_epi16(_mm_unpacklo_epi8(b, zero), weightLow));
    __m128i high = _mm_add_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(a, zero), keepHigh),
                                 _mm_mullo_epi16(_mm_unpackhi_epi8(b, zero), weightHigh));
    return _mm_or_si128(_mm_packus_epi16(_mm_srli_epi16(low, 8), _mm_srli_epi16(high, 8)),
                        Opaque());
}

void Replicate(const uint32_t* s, uint32_t* d, int n, int factor, int phase) {
    const __m128i opaque = Opaque();
    int i = 0;
    if (phase != 0) {
        // The rest of a pixel cut by the left edge, so the loops below start on whole pixels.
        const int run = std::min(factor - phase, n);
        ScalarScaleKernels().replicate(s, d, run, factor, phase);
        i = run;
        ++s;
    }
    if (factor == 1) {
        for (; i + 4 <= n; i += 4, s += 4) Store(d + i, _mm_or_si128(Load(s), opaque));
    } else if (factor == 2) {
        for (; i + 8 <= n; i += 8, s += 4) {
            __m128i v = _mm_or_si128(Load(s), opaque);
            Store(d + i, _mm_unpacklo_epi32(v, v));
            Store(d + i + 4, _mm_unpackhi_epi32(v, v));
        }
    } else if (factor >= 4) {
        // Whole vectors of one pixel; a factor that is not a multiple of 4 ends with a store
        // that overlaps the one before it.
        for (; i + factor <= n; i += factor, ++s) {
            __m128i v = _mm_set1_epi32(static_cast<int>(*s | 0xFF000000u));
            for (int j = 0; j + 4 <= factor; j += 4) Store(d + i + j, v);
            if (factor % 4 != 0) Store(d + i + factor - 4, v);
        }
    }
    ScalarScaleKernels().replicate(s, d + i, n - i, factor, 0);
}

void StretchRow(const uint32_t* s, uint32_t* d, int n, const int32_t* left,
                const uint16_t* weight) {
    const __m128i full = _mm_set1_epi16(256);
    int i = 0;
    for (; i + 4 <= n; i += 4) {
        // Each pair of neighbours in one load, then the left and the right pixels gathered into
        // a vector each.
        auto pair = [&](int k) {
            return _mm_loadl_epi64(reinterpret_cast<const __m128i*>(s + left[i + k]));
        };
        const __m128 pairs01 = _mm_castsi128_ps(_mm_unpacklo_epi64(pair(0), pair(1)));
        const __m128 pairs23 = _mm_castsi128_ps(_mm_unpacklo_epi64(pair(2), pair(3)));
        const __m128i a =
            _mm_castps_si128(_mm_shuffle_ps(pairs01, pairs23, _MM_SHUFFLE(2, 0, 2, 0)));
        const __m128i b =
            _mm_castps_si128(_mm_shuffle_ps(pairs01, pairs23, _MM_SHUFFLE(3, 1, 3, 1)));
        const __m128i weightLow = Load16(weight + 4 * i);  // pixels 0 and 1
        const __m128i weightHigh = Load16(weight + 4 * i + 8);
        Store(d + i, Mix(a, b, _mm_sub_epi16(full, weightLow), weightLow,
                         _mm_sub_epi16(full, weightHigh), weightHigh));
    }
    ScalarScaleKernels().stretchRow(s, d + i, n - i, left + i, weight + 4 * i);
}

void MixRows(const uint32_t* a, const uint32_t* b, uint32_t* d, int n, uint32_t weight) {
    const __m128i w = _mm_set1_epi16(static_cast<short>(weight));
    const __m128i keep = _mm_set1_epi16(static_cast<short>(256 - weight));
    int i = 0;
    for (; i + 4 <= n; i += 4) Store(d + i, Mix(Load(a + i), Load(b + i), keep, w, keep, w));
    ScalarScaleKernels().mixRows(a + i, b + i, d + i, n - i, weight);
}

constexpr ScaleKernels kSse2 = {"sse2", Replicate, StretchRow, MixRows};

}  // namespace

const ScaleKernels* Sse2ScaleKernels() { return &kSse2; }

}  // namespace kovra::platform

#else

namespace kovra::platform {
const ScaleKernels* Sse2ScaleKernels() { return nullptr; }
}  // namespace kovra::platform

#endif
