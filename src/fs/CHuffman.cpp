#include "fs/CHuffman.h"

#include <bit>
#include <cstring>

namespace kovra {

// Most-significant-first bit reader over a byte block. The next bit is the top bit of
// `bits_`; `count_` bits of it are valid. Past the end of the source every byte reads as
// 0xFF.
class HuffmanBits {
public:
    HuffmanBits(const uint8_t* source, size_t length) : source_(source), length_(length) {}

    // Tops the buffer up to at least 56 valid bits.
    void Refill() {
        if (position_ <= length_ && length_ - position_ >= 8) {
            // Whole-word load: the bits below `count_` that it also sets are the bits the
            // next refill would load anyway, so they do no harm.
            uint64_t word = 0;
            std::memcpy(&word, source_ + position_, sizeof word);
            if constexpr (std::endian::native == std::endian::little)
                word = __builtin_bswap64(word);
            bits_ |= word >> count_;
            position_ += (63 - count_) >> 3;
            count_ |= 56;
            return;
        }
        while (count_ <= 56) {
            uint64_t byte = position_ < length_ ? source_[position_] : 0xFF;
            bits_ |= byte << (56 - count_);
            ++position_;
            count_ += 8;
        }
    }

    int Count() const { return count_; }
    uint32_t Peek(int n) const { return static_cast<uint32_t>(bits_ >> (64 - n)); }
    void Consume(int n) {
        bits_ <<= n;
        count_ -= n;
    }
    uint32_t Take(int n) {
        if (count_ < n) Refill();
        uint32_t value = Peek(n);
        Consume(n);
        return value;
    }

    bool RanPastSource() const { return position_ * 8 - static_cast<size_t>(count_) > length_ * 8; }

private:
    const uint8_t* source_;
    size_t length_;
    size_t position_ = 0;
    uint64_t bits_ = 0;
    int count_ = 0;
};

bool CHuffman::ReadNode(HuffmanBits& bits, uint16_t& node) {
    if (bits.Take(1) == 0) {
        node = static_cast<uint16_t>(bits.Take(8));
        return true;
    }
    // A tree read from damaged data (or from the one-bits past the end of the source) keeps
    // asking for internal nodes; the node limit ends it.
    if (nextNode_ >= 256 + kMaxInternalNodes) return false;
    uint16_t k = nextNode_++;
    uint16_t leftChild = 0;
    uint16_t rightChild = 0;
    if (!ReadNode(bits, leftChild) || !ReadNode(bits, rightChild)) return false;
    left_[k] = leftChild;
    right_[k] = rightChild;
    node = k;
    return true;
}

void CHuffman::FillTable(uint16_t node, uint32_t code, int depth) {
    if (node < 256 || depth == kTableBits) {
        uint32_t first = code << (kTableBits - depth);
        uint32_t count = uint32_t{1} << (kTableBits - depth);
        auto entry = static_cast<uint16_t>(node | (depth << 12));
        for (uint32_t i = 0; i < count; ++i) table_[first + i] = entry;
        return;
    }
    FillTable(left_[node], code << 1, depth + 1);
    FillTable(right_[node], (code << 1) | 1, depth + 1);
}

void CHuffman::FillPairTable() {
    constexpr uint32_t kMask = (uint32_t{1} << kTableBits) - 1;
    for (uint32_t index = 0; index <= kMask; ++index) {
        uint16_t first = table_[index];
        uint32_t firstLength = first >> 12;
        uint32_t entry = (first & 0x1FFu) | (firstLength << 24);
        if ((first & 0x1FF) < 256) {
            // The bits after the first code decide the second one only when it ends within
            // the look-up window.
            uint16_t second = table_[(index << firstLength) & kMask];
            uint32_t secondLength = second >> 12;
            if ((second & 0x1FF) < 256 && firstLength + secondLength <= kTableBits) {
                entry = (first & 0xFFu) | (uint32_t{second & 0xFFu} << 9) |
                        (uint32_t{1} << kPairShift) | ((firstLength + secondLength) << 24);
            }
        }
        pairs_[index] = entry;
    }
}

uint8_t CHuffman::Walk(HuffmanBits& bits, uint32_t node) const {
    while (node > 255) node = bits.Take(1) != 0 ? right_[node] : left_[node];
    return static_cast<uint8_t>(node);
}

int64_t CHuffman::Decode(uint8_t* destination, size_t size, const uint8_t* source, size_t length) {
    left_.fill(0);
    right_.fill(0);
    nextNode_ = 256;
    ranPastSource_ = false;

    HuffmanBits bits(source, length);
    uint16_t root = 0;
    if (!ReadNode(bits, root)) {
        ranPastSource_ = bits.RanPastSource();
        return -1;
    }
    if (root < 256) {
        // A lone leaf: every byte is that value and no further bits are read.
        if (size > 0) std::memset(destination, root, size);
        ranPastSource_ = bits.RanPastSource();
        return static_cast<int64_t>(size);
    }
    FillTable(root, 0, 0);
    FillPairTable();

    uint8_t* out = destination;
    uint8_t* const end = destination + size;
    // While two bytes fit, one look-up may give two short codes at once. A refill leaves
    // at least 56 bits, enough for five look-ups of up to 11 bits.
    while (end - out >= 2) {
        bits.Refill();
        for (int i = 0; i < 5 && end - out >= 2; ++i) {
            uint32_t entry = pairs_[bits.Peek(kTableBits)];
            bits.Consume(static_cast<int>(entry >> 24));
            uint32_t node = entry & 0x1FF;
            if (node > 255) {
                // Codes longer than the table continue one bit at a time, refilling as
                // they go, so the look-up budget starts again afterwards.
                *out++ = Walk(bits, node);
                break;
            }
            out[0] = static_cast<uint8_t>(node);
            out[1] = static_cast<uint8_t>(entry >> 9);
            out += 1 + ((entry >> kPairShift) & 1);
        }
    }
    while (out < end) {
        bits.Refill();
        uint16_t entry = table_[bits.Peek(kTableBits)];
        bits.Consume(entry >> 12);
        *out++ = Walk(bits, entry & 0x1FF);
    }
    ranPastSource_ = bits.RanPastSource();
    return static_cast<int64_t>(size);
}

}  // namespace kovra
