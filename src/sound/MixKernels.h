#pragma once
// The mixer's inner loops (16-bit samples played at the output's own rate, and the sums turned
// into output samples) in a plain version and a vector version chosen once at run time for the
// processor. Every version gives exactly the results of the plain one; the tests run all of
// them over random data.

#include <cstddef>
#include <cstdint>

namespace kovra {

struct MixKernels {
    const char* name;
    /// For k < n: sums[2k] += L_k × leftGain and sums[2k + 1] += R_k × rightGain, where L_k and
    /// R_k are frame k's little-endian 16-bit samples of `channels` (1 or 2) channels, a mono
    /// sample feeding both sides. Gains are 0..65,536, so each product fits 32 bits.
    void (*add16)(const uint8_t* frames, int channels, int64_t* sums, uint32_t n,
                  int32_t leftGain, int32_t rightGain);
    /// add16 of two sounds at once: one pass over the sums for both.
    void (*add16Pair)(const uint8_t* first, int firstChannels, int32_t firstLeft, int32_t firstRight,
                      const uint8_t* second, int secondChannels, int32_t secondLeft, int32_t secondRight,
                      int64_t* sums, uint32_t n);
    /// out[i] = (sums[i] + 32,768) >> 16, clamped to 16 bits, for i < n.
    void (*output)(const int64_t* sums, int16_t* out, size_t n);
};

const MixKernels& ScalarMixKernels();
/// Null when the processor (or the build) lacks the instructions.
const MixKernels* Avx2MixKernels();
/// The fastest version this processor runs.
const MixKernels& ActiveMixKernels();

}  // namespace kovra
