// SSE2 versions of the row kernels. Each channel is widened to 16 bits, where
// s × (256 − w) + d × w never exceeds 255 × 256, so one 16-bit multiply per term gives the
// exact value that Lerp computes on packed channels.

#include "gfx/RowKernels.h"

#if defined(__x86_64__) || defined(__i386__)
#include <emmintrin.h>

namespace kovra::pixel {

namespace {

const __m128i kZero = _mm_setzero_si128();

inline __m128i Load(const uint32_t* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); }
inline void Store(uint32_t* p, __m128i v) { _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v); }

/// (s × ws + d × wd) >> 8 per channel of four pixels; the weights are 16-bit lanes laid out
/// like the widened pixels (low half: pixels 0 and 1, high half: pixels 2 and 3).
inline __m128i Mix(__m128i s, __m128i d, __m128i wsLow, __m128i wdLow, __m128i wsHigh,
                   __m128i wdHigh) {
    __m128i low = _mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(s, kZero), wsLow),
                                _mm_mullo_epi16(_mm_unpacklo_epi8(d, kZero), wdLow));
    __m128i high = _mm_add_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(s, kZero), wsHigh),
                                 _mm_mullo_epi16(_mm_unpackhi_epi8(d, kZero), wdHigh));
    __m128i mixed = _mm_packus_epi16(_mm_srli_epi16(low, 8), _mm_srli_epi16(high, 8));
    return _mm_and_si128(mixed, _mm_set1_epi32(0x00FFFFFF));
}

/// A 16-bit weight per channel from a 32-bit value per pixel (each below 2^16).
inline void Spread(__m128i perPixel, __m128i& low, __m128i& high) {
    __m128i twice = _mm_or_si128(perPixel, _mm_slli_epi32(perPixel, 16));
    low = _mm_unpacklo_epi32(twice, twice);
    high = _mm_unpackhi_epi32(twice, twice);
}

inline __m128i Select(__m128i mask, __m128i yes, __m128i no) {
    return _mm_or_si128(_mm_and_si128(mask, yes), _mm_andnot_si128(mask, no));
}

/// (s × w) >> 8 per colour channel, alpha 0: Scale with a weight per channel as in Mix.
inline __m128i ScaleBy(__m128i s, __m128i wLow, __m128i wHigh) {
    __m128i low = _mm_mullo_epi16(_mm_unpacklo_epi8(s, kZero), wLow);
    __m128i high = _mm_mullo_epi16(_mm_unpackhi_epi8(s, kZero), wHigh);
    __m128i scaled = _mm_packus_epi16(_mm_srli_epi16(low, 8), _mm_srli_epi16(high, 8));
    return _mm_and_si128(scaled, _mm_set1_epi32(0x00FFFFFF));
}

/// Per-pixel values in −32768..32767 clamped to 0..256. SSE2 has no 32-bit min and max, but
/// for such values the 16-bit ones give the same lanes: the upper halves are 0 or −1 and
/// become 0.
inline __m128i ClampWeight(__m128i t) {
    return _mm_min_epi16(_mm_max_epi16(t, kZero), _mm_set1_epi32(256));
}

/// The rule threshold t = A + 2 × progress − 256 of each pixel.
inline __m128i Threshold(__m128i s, __m128i bias) {
    return _mm_add_epi32(_mm_srli_epi32(s, 24), bias);
}

inline __m128i RuleBias(uint32_t progress) {
    return _mm_set1_epi32(static_cast<int>(2 * progress) - 256);
}

void Blend(const uint32_t* s, uint32_t* d, int n, uint32_t amount) {
    __m128i ws = _mm_set1_epi16(static_cast<short>(amount));
    __m128i wd = _mm_set1_epi16(static_cast<short>(256 - amount));
    int i = 0;
    for (; i + 4 <= n; i += 4) Store(d + i, Mix(Load(s + i), Load(d + i), ws, wd, ws, wd));
    ScalarRowKernels().blend(s + i, d + i, n - i, amount);
}

void BlendColour(uint32_t colour, uint32_t* d, int n, uint32_t amount) {
    __m128i ws = _mm_set1_epi16(static_cast<short>(amount));
    __m128i wd = _mm_set1_epi16(static_cast<short>(256 - amount));
    __m128i c = _mm_set1_epi32(static_cast<int>(colour));
    int i = 0;
    for (; i + 4 <= n; i += 4) Store(d + i, Mix(c, Load(d + i), ws, wd, ws, wd));
    ScalarRowKernels().blendColour(colour, d + i, n - i, amount);
}

