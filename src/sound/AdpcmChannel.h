#pragma once
// One channel of Microsoft ADPCM as the decoder runs it: the two-sample prediction, the signed
// 4-bit correction and the adapting step. The encoder runs the same steps, so what it writes
// decodes to exactly what it tracked.

#include <algorithm>
#include <climits>
#include <cstdint>

namespace kovra::adpcm {

inline constexpr int kPredictors = 7;
inline constexpr int32_t kCoefficients[kPredictors][2] = {{256, 0},  {512, -256}, {0, 0},     {192, 64},
                                                          {240, 0},  {460, -208}, {392, -232}};
inline constexpr int32_t kAdaptation[16] = {230, 230, 230, 230, 307, 409, 512, 614,
                                            768, 614, 512, 409, 307, 230, 230, 230};
inline constexpr int32_t kMinStep = 16;
/// A step the next adaptation (at most × 768) cannot overflow.
inline constexpr int32_t kMaxStep = INT32_MAX / 768;

struct Channel {
    int32_t coefficient1 = 0, coefficient2 = 0, step = 0;
    int32_t sample1 = 0, sample2 = 0;  // the newer and the older sample

    /// The prediction from the last two samples; the division truncates, as C's does.
    int32_t Predicted() const { return (sample1 * coefficient1 + sample2 * coefficient2) / 256; }

    /// One 4-bit code: the prediction corrected by the signed code times the step, which then
    /// adapts to the code.
    int16_t Next(uint32_t code) {
        const int32_t signedCode = code >= 8 ? static_cast<int32_t>(code) - 16 : static_cast<int32_t>(code);
        const int64_t value = int64_t{Predicted()} + int64_t{signedCode} * step;
        const auto sample = static_cast<int16_t>(std::clamp<int64_t>(value, INT16_MIN, INT16_MAX));
        sample2 = sample1;
        sample1 = sample;
        step = std::clamp(kAdaptation[code] * step / 256, kMinStep, kMaxStep);
        return sample;
    }
};

}  // namespace kovra::adpcm
