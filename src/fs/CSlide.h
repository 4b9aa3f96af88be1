#pragma once
// LZSS decoder with a 4096-byte sliding window (entries of archive method 1).
//
// A flag byte governs the next eight items, least significant bit first: a 1 bit is a
// literal byte, a 0 bit a two-byte reference b0 b1 to the absolute window position
// b0 | (b1 >> 4) << 8, of length (b1 & 0x0F) + 3. The window starts zeroed and is first
// written at position 4078. Decoding ends with the source; a cut-off item ends it early.

#include <cstddef>
#include <cstdint>

namespace kovra {

class CSlide {
public:
    static constexpr uint32_t kWindowSize = 4096;
    static constexpr uint32_t kFirstPosition = 4096 - 18;
    static constexpr uint32_t kMinMatch = 3;
    static constexpr uint32_t kMaxMatch = 18;

    /// Decodes `source` into `destination`; returns the bytes stored, at most `capacity`.
    size_t Decode(uint8_t* destination, size_t capacity, const uint8_t* source, size_t length);
};

}  // namespace kovra