void Over(const uint32_t* s, uint32_t* d, int n) {
    const __m128i opaque = _mm_set1_epi32(255);
    const __m128i one = _mm_set1_epi32(1);
    int i = 0;
    for (; i + 4 <= n; i += 4) {
        __m128i src = Load(s + i);
        __m128i a = _mm_srli_epi32(src, 24);
        __m128i isOpaque = _mm_cmpeq_epi32(a, opaque);
        if (_mm_movemask_epi8(isOpaque) == 0xFFFF) {
            Store(d + i, src);
            continue;
        }
        __m128i isClear = _mm_cmpeq_epi32(a, kZero);
        if (_mm_movemask_epi8(isClear) == 0xFFFF) continue;
        __m128i dst = Load(d + i);
        __m128i wsLow, wsHigh, wdLow, wdHigh;
        Spread(_mm_add_epi32(a, one), wsLow, wsHigh);
        Spread(_mm_sub_epi32(opaque, a), wdLow, wdHigh);
        __m128i mixed = Mix(src, dst, wsLow, wdLow, wsHigh, wdHigh);
        Store(d + i, Select(isClear, dst, Select(isOpaque, src, mixed)));
    }
    ScalarRowKernels().over(s + i, d + i, n - i);
}

void OverBlend(const uint32_t* s, uint32_t* d, int n, uint32_t amount) {
    const __m128i p = _mm_set1_epi32(static_cast<int>(amount));
    const __m128i full = _mm_set1_epi32(255);
    const __m128i one = _mm_set1_epi32(1);
    int i = 0;
    for (; i + 4 <= n; i += 4) {
        __m128i src = Load(s + i);
        // A × amount < 2^16, so the low 16-bit product is the whole product.
        __m128i k = _mm_srli_epi32(_mm_mullo_epi16(_mm_srli_epi32(src, 24), p), 8);
        __m128i isClear = _mm_cmpeq_epi32(k, kZero);
        if (_mm_movemask_epi8(isClear) == 0xFFFF) continue;
        __m128i dst = Load(d + i);
        __m128i wsLow, wsHigh, wdLow, wdHigh;
        Spread(_mm_add_epi32(k, one), wsLow, wsHigh);
        Spread(_mm_sub_epi32(full, k), wdLow, wdHigh);
        Store(d + i, Select(isClear, dst, Mix(src, dst, wsLow, wdLow, wsHigh, wdHigh)));
    }
    ScalarRowKernels().overBlend(s + i, d + i, n - i, amount);
}

void ShadowRow(const uint32_t* s, uint32_t* d, int n, uint32_t amount) {
    const __m128i p = _mm_set1_epi32(static_cast<int>(amount));
    const __m128i full = _mm_set1_epi32(255);
    int i = 0;
    for (; i + 4 <= n; i += 4) {
        // A × amount ≤ 255 × 256 < 2^16, so the low 16-bit product is the whole product.
        __m128i k = _mm_srli_epi32(_mm_mullo_epi16(_mm_srli_epi32(Load(s + i), 24), p), 8);
        __m128i isClear = _mm_cmpeq_epi32(k, kZero);
        if (_mm_movemask_epi8(isClear) == 0xFFFF) continue;
        __m128i dst = Load(d + i);
        __m128i wLow, wHigh;
        Spread(_mm_sub_epi32(full, k), wLow, wHigh);
        Store(d + i, Select(isClear, dst, ScaleBy(dst, wLow, wHigh)));
    }
    ScalarRowKernels().shadow(s + i, d + i, n - i, amount);
}

void HalfRow(const uint32_t* s, uint32_t* d, int n) {
    // The low bit of every channel cleared, both halves add without a carry between channels.
    const __m128i even = _mm_set1_epi32(0xFEFEFE);
    int i = 0;
    for (; i + 4 <= n; i += 4) {
        Store(d + i, _mm_add_epi32(_mm_srli_epi32(_mm_and_si128(Load(d + i), even), 1),
                                   _mm_srli_epi32(_mm_and_si128(Load(s + i), even), 1)));
    }
    ScalarRowKernels().half(s + i, d + i, n - i);
}

