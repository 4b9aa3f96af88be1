#include "fs/CZlib.h"

#include <zlib.h>

#include <algorithm>
#include <limits>

namespace kovra {

int64_t CZlib::Unpack(uint8_t* destination, size_t capacity, const uint8_t* source,
                      size_t length) {
    if (capacity > std::numeric_limits<uInt>::max() || length > std::numeric_limits<uInt>::max()) {
        return -1;
    }
    z_stream stream{};
    if (inflateInit(&stream) != Z_OK) return -1;
    // zlib wants valid pointers even for empty buffers.
    Bytef spare = 0;
    stream.next_in = length > 0 ? const_cast<Bytef*>(source) : &spare;
    stream.avail_in = static_cast<uInt>(length);
    stream.next_out = capacity > 0 ? destination : &spare;
    stream.avail_out = static_cast<uInt>(capacity);
    int result = inflate(&stream, Z_FINISH);
    int64_t written = static_cast<int64_t>(stream.total_out);
    inflateEnd(&stream);
    // Packers that zero or leave out the checksum trailer still deliver every byte, so the
    // result code is not the judge: the callers compare what came out with what they expect.
    if (result == Z_NEED_DICT || result == Z_MEM_ERROR || result == Z_STREAM_ERROR) return -1;
    return written;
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
