/*
 * Defines the plain per-pixel loops that fix each row kernel's result and bundles them into one
 * table. On first use it picks the widest table the processor supports, falling back to these
 * loops. The vector tables hand their leftover pixels to these loops through ScalarRowKernels.
 */
#include "gfx/RowKernels.h"

#include "gfx/PixelFormulas.h"

namespace kovra::pixel {

namespace {

void Blend(const uint32_t* s, uint32_t* d, int n, uint32_t amount) {
    // The source gets weight amount and the destination 256 − amount, so amount 128 weighs both
    // halves equally.
    for (int i = 0; i < n; ++i) d[i] = Lerp(s[i], d[i], 256 - amount);
}

void BlendColour(uint32_t colour, uint32_t* d, int n, uint32_t amount) {
    for (int i = 0; i < n; ++i) d[i] = Lerp(colour, d[i], 256 - amount);
}

void Over(const uint32_t* s, uint32_t* d, int n) {
    for (int i = 0; i < n; ++i) {
        // Alpha 255 copies the source word whole, alpha included, and alpha 0 leaves the
        // destination alone. Any other alpha weights the destination by 255 − alpha, e.g. alpha
        // 200 gives it 55.
        uint32_t a = Alpha(s[i]);
        if (a == 255) {
            d[i] = s[i];
        } else if (a != 0) {
            d[i] = Lerp(s[i], d[i], 255 - a);
        }
    }
}

void OverBlend(const uint32_t* s, uint32_t* d, int n, uint32_t amount) {
    for (int i = 0; i < n; ++i) {
        // The source alpha is scaled by amount/256, e.g. alpha 200 at amount 128 gives k = 100. A
        // k of 0 leaves the pixel untouched.
        uint32_t k = (amount * Alpha(s[i])) >> 8;
        if (k != 0) d[i] = Lerp(s[i], d[i], 255 - k);
    }
}

void ShadowRow(const uint32_t* s, uint32_t* d, int n, uint32_t amount) {
    for (int i = 0; i < n; ++i) d[i] = Shadow(s[i], d[i], amount);
}

void HalfRow(const uint32_t* s, uint32_t* d, int n) {
    for (int i = 0; i < n; ++i) d[i] = Half(d[i], s[i]);
}

void Add(const uint32_t* s, uint32_t* d, int n, uint32_t k, bool subtract) {
    for (int i = 0; i < n; ++i) {
        // kWholeSource adds or subtracts the source word unscaled, its alpha byte included. Any
        // other k scales the source first.
        const uint32_t e = k == kWholeSource ? s[i] : Scale(s[i], k);
        d[i] = subtract ? SatSub(d[i], e) : SatAdd(d[i], e);
    }
}

void RuleScaleRow(const uint32_t* s, uint32_t* d, int n, uint32_t progress) {
    for (int i = 0; i < n; ++i) d[i] = RuleScale(s[i], progress);
}

void RuleBrightenRow(const uint32_t* s, uint32_t* d, int n, uint32_t progress) {
    for (int i = 0; i < n; ++i) d[i] = RuleBrighten(s[i], progress);
}

void RuleBlendRow(const uint32_t* s, uint32_t* d, int n, uint32_t progress) {
    for (int i = 0; i < n; ++i) d[i] = RuleBlend(s[i], d[i], progress);
}

void Sample(const uint32_t* pixels, int32_t pitch, int32_t u, int32_t v, int32_t stepU,
            int32_t stepV, uint32_t* out, int n) {
    // Positions in 64 bits: the products k × step stay small, but forming u_n after the last
    // pixel by addition in 32 bits could overflow.
    for (int k = 0; k < n; ++k) {
        const int64_t uk = u + static_cast<int64_t>(k) * stepU;
        const int64_t vk = v + static_cast<int64_t>(k) * stepV;
        // The integer part of each 16.16 position picks the pixel. u = 0x18000 (1.5) with stepU =
        // 0x8000 (0.5) reads columns 1, 2, 2, 3 for k = 0, 1, 2, 3.
        out[k] = pixels[(vk >> 16) * pitch + (uk >> 16)];
    }
}

// The members follow the order of the RowKernels fields, and the name identifies the version.
constexpr RowKernels kScalar = {"scalar",  Blend,        BlendColour,     Over,         OverBlend,
                                ShadowRow, HalfRow,      Add,             RuleScaleRow, RuleBrightenRow,
                                RuleBlendRow, Sample};

const RowKernels& Choose() {
    // The widest version is tried first: AVX2, then SSE2, then the plain loops.
    if (const RowKernels* avx2 = Avx2RowKernels()) return *avx2;
    if (const RowKernels* sse2 = Sse2RowKernels()) return *sse2;
    return kScalar;
}

}  // namespace

const RowKernels& ScalarRowKernels() { return kScalar; }

const RowKernels& ActiveRowKernels() {
    // Choose runs once, on the first call, under the language's thread-safe static initialisation,
    // and every later call returns the same table.
    static const RowKernels& active = Choose();
    return active;
}

}  // namespace kovra::pixel
