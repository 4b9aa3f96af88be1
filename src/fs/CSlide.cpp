#include "fs/CSlide.h"

#include <cstring>

namespace kovra {

// The window always holds the last 4096 bytes of output, output byte i at window position
// (4078 + i) mod 4096. A reference to window position p made when i bytes have been written
// therefore copies from `distance` = (4078 + i - p) mod 4096 bytes back (4096 when that is
// 0), and from the zeroed start of the window when that reaches before the first byte. So
// the decoder copies inside the destination and keeps no window of its own.
//
// Bytes past the capacity are never stored and nothing else depends on them, so decoding
// stops once the destination is full: the result is the same as decoding on to the end of
// the source.
size_t CSlide::Decode(uint8_t* destination, size_t capacity, const uint8_t* source, size_t length) {
    size_t in = 0;
    size_t out = 0;
    uint32_t flags = 0;
    while (out < capacity) {
        flags >>= 1;
        if ((flags & 0x100) == 0) {
            if (in >= length) break;
            flags = source[in++] | 0xFF00u;
        }
        if (flags & 1) {
            if (in >= length) break;
            destination[out++] = source[in++];
            continue;
        }
        if (length - in < 2) break;
        uint32_t b0 = source[in];
        uint32_t b1 = source[in + 1];
        in += 2;
        uint32_t position = b0 | ((b1 >> 4) << 8);
        size_t count = (b1 & 0x0F) + kMinMatch;
        size_t distance = (kFirstPosition + out - position) % kWindowSize;
        if (distance == 0) distance = kWindowSize;
        if (count > capacity - out) count = capacity - out;

        uint8_t* to = destination + out;
        if (distance <= out) {
            const uint8_t* from = to - distance;
            if (distance >= count) {
                std::memcpy(to, from, count);
            } else {
                // Overlapping the bytes being written repeats them.
                for (size_t i = 0; i < count; ++i) to[i] = from[i];
            }
        } else {
            // Reaches before the first output byte, into the zeroed window.
            for (size_t i = 0; i < count; ++i) {
                to[i] = distance > out + i ? 0 : destination[out + i - distance];
            }
        }
        out += count;
    }
    return out;
}

}  // namespace kovra
