#pragma once
// zlib (RFC 1950) packing for archive entries and the engine's packed blocks.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace kovra {

class CZlib {
public:
    /// Unpacks `source` into `destination`; returns the bytes written. A stream damaged part of
    /// the way gives what came out before the damage; a complete stream whose checksum
    /// trailer is wrong or missing gives all of it. -1 when a buffer is too large for zlib or it
    /// cannot start.
    static int64_t Unpack(uint8_t* destination, size_t capacity, const uint8_t* source,
                          size_t length);
    /// Packs `source` at zlib's default level.
    static std::vector<uint8_t> Pack(const uint8_t* source, size_t length);
};

}  // namespace kovra
