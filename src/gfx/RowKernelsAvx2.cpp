// AVX2 versions of the row kernels: the SSE2 arithmetic on eight pixels at a time. The 256-bit
// unpack and pack instructions work within each 128-bit half, so they undo each other exactly.
// The functions carry their own target attribute, so the rest of the engine stays baseline
// x86-64 and these run only where the processor reports AVX2.

#include "gfx/RowKernels.h"

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>

// Every helper carries this attribute too, inline ones included. GCC and Clang will not inline
// AVX2 intrinsics into a function compiled without that target.
#define KOVRA_AVX2 __attribute__((target("avx2")))

namespace kovra::pixel {

namespace {

// The loads and stores are unaligned, so rows need no 32-byte alignment and d + i may start
// anywhere.
KOVRA_AVX2 inline __m256i Load(const uint32_t* p) {
    return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
}
KOVRA_AVX2 inline void Store(uint32_t* p, __m256i v) {
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(p), v);
}

// Computes (s × ws + d × wd) >> 8 per channel of eight pixels, with the weights laid out as Spread
// builds them. Every kernel here passes weights summing to 256, so each sum is at most 255 × 256
// and fits a 16-bit lane. The shift leaves 0..255, so the unsigned pack loses nothing, and the
// final mask clears the alpha byte.
KOVRA_AVX2 inline __m256i Mix(__m256i s, __m256i d, __m256i wsLow, __m256i wdLow, __m256i wsHigh,
                              __m256i wdHigh) {
    const __m256i zero = _mm256_setzero_si256();
    // Unpacking against zero widens pixels 0–1 and 4–5 (the low bytes of each 128-bit half), while
    // the high unpack takes pixels 2–3 and 6–7. The pack below restores that same order.
    __m256i low = _mm256_add_epi16(_mm256_mullo_epi16(_mm256_unpacklo_epi8(s, zero), wsLow),
                                   _mm256_mullo_epi16(_mm256_unpacklo_epi8(d, zero), wdLow));
    __m256i high = _mm256_add_epi16(_mm256_mullo_epi16(_mm256_unpackhi_epi8(s, zero), wsHigh),
                                    _mm256_mullo_epi16(_mm256_unpackhi_epi8(d, zero), wdHigh));
    __m256i mixed = _mm256_packus_epi16(_mm256_srli_epi16(low, 8), _mm256_srli_epi16(high, 8));
    return _mm256_and_si256(mixed, _mm256_set1_epi32(0x00FFFFFF));
}

// Copies one 32-bit weight per pixel (below 2^16) into all four of that pixel's 16-bit channel
// lanes. OR-ing the weight with itself shifted by 16 fills both halves of the lane, and
// duplicating each lane lines it up with the widened pixels.
KOVRA_AVX2 inline void Spread(__m256i perPixel, __m256i& low, __m256i& high) {
    __m256i twice = _mm256_or_si256(perPixel, _mm256_slli_epi32(perPixel, 16));
    low = _mm256_unpacklo_epi32(twice, twice);
    high = _mm256_unpackhi_epi32(twice, twice);
}

/// (s × w) >> 8 per colour channel, alpha 0: Scale with a weight per channel as in Mix.
KOVRA_AVX2 inline __m256i ScaleBy(__m256i s, __m256i wLow, __m256i wHigh) {
    const __m256i zero = _mm256_setzero_si256();
    __m256i low = _mm256_mullo_epi16(_mm256_unpacklo_epi8(s, zero), wLow);
    __m256i high = _mm256_mullo_epi16(_mm256_unpackhi_epi8(s, zero), wHigh);
    __m256i scaled = _mm256_packus_epi16(_mm256_srli_epi16(low, 8), _mm256_srli_epi16(high, 8));
    return _mm256_and_si256(scaled, _mm256_set1_epi32(0x00FFFFFF));
}

// This is a signed 32-bit clamp to 0..256, e.g. −40 becomes 0 and 300 becomes 256.
KOVRA_AVX2 inline __m256i ClampWeight(__m256i t) {
    return _mm256_min_epi32(_mm256_max_epi32(t, _mm256_setzero_si256()), _mm256_set1_epi32(256));
}

/// The rule threshold t = A + 2 × progress − 256 of each pixel.
KOVRA_AVX2 inline __m256i Threshold(__m256i s, __m256i bias) {
    return _mm256_add_epi32(_mm256_srli_epi32(s, 24), bias);
}

// Progress 128 gives bias 0, so t is the alpha itself. Progress 1 gives −254, so only alpha 255
// reaches t = 1.
KOVRA_AVX2 inline __m256i RuleBias(uint32_t progress) {
    return _mm256_set1_epi32(static_cast<int>(2 * progress) - 256);
}

KOVRA_AVX2 void Blend(const uint32_t* s, uint32_t* d, int n, uint32_t amount) {
    // The same weight goes in every 16-bit lane: each channel of every pixel gets amount for the
    // source and 256 − amount for the destination.
    __m256i ws = _mm256_set1_epi16(static_cast<short>(amount));
    __m256i wd = _mm256_set1_epi16(static_cast<short>(256 - amount));
    int i = 0;
    for (; i + 8 <= n; i += 8) Store(d + i, Mix(Load(s + i), Load(d + i), ws, wd, ws, wd));
    // The 0..7 leftover pixels, or all of them when n < 8, go through the scalar kernel.
    ScalarRowKernels().blend(s + i, d + i, n - i, amount);
}

KOVRA_AVX2 void BlendColour(uint32_t colour, uint32_t* d, int n, uint32_t amount) {
    __m256i ws = _mm256_set1_epi16(static_cast<short>(amount));
    __m256i wd = _mm256_set1_epi16(static_cast<short>(256 - amount));
    // The colour fills every lane, so each destination pixel is mixed with the same source word.
    __m256i c = _mm256_set1_epi32(static_cast<int>(colour));
    int i = 0;
    for (; i + 8 <= n; i += 8) Store(d + i, Mix(c, Load(d + i), ws, wd, ws, wd));
    ScalarRowKernels().blendColour(colour, d + i, n - i, amount);
}

KOVRA_AVX2 void Over(const uint32_t* s, uint32_t* d, int n) {
    const __m256i opaque = _mm256_set1_epi32(255);
    const __m256i one = _mm256_set1_epi32(1);
    const __m256i zero = _mm256_setzero_si256();
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        __m256i src = Load(s + i);
        __m256i a = _mm256_srli_epi32(src, 24);
        __m256i isOpaque = _mm256_cmpeq_epi32(a, opaque);
        // All 32 mask bits set means all eight pixels are opaque. Their source words are stored
        // whole, alpha included, without reading the destination.
        if (_mm256_movemask_epi8(isOpaque) == -1) {
            Store(d + i, src);
            continue;
        }
        __m256i isClear = _mm256_cmpeq_epi32(a, zero);
        // A fully transparent block leaves the destination as it is and skips its load.
        if (_mm256_movemask_epi8(isClear) == -1) continue;
        __m256i dst = Load(d + i);
        __m256i wsLow, wsHigh, wdLow, wdHigh;
        // The source weight is a + 1 and the destination weight 255 − a, summing to 256; alpha 200
        // gives 201 and 55.
        Spread(_mm256_add_epi32(a, one), wsLow, wsHigh);
        Spread(_mm256_sub_epi32(opaque, a), wdLow, wdHigh);
        __m256i mixed = Mix(src, dst, wsLow, wdLow, wsHigh, wdHigh);
        // Mixed blocks fix the end cases lane by lane. Opaque pixels take the source word back
        // with the alpha Mix cleared. Transparent pixels keep the destination, which weights 1 and
        // 255 would otherwise have altered.
        mixed = _mm256_blendv_epi8(mixed, src, isOpaque);
        Store(d + i, _mm256_blendv_epi8(mixed, dst, isClear));
    }
    ScalarRowKernels().over(s + i, d + i, n - i);
}

