/*
 * Decodes and encodes the engine's packed picture format. DecodeCompressed checks the magic, then
 * every header field against the buffer length before allocating. It unpacks literal and
 * back-reference items into a B, G, R byte stream and turns that stream into a bottom-up 32-bit
 * bitmap. EncodeCompressedPicture flattens pixels into the same stream, greedily chooses literals
 * or back-references, and writes a header the decoder accepts.
 */
#include "gfx/CompressedPicture.h"

#include <algorithm>
#include <cstring>

#include "fs/ByteOrder.h"
#include "gfx/CBitmap.h"
#include "platform/Log.h"

namespace kovra {

namespace {

// Five bytes of magic and padding, then four 32-bit fields: width, height, unpacked size and item
// count.
constexpr size_t kHeaderSize = 21;
constexpr size_t kMaxDistance = 8192;  // 13 bits of (distance − 1)
constexpr size_t kMaxLength = 8;       // 3 bits of (length − 1)

uint32_t U32(std::span<const uint8_t> b, size_t at) {
    return LoadLe32(b.data() + at);
}

}  // namespace

bool CBitmap::DecodeCompressed(std::span<const uint8_t> b) {
    if (b.size() < 2) return false;
    // A set top bit on the first byte means the magic is stored inverted; XOR with 0xFF restores
    // it, so both forms pass the test.
    const uint8_t flip = (b[0] & 0x80) != 0 ? 0xFF : 0x00;
    if ((b[0] ^ flip) != 'G' || (b[1] ^ flip) != 'R') return false;
    // Four bytes beyond the header are required because, with zero items, the packed length sits
    // right after it.
    if (b.size() < kHeaderSize + 4) {
        log::Error("compressed picture: the header is cut short");
        return false;
    }
    const uint32_t width = U32(b, 5), height = U32(b, 9);
    const uint32_t unpacked = U32(b, 13), items = U32(b, 17);
    if (width == 0 || height == 0 || width > kMaxSide || height > kMaxSide) {
        log::Error("compressed picture: impossible size %u x %u", width, height);
        return false;
    }
    // One flag bit per item, rounded up: 9 items need 2 flag bytes. The 64-bit sum keeps a huge
    // item count from wrapping.
    const uint64_t flagBytes = (uint64_t{items} + 7) / 8;
    // This also makes sure the 32-bit packed length after the flags can be read.
    if (kHeaderSize + flagBytes + 4 > b.size()) {
        log::Error("compressed picture: %u items need more flag bytes than the file holds", items);
        return false;
    }
    const size_t packedAt = kHeaderSize + flagBytes + 4;
    const uint32_t packedLength = U32(b, kHeaderSize + flagBytes);
    // Compared against the remaining bytes instead of added to the offset, so a large length
    // cannot overflow the sum.
    if (packedLength > b.size() - packedAt) {
        log::Error("compressed picture: packed data runs past the end of the file");
        return false;
    }
    const uint64_t need = uint64_t{width} * height * 3;
    // Each item yields at most 8 bytes, which bounds what a damaged header can make us reserve.
    if (unpacked < need || unpacked > uint64_t{items} * kMaxLength) {
        log::Error("compressed picture: %u unpacked bytes from %u items cannot hold %u x %u",
                   unpacked, items, width, height);
        return false;
    }

    std::vector<uint8_t> out(unpacked);
    const uint8_t* flags = b.data() + kHeaderSize;
    const uint8_t* packed = b.data() + packedAt;
    size_t in = 0, produced = 0;
    for (uint32_t i = 0; i < items; ++i) {
        // Flag bit i lives in byte i / 8 at bit i % 8, lowest first; a clear bit means a literal.
        if ((flags[i >> 3] >> (i & 7) & 1) == 0) {
            if (in >= packedLength || produced >= out.size()) {
                log::Error("compressed picture: literal %u runs past the data", i);
                return false;
            }
            out[produced++] = packed[in++];
            continue;
        }
        if (packedLength - in < 2) {
            log::Error("compressed picture: reference %u runs past the packed data", i);
            return false;
        }
        const unsigned a = static_cast<unsigned>(packed[in] | packed[in + 1] << 8);
        in += 2;
        // Example: a = 26 gives length (26 & 7) + 1 = 3 and distance (26 >> 3) + 1 = 4.
        const size_t length = (a & 7) + 1, distance = (a >> 3) + 1;
        // The distance may not reach before the first output byte, and the copy may not run past
        // the buffer end.
        if (distance > produced || length > out.size() - produced) {
            log::Error("compressed picture: reference %u points outside the output", i);
            return false;
        }
        // Copying byte by byte lets a distance shorter than the length repeat itself: distance 3
        // with length 8 writes the last pixel twice, then its first two bytes.
        for (size_t k = 0; k < length; ++k, ++produced) out[produced] = out[produced - distance];
    }
    if (produced < need) {
        log::Error("compressed picture: %zu bytes unpacked, %llu needed", produced,
                   static_cast<unsigned long long>(need));
        return false;
    }

    // Top-down B, G, R triples become a bottom-up 32-bit picture with alpha 255.
    header_ = BitmapInfoHeader{};
    header_.width = static_cast<int32_t>(width);
    header_.height = static_cast<int32_t>(height);
    header_.bitCount = 32;
    header_.sizeImage = width * height * 4;
    bits_.assign(header_.sizeImage, 0);
    for (uint32_t y = 0; y < height; ++y) {
        const uint8_t* row = out.data() + size_t{y} * width * 3;
        // Row y of the stream lands at row height − 1 − y, so the top row goes last in the
        // bottom-up bitmap.
        uint8_t* dst = bits_.data() + size_t{height - 1 - y} * width * 4;
        for (uint32_t x = 0; x < width; ++x) {
            dst[4 * x] = row[3 * x];
            dst[4 * x + 1] = row[3 * x + 1];
            dst[4 * x + 2] = row[3 * x + 2];
            dst[4 * x + 3] = 0xFF;
        }
    }
    return true;
}

std::vector<uint8_t> EncodeCompressedPicture(const PixelView& pixels, bool invertHeader) {
    std::vector<uint8_t> raw;
    raw.reserve(size_t{3} * pixels.width * pixels.height);
    for (int y = 0; y < pixels.height; ++y) {
        for (int x = 0; x < pixels.width; ++x) {
            uint32_t p = pixels.At(x, y);
            raw.push_back(static_cast<uint8_t>(p));
            raw.push_back(static_cast<uint8_t>(p >> 8));
            raw.push_back(static_cast<uint8_t>(p >> 16));
        }
    }

    // Greedy matching against a few likely places: the last place the next three bytes were
    // seen, the previous pixel and the pixel above.
    std::vector<uint8_t> flags, packed;
    // Maps a hash of three bytes to the last position where they started; UINT32_MAX marks an
    // empty slot.
    std::vector<uint32_t> lastSeen(1u << 16, UINT32_MAX);
    auto hash = [&](size_t at) {
        return (raw[at] * 2654435761u ^ raw[at + 1] * 40503u ^ raw[at + 2]) & 0xFFFF;
    };
    const size_t above = size_t{3} * pixels.width;
    uint32_t items = 0;
    size_t at = 0;
    while (at < raw.size()) {
        size_t bestLength = 0, bestDistance = 0;
        // Distance 3 is the previous pixel and above is the same pixel one row up. The third slot
        // stays 0, and is skipped, unless the hash finds an earlier position.
        size_t candidates[3] = {3, above, 0};
        if (at + 3 <= raw.size()) {
            uint32_t seen = lastSeen[hash(at)];
            if (seen != UINT32_MAX) candidates[2] = at - seen;
        }
        for (size_t distance : candidates) {
            // A reference may not start before the stream or exceed the 13-bit distance, so for a
            // width above 2730 pixels the row above is out of reach.
            if (distance == 0 || distance > at || distance > kMaxDistance) continue;
            size_t length = 0;
            while (length < kMaxLength && at + length < raw.size() &&
                   raw[at + length] == raw[at + length - distance]) {
                ++length;
            }
            if (length > bestLength) bestLength = length, bestDistance = distance;
        }
        if (items % 8 == 0) flags.push_back(0);
        size_t step = 1;
        // A reference costs two bytes, so only matches of three or more beat literals.
        if (bestLength >= 3) {
            flags.back() = static_cast<uint8_t>(flags.back() | 1u << (items % 8));
            unsigned a = static_cast<unsigned>((bestDistance - 1) << 3 | (bestLength - 1));
            packed.push_back(static_cast<uint8_t>(a));
            packed.push_back(static_cast<uint8_t>(a >> 8));
            step = bestLength;
        } else {
            packed.push_back(raw[at]);
        }
        for (size_t k = 0; k < step; ++k, ++at) {
            if (at + 3 <= raw.size()) lastSeen[hash(at)] = static_cast<uint32_t>(at);
        }
        ++items;
    }

    // 'GR', 'P' and two zero bytes fill the five bytes before the width; inverting the first three
    // sets the top bit the decoder checks.
    std::vector<uint8_t> out = {'G', 'R', 'P', 0, 0};
    if (invertHeader) {
        for (int i = 0; i < 3; ++i) out[i] = static_cast<uint8_t>(~out[i]);
    }
    PutLe32(out, static_cast<uint32_t>(pixels.width));
    PutLe32(out, static_cast<uint32_t>(pixels.height));
    PutLe32(out, static_cast<uint32_t>(raw.size()));
    PutLe32(out, items);
    out.insert(out.end(), flags.begin(), flags.end());
    PutLe32(out, static_cast<uint32_t>(packed.size()));
    out.insert(out.end(), packed.begin(), packed.end());
    return out;
}

}  // namespace kovra
