/*
 * Holds the plain kernels. ActiveMixKernels takes the AVX2 set when Avx2MixKernels returns one,
 * else the plain set, and makes that choice once, through a function-local static, on its first
 * call.
 */
#include "sound/MixKernels.h"

#include <algorithm>
#include <limits>

#include "fs/ByteOrder.h"

namespace kovra {

namespace {

int32_t Sample16(const uint8_t* p) {
    return static_cast<int16_t>(LoadLe16(p));
}

void Add16(const uint8_t* frames, int channels, int64_t* sums, uint32_t n, int32_t leftGain,
           int32_t rightGain) {
    // For mono the right sample is read at offset 0, so one sample feeds both sides. Each frame
    // advances 2 × channels bytes.
    const int rightOffset = channels == 2 ? 2 : 0;
    for (uint32_t k = 0; k < n; ++k, frames += 2 * channels) {
        sums[2 * k] += Sample16(frames) * leftGain;
        sums[2 * k + 1] += Sample16(frames + rightOffset) * rightGain;
    }
}

void Add16Pair(const uint8_t* first, int firstChannels, int32_t firstLeft, int32_t firstRight,
               const uint8_t* second, int secondChannels, int32_t secondLeft, int32_t secondRight,
               int64_t* sums, uint32_t n) {
    Add16(first, firstChannels, sums, n, firstLeft, firstRight);
    Add16(second, secondChannels, sums, n, secondLeft, secondRight);
}

void Output(const int64_t* sums, int16_t* out, size_t n) {
    for (size_t i = 0; i < n; ++i) {
        // Adding 32,768 before the shift rounds the 16.16 sum to the nearest integer, halves up:
        // 98,304 (1.5) gives 2.
        const int64_t value = (sums[i] + 32768) >> 16;
        out[i] = static_cast<int16_t>(std::clamp<int64_t>(value, std::numeric_limits<int16_t>::min(),
                                                          std::numeric_limits<int16_t>::max()));
    }
}

constexpr MixKernels kScalar = {"scalar", Add16, Add16Pair, Output};

const MixKernels& Choose() {
    if (const MixKernels* avx2 = Avx2MixKernels()) return *avx2;
    return kScalar;
}

}  // namespace

const MixKernels& ScalarMixKernels() { return kScalar; }

const MixKernels& ActiveMixKernels() {
    // Initialised on the first call only; every later call returns the same set.
    static const MixKernels& active = Choose();
    return active;
}

}  // namespace kovra