/// The colour channels saturate, the alpha byte wraps around.
template <bool kSubtract>
void AddRows(const uint32_t* s, uint32_t* d, int n, uint32_t k) {
    const __m128i weight = _mm_set1_epi16(static_cast<short>(k));
    const __m128i colour = _mm_set1_epi32(0x00FFFFFF);
    int i = 0;
    for (; i + 4 <= n; i += 4) {
        const __m128i src = Load(s + i), dst = Load(d + i);
        const __m128i e = k == kWholeSource ? src : ScaleBy(src, weight, weight);
        const __m128i saturated = kSubtract ? _mm_subs_epu8(dst, e) : _mm_adds_epu8(dst, e);
        const __m128i wrapped = kSubtract ? _mm_sub_epi8(dst, e) : _mm_add_epi8(dst, e);
        Store(d + i, Select(colour, saturated, wrapped));
    }
    ScalarRowKernels().add(s + i, d + i, n - i, k, kSubtract);
}

void Add(const uint32_t* s, uint32_t* d, int n, uint32_t k, bool subtract) {
    subtract ? AddRows<true>(s, d, n, k) : AddRows<false>(s, d, n, k);
}

void RuleScaleRow(const uint32_t* s, uint32_t* d, int n, uint32_t progress) {
    const __m128i bias = RuleBias(progress), last = _mm_set1_epi32(255);
    int i = 0;
    for (; i + 4 <= n; i += 4) {
        const __m128i src = Load(s + i), t = Threshold(src, bias);
        __m128i low, high;
        Spread(ClampWeight(t), low, high);
        Store(d + i, Select(_mm_cmpgt_epi32(t, last), src, ScaleBy(src, low, high)));
    }
    ScalarRowKernels().ruleScale(s + i, d + i, n - i, progress);
}

void RuleBrightenRow(const uint32_t* s, uint32_t* d, int n, uint32_t progress) {
    const __m128i bias = RuleBias(progress), last = _mm_set1_epi32(255);
    const __m128i white = _mm_set1_epi32(0x00FFFFFF), ones = _mm_set1_epi32(-1);
    int i = 0;
    for (; i + 4 <= n; i += 4) {
        const __m128i src = Load(s + i), t = Threshold(src, bias);
        __m128i low, high;
        Spread(ClampWeight(t), low, high);
        // Each channel moves towards white by t/256 of what is left; the alpha byte stays.
        const __m128i lifted = _mm_add_epi32(src, ScaleBy(_mm_xor_si128(src, ones), low, high));
        Store(d + i, Select(_mm_cmpgt_epi32(t, last), white, lifted));
    }
    ScalarRowKernels().ruleBrighten(s + i, d + i, n - i, progress);
}

void RuleBlendRow(const uint32_t* s, uint32_t* d, int n, uint32_t progress) {
    const __m128i bias = RuleBias(progress), whole = _mm_set1_epi32(256);
    const __m128i last = _mm_set1_epi32(255), one = _mm_set1_epi32(1);
    int i = 0;
    for (; i + 4 <= n; i += 4) {
        const __m128i src = Load(s + i), dst = Load(d + i);
        // The destination's weight, 256 − t.
        const __m128i w = _mm_sub_epi32(whole, Threshold(src, bias));
        const __m128i clamped = ClampWeight(w);
        __m128i wsLow, wsHigh, wdLow, wdHigh;
        Spread(_mm_sub_epi32(whole, clamped), wsLow, wsHigh);
        Spread(clamped, wdLow, wdHigh);
        const __m128i mixed = Mix(src, dst, wsLow, wdLow, wsHigh, wdHigh);
        Store(d + i, Select(_mm_cmpgt_epi32(one, w), src,
                            Select(_mm_cmpgt_epi32(w, last), dst, mixed)));
    }
    ScalarRowKernels().ruleBlend(s + i, d + i, n - i, progress);
}

/// SSE2 has no gather instruction: the plain loop serves.
void Sample(const uint32_t* pixels, int32_t pitch, int32_t u, int32_t v, int32_t stepU,
            int32_t stepV, uint32_t* out, int n) {
    ScalarRowKernels().sample(pixels, pitch, u, v, stepU, stepV, out, n);
}

constexpr RowKernels kSse2 = {"sse2",    Blend,        BlendColour, Over,         OverBlend,
                              ShadowRow, HalfRow,      Add,         RuleScaleRow, RuleBrightenRow,
                              RuleBlendRow, Sample};

}  // namespace

const RowKernels* Sse2RowKernels() { return &kSse2; }

}  // namespace kovra::pixel

#else

namespace kovra::pixel {
const RowKernels* Sse2RowKernels() { return nullptr; }
}  // namespace kovra::pixel

#endif
