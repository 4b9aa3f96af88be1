#pragma once
// The engine's pseudo-random generator: the classic C library linear congruential generator
// with 15-bit results, so that a seed gives the same sequence on every platform.

#include <cstdint>

namespace kovra::platform {

class Random {
public:
    static constexpr int kMax = 0x7FFF;

    void Seed(uint32_t seed) { state_ = seed; }
    /// Next value, 0..kMax.
    int Next() {
        state_ = state_ * 214013u + 2531011u;
        return static_cast<int>((state_ >> 16) & 0x7FFF);
    }

private:
    uint32_t state_ = 1;
};

}  // namespace kovra::platform