KOVRA_AVX2 void OverBlend(const uint32_t* s, uint32_t* d, int n, uint32_t amount) {
    const __m256i p = _mm256_set1_epi32(static_cast<int>(amount));
    const __m256i full = _mm256_set1_epi32(255);
    const __m256i one = _mm256_set1_epi32(1);
    const __m256i zero = _mm256_setzero_si256();
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        __m256i src = Load(s + i);
        // The alpha sits alone in the low 16 bits of each lane, and A × amount stays below 2^16,
        // so the 16-bit multiply gives the whole product. Alpha 200 at amount 128 gives k = 100.
        __m256i k = _mm256_srli_epi32(_mm256_mullo_epi16(_mm256_srli_epi32(src, 24), p), 8);
        __m256i isClear = _mm256_cmpeq_epi32(k, zero);
        if (_mm256_movemask_epi8(isClear) == -1) continue;
        __m256i dst = Load(d + i);
        __m256i wsLow, wsHigh, wdLow, wdHigh;
        // The weights are k + 1 and 255 − k, as in Over, and lanes with k = 0 get the destination
        // back below.
        Spread(_mm256_add_epi32(k, one), wsLow, wsHigh);
        Spread(_mm256_sub_epi32(full, k), wdLow, wdHigh);
        __m256i mixed = Mix(src, dst, wsLow, wdLow, wsHigh, wdHigh);
        Store(d + i, _mm256_blendv_epi8(mixed, dst, isClear));
    }
    ScalarRowKernels().overBlend(s + i, d + i, n - i, amount);
}

