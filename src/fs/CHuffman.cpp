#include "fs/CHuffman.h"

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
            for (int i = 0; i < 8; ++i) word = (word << 8) | source_[position_ + i];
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

    bool RanPastSource() const {
        return position_ * 8 - static_cast<size_t>(count_) > length_ * 8;
    }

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

int64_t CHuffman::Decode(uint8_t* destination, size_t size, const uint8_t* source,
                         size_t length) {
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

    uint8_t* out = destination;
    uint8_t* const end = destination + size;
    while (out < end) {
        bits.Refill();
        while (bits.Count() >= kTableBits && out < end) {
            uint16_t entry = table_[bits.Peek(kTableBits)];
            bits.Consume(entry >> 12);
            uint16_t node = entry & 0x1FF;
            // Codes longer than the table continue one bit at a time.
            while (node > 255) node = bits.Take(1) != 0 ? right_[node] : left_[node];
            *out++ = static_cast<uint8_t>(node);
        }
    }
    ranPastSource_ = bits.RanPastSource();
    return static_cast<int64_t>(size);
}

}  // namespace kovra
