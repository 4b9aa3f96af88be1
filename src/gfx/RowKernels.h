#pragma once
// Row kernels for the busiest modes, in a plain version and vector versions chosen once at
// run time for the processor. Every version gives exactly the pixels of the formulas in
// PixelFormulas.h; the tests run all of them over random pixels.

#include <cstdint>

namespace kovra::pixel {

/// The `add` kernel's k for the whole source word, alpha included, instead of a scaled source.
constexpr uint32_t kWholeSource = 0;

struct RowKernels {
    const char* name;
    /// d = Lerp(s, d, 256 − amount), amount 1..255 (opaque mode 128).
    void (*blend)(const uint32_t* s, uint32_t* d, int n, uint32_t amount);
    /// d = Lerp(colour, d, 256 − amount), amount 1..255 (fill mode 128).
    void (*blendColour)(uint32_t colour, uint32_t* d, int n, uint32_t amount);
    /// The source painted through its alpha (alpha mode 0).
    void (*over)(const uint32_t* s, uint32_t* d, int n);
    /// The source painted through its alpha times amount/256, amount 1..255 (alpha mode 128).
    void (*overBlend)(const uint32_t* s, uint32_t* d, int n, uint32_t amount);
    /// d = Shadow(s, d, amount), amount 1..256 (alpha mode 0x20000).
    void (*shadow)(const uint32_t* s, uint32_t* d, int n, uint32_t amount);
    /// d = Half(d, s) (opaque mode 128 at half opacity).
    void (*half)(const uint32_t* s, uint32_t* d, int n);
    /// d = SatAdd(d, e), or SatSub(d, e) when `subtract`, where e = Scale(s, k) for k 1..256 or
    /// s itself for kWholeSource (opaque modes 256 and 512).
    void (*add)(const uint32_t* s, uint32_t* d, int n, uint32_t k, bool subtract);
    /// The rule transfers RuleScale, RuleBrighten and RuleBlend, progress 1..255.
    void (*ruleScale)(const uint32_t* s, uint32_t* d, int n, uint32_t progress);
    void (*ruleBrighten)(const uint32_t* s, uint32_t* d, int n, uint32_t progress);
    void (*ruleBlend)(const uint32_t* s, uint32_t* d, int n, uint32_t progress);
    /// The nearest pixels along a line through a picture (a turned or projected row):
    /// out[k] = pixels[(v_k >> 16) × pitch + (u_k >> 16)] for k < n, where u_k = u + k × stepU
    /// and v_k = v + k × stepV in 16.16 fixed point. The caller keeps every u_k, v_k and index
    /// within int32 and every position read inside the picture.
    void (*sample)(const uint32_t* pixels, int32_t pitch, int32_t u, int32_t v, int32_t stepU,
                   int32_t stepV, uint32_t* out, int n);
};

const RowKernels& ScalarRowKernels();
/// Null when the processor (or the build) lacks the instructions.
const RowKernels* Sse2RowKernels();
const RowKernels* Avx2RowKernels();
/// The fastest version this processor runs.
const RowKernels& ActiveRowKernels();

}  // namespace kovra::pixel