KOVRA_AVX2 void ShadowRow(const uint32_t* s, uint32_t* d, int n, uint32_t amount) {
    const __m256i p = _mm256_set1_epi32(static_cast<int>(amount));
    const __m256i full = _mm256_set1_epi32(255);
    const __m256i zero = _mm256_setzero_si256();
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        // Only the source's alpha is used. Amount may reach 256, but A × amount is at most 65280,
        // so the 16-bit product is exact.
        __m256i k = _mm256_srli_epi32(_mm256_mullo_epi16(_mm256_srli_epi32(Load(s + i), 24), p), 8);
        __m256i isClear = _mm256_cmpeq_epi32(k, zero);
        if (_mm256_movemask_epi8(isClear) == -1) continue;
        __m256i dst = Load(d + i);
        __m256i wLow, wHigh;
        Spread(_mm256_sub_epi32(full, k), wLow, wHigh);
        // Each destination colour channel is scaled by (255 − k)/256 and its alpha cleared; a
        // channel of 200 with k = 100 becomes (200 × 155) >> 8 = 121. Lanes with k = 0 keep the
        // destination word.
        Store(d + i, _mm256_blendv_epi8(ScaleBy(dst, wLow, wHigh), dst, isClear));
    }
    ScalarRowKernels().shadow(s + i, d + i, n - i, amount);
}

KOVRA_AVX2 void HalfRow(const uint32_t* s, uint32_t* d, int n) {
    // The low bit of every channel cleared, both halves add without a carry between channels.
    const __m256i even = _mm256_set1_epi32(0xFEFEFE);
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        // Each channel becomes (d >> 1) + (s >> 1), e.g. 201 and 100 give 150. The alpha byte is
        // masked away and comes out 0.
        Store(d + i,
              _mm256_add_epi32(_mm256_srli_epi32(_mm256_and_si256(Load(d + i), even), 1),
                               _mm256_srli_epi32(_mm256_and_si256(Load(s + i), even), 1)));
    }
    ScalarRowKernels().half(s + i, d + i, n - i);
}

