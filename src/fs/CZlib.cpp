#include "fs/CZlib.h"

#include <zlib.h>

#include <algorithm>
#include <limits>

namespace kovra {

int64_t CZlib::Unpack(uint8_t* destination, size_t capacity, const uint8_t* source,
                      size_t length) {
    if (capacity > std::numeric_limits<uLong>::max() || length > std::numeric_limits<uLong>::max()) {
        return -1;
    }
    uLongf written = static_cast<uLongf>(capacity);
    // zlib wants a valid pointer even for an empty destination.
    Bytef spare = 0;
    int result = uncompress(capacity > 0 ? destination : &spare, &written, source,
                            static_cast<uLong>(length));
    return result == Z_OK ? static_cast<int64_t>(written) : -1;
}

std::vector<uint8_t> CZlib::Pack(const uint8_t* source, size_t length) {
    // Twice the source, but never below zlib's own bound for it.
    uLong bound = std::max<uLong>(compressBound(static_cast<uLong>(length)),
                                  static_cast<uLong>(length) * 2);
    std::vector<uint8_t> packed(bound);
    uLongf written = bound;
    if (compress(packed.data(), &written, source, static_cast<uLong>(length)) != Z_OK) return {};
    packed.resize(written);
    return packed;
}

}  // namespace kovra
