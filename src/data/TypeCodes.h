#pragma once
// Type codes of the self-describing definition files: a header lists one code per value and
// the values follow in that order. Any other code stands for a value that takes no bytes.

#include <cstdint>

namespace kovra::typecode {

inline constexpr uint32_t kText = 1;     // zero-terminated Shift-JIS text
inline constexpr uint32_t kInteger = 2;  // 32-bit signed little-endian integer
inline constexpr uint32_t kByte = 3;     // one byte

/// True for the codes that read bytes from the file.
constexpr bool ConsumesBytes(uint32_t code) {
    return code >= kText && code <= kByte;
}

}  // namespace kovra::typecode