/// The colour channels saturate, the alpha byte wraps around.
template <bool kSubtract>
KOVRA_AVX2 void AddRows(const uint32_t* s, uint32_t* d, int n, uint32_t k) {
    // k up to 256 fits a signed 16-bit lane, and with kWholeSource the weight goes unused.
    const __m256i weight = _mm256_set1_epi16(static_cast<short>(k));
    // Only the alpha byte's mask byte has its top bit set. Blendv therefore takes the wrapping
    // result there and the saturating result for the colour bytes.
    const __m256i alpha = _mm256_set1_epi32(static_cast<int>(0xFF000000));
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        const __m256i src = Load(s + i), dst = Load(d + i);
        // A scaled source has alpha 0, so the destination's alpha stays as it is. The whole source
        // word wraps its alpha, e.g. 200 + 100 gives 44.
        const __m256i e = k == kWholeSource ? src : ScaleBy(src, weight, weight);
        const __m256i saturated =
            kSubtract ? _mm256_subs_epu8(dst, e) : _mm256_adds_epu8(dst, e);
        const __m256i wrapped = kSubtract ? _mm256_sub_epi8(dst, e) : _mm256_add_epi8(dst, e);
        Store(d + i, _mm256_blendv_epi8(saturated, wrapped, alpha));
    }
    ScalarRowKernels().add(s + i, d + i, n - i, k, kSubtract);
}

KOVRA_AVX2 void Add(const uint32_t* s, uint32_t* d, int n, uint32_t k, bool subtract) {
    // Each instantiation fixes the add-or-subtract choice at compile time, keeping the test out of
    // the loop.
    subtract ? AddRows<true>(s, d, n, k) : AddRows<false>(s, d, n, k);
}

KOVRA_AVX2 void RuleScaleRow(const uint32_t* s, uint32_t* d, int n, uint32_t progress) {
    const __m256i bias = RuleBias(progress), last = _mm256_set1_epi32(255);
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        const __m256i src = Load(s + i), t = Threshold(src, bias);
        __m256i low, high;
        Spread(ClampWeight(t), low, high);
        // A t above 255 keeps the source word whole. Otherwise each colour channel is scaled by
        // the clamped t/256 and alpha cleared, so t ≤ 0 gives 0; alpha 100 at progress 128 turns a
        // channel of 200 into 78.
        Store(d + i, _mm256_blendv_epi8(ScaleBy(src, low, high), src,
                                        _mm256_cmpgt_epi32(t, last)));
    }
    ScalarRowKernels().ruleScale(s + i, d + i, n - i, progress);
}

KOVRA_AVX2 void RuleBrightenRow(const uint32_t* s, uint32_t* d, int n, uint32_t progress) {
    const __m256i bias = RuleBias(progress), last = _mm256_set1_epi32(255);
    const __m256i white = _mm256_set1_epi32(0x00FFFFFF), ones = _mm256_set1_epi32(-1);
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        const __m256i src = Load(s + i), t = Threshold(src, bias);
        __m256i low, high;
        // XOR with all ones gives 255 − c per byte, and ((255 − c) × t) >> 8 never exceeds 255 −
        // c. Adding it to c therefore stays within the byte, and the alpha byte, scaled to 0, adds
        // nothing. For example c = 55 with t = 128 gives 55 + 100 = 155.
        Spread(ClampWeight(t), low, high);
        // Each channel moves towards white by t/256 of what is left; the alpha byte stays.
        const __m256i lifted =
            _mm256_add_epi32(src, ScaleBy(_mm256_xor_si256(src, ones), low, high));
        // Pixels whose t passes 255 become 0x00FFFFFF, full colour with alpha 0.
        Store(d + i, _mm256_blendv_epi8(lifted, white, _mm256_cmpgt_epi32(t, last)));
    }
    ScalarRowKernels().ruleBrighten(s + i, d + i, n - i, progress);
}

