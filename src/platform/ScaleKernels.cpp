/*
 * Holds the plain reference row kernels and chooses the kernel table once per process: AVX2 if its
 * factory returns one, otherwise SSE2, otherwise the plain one. ActiveScaleKernels keeps that
 * choice in a function-local static, so the check runs on first use only.
 */
#include "platform/ScaleKernels.h"

namespace kovra::platform {

namespace {

constexpr uint32_t kOpaque = 0xFF000000;

/// Red and blue move together in one word: each channel's sum stays below 2^16, so neither
/// carries into the other.
uint32_t Mix(uint32_t a, uint32_t b, uint32_t weight) {
    // keep + weight is 256, so weight 0 returns a exactly and 256 returns b exactly.
    const uint32_t keep = 256 - weight;
    const uint32_t redBlue = ((a & 0xFF00FF) * keep + (b & 0xFF00FF) * weight) >> 8 & 0xFF00FF;
    const uint32_t green = ((a & 0xFF00) * keep + (b & 0xFF00) * weight) >> 8 & 0xFF00;
    return kOpaque | redBlue | green;
}

void Replicate(const uint32_t* s, uint32_t* d, int n, int factor, int phase) {
    // s advances once per source pixel, and only the first one can be cut short by phase. With
    // factor 3, phase 2 and n 4, s[0] is written once, then s[1] three times.
    for (int i = 0; i < n; ++s) {
        const uint32_t pixel = *s | kOpaque;
        for (int copy = phase; copy < factor && i < n; ++copy) d[i++] = pixel;
        phase = 0;
    }
}

void StretchRow(const uint32_t* s, uint32_t* d, int n, const int32_t* left,
                const uint16_t* weight) {
    for (int i = 0; i < n; ++i) d[i] = Mix(s[left[i]], s[left[i] + 1], weight[4 * i]);
}

void MixRows(const uint32_t* a, const uint32_t* b, uint32_t* d, int n, uint32_t weight) {
    for (int i = 0; i < n; ++i) d[i] = Mix(a[i], b[i], weight);
}

constexpr ScaleKernels kScalar = {"scalar", Replicate, StretchRow, MixRows};

const ScaleKernels& Choose() {
    if (const ScaleKernels* avx2 = Avx2ScaleKernels()) return *avx2;
    if (const ScaleKernels* sse2 = Sse2ScaleKernels()) return *sse2;
    return kScalar;
}

}  // namespace

const ScaleKernels& ScalarScaleKernels() { return kScalar; }

const ScaleKernels& ActiveScaleKernels() {
    static const ScaleKernels& active = Choose();
    return active;
}

}  // namespace kovra::platform
