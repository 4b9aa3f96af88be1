#pragma once
// zlib (RFC 1950) packing for archive entries and the engine's packed blocks.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace kovra {

class CZlib {
public:
    /// Unpacks `source` into `destination`; returns the bytes written, or -1 when the stream
    /// is damaged or does not fit.
    static int64_t Unpack(uint8_t* destination, size_t capacity, const uint8_t* source,
                          size_t length);
    /// Packs `source` at zlib's default level.
    static std::vector<uint8_t> Pack(const uint8_t* source, size_t length);
};

}  // namespace kovra