KOVRA_AVX2 void RuleBlendRow(const uint32_t* s, uint32_t* d, int n, uint32_t progress) {
    const __m256i bias = RuleBias(progress), whole = _mm256_set1_epi32(256);
    const __m256i last = _mm256_set1_epi32(255), one = _mm256_set1_epi32(1);
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        const __m256i src = Load(s + i), dst = Load(d + i);
        // The destination's weight, 256 − t.
        const __m256i w = _mm256_sub_epi32(whole, Threshold(src, bias));
        const __m256i clamped = ClampWeight(w);
        __m256i wsLow, wsHigh, wdLow, wdHigh;
        // The source weight is 256 minus the clamped destination weight, so the two sum to 256 as
        // Mix needs; alpha 200 at progress 64 gives t = 72, w = 184.
        Spread(_mm256_sub_epi32(whole, clamped), wsLow, wsHigh);
        Spread(clamped, wdLow, wdHigh);
        const __m256i mixed = Mix(src, dst, wsLow, wdLow, wsHigh, wdHigh);
        // A w above 255 (t below 1) keeps the destination word, and a w below 1 (t above 255)
        // takes the source word whole. The two conditions never hold together, so the order of the
        // selects does not matter.
        const __m256i ends = _mm256_blendv_epi8(mixed, dst, _mm256_cmpgt_epi32(w, last));
        Store(d + i, _mm256_blendv_epi8(ends, src, _mm256_cmpgt_epi32(one, w)));
    }
    ScalarRowKernels().ruleBlend(s + i, d + i, n - i, progress);
}

/// Eight positions at a time, their pixels fetched by one gather. The positions advance by
/// wrapping 32-bit additions: every lane that is read holds the exact u_k and v_k, which the
/// caller keeps within int32.
KOVRA_AVX2 void Sample(const uint32_t* pixels, int32_t pitch, int32_t u, int32_t v, int32_t stepU,
                       int32_t stepV, uint32_t* out, int n) {
    // Lane k starts at u + k × stepU and v + k × stepV, and each pass then adds eight steps, the
    // step shifted left by 3.
    const __m256i lanes = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
    __m256i us = _mm256_add_epi32(_mm256_set1_epi32(u),
                                  _mm256_mullo_epi32(lanes, _mm256_set1_epi32(stepU)));
    __m256i vs = _mm256_add_epi32(_mm256_set1_epi32(v),
                                  _mm256_mullo_epi32(lanes, _mm256_set1_epi32(stepV)));
    const __m256i eightU = _mm256_slli_epi32(_mm256_set1_epi32(stepU), 3);
    const __m256i eightV = _mm256_slli_epi32(_mm256_set1_epi32(stepV), 3);
    const __m256i rowPitch = _mm256_set1_epi32(pitch);
    const int* const base = reinterpret_cast<const int*>(pixels);
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        // Arithmetic shifts take the integer parts, as >> does on the signed positions in the
        // scalar loop. The index pitch × row + column is formed in 32 bits.
        const __m256i index = _mm256_add_epi32(
            _mm256_mullo_epi32(_mm256_srai_epi32(vs, 16), rowPitch), _mm256_srai_epi32(us, 16));
        // Scale 4 makes each index count whole 32-bit pixels from base.
        Store(out + i, _mm256_i32gather_epi32(base, index, 4));
        us = _mm256_add_epi32(us, eightU);
        vs = _mm256_add_epi32(vs, eightV);
    }
    // The tail restarts from u + i × stepU and v + i × stepV formed in 64 bits, not from the
    // vector lanes, and the scalar loop continues from pixel i.
    if (i < n) {
        ScalarRowKernels().sample(pixels, pitch, static_cast<int32_t>(u + int64_t{i} * stepU),
                                  static_cast<int32_t>(v + int64_t{i} * stepV), stepU, stepV,
                                  out + i, n - i);
    }
}

// The members follow the same order as the scalar table.
constexpr RowKernels kAvx2 = {"avx2",    Blend,        BlendColour, Over,         OverBlend,
                              ShadowRow, HalfRow,      Add,         RuleScaleRow, RuleBrightenRow,
                              RuleBlendRow, Sample};

}  // namespace

const RowKernels* Avx2RowKernels() {
    // The processor is queried once, when the static local is initialised on the first call.
    static const bool supported = __builtin_cpu_supports("avx2");
    return supported ? &kAvx2 : nullptr;
}

}  // namespace kovra::pixel

#else

namespace kovra::pixel {
// Without x86 there is no AVX2 version, so Choose moves on to the next table.
const RowKernels* Avx2RowKernels() { return nullptr; }
}  // namespace kovra::pixel

#endif
