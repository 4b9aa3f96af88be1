#pragma once
// Row kernels of the frame scaler, in a plain version (the reference) and SSE2 and AVX2
// versions chosen once at run time. All give the same pixels bit for bit; the tests compare
// them.
//
// Filtered pixels mix two pixels per channel as (a × (256 − w) + b × w) >> 8 with the weight
// w of b in 0..256; every pixel written is opaque (alpha 0xFF).

#include <cstdint>

namespace kovra::platform {

struct ScaleKernels {
    const char* name;
    /// Writes n pixels, each source pixel `factor` times, starting `phase` copies into s[0]
    /// (0 <= phase < factor).
    void (*replicate)(const uint32_t* s, uint32_t* d, int n, int factor, int phase);
    /// d[i] = mix of s[left[i]] and s[left[i] + 1] with weight[4 i]. The two neighbours are
    /// read together, so the last column of a row is reached as the second one at weight 256.
    /// Each weight is stored four times, once per channel, the layout the vector code
    /// multiplies with.
    void (*stretchRow)(const uint32_t* s, uint32_t* d, int n, const int32_t* left,
                       const uint16_t* weight);
    /// d[i] = mix of a[i] and b[i] with one weight for the row.
    void (*mixRows)(const uint32_t* a, const uint32_t* b, uint32_t* d, int n, uint32_t weight);
};

const ScaleKernels& ScalarScaleKernels();
/// Null when the processor (or the build) lacks the instructions.
const ScaleKernels* Sse2ScaleKernels();
const ScaleKernels* Avx2ScaleKernels();
/// The fastest version this processor runs.
const ScaleKernels& ActiveScaleKernels();

}  // namespace kovra::platform
