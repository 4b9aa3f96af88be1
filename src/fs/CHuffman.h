#pragma once
// Static Huffman decoder. The code tree travels in front of the data, written depth first:
// a 1 bit is an internal node followed by its left and right subtrees, a 0 bit is a leaf
// followed by its 8-bit byte value. Bits are read most significant first. Once the source is
// used up every further bit reads as 1, so a short stream still fills its destination; the
// decoder tells afterwards whether that happened. Archive indexes and entries of method 2
// use this code.

#include <array>
#include <cstddef>
#include <cstdint>

namespace kovra {

class HuffmanBits;

class CHuffman {
public:
    /// At most 255 internal nodes (numbers 256..510): enough for any code over 256 bytes.
    static constexpr int kMaxInternalNodes = 255;

    /// Decodes exactly `size` bytes into `destination`. Returns the bytes written, or -1
    /// when the tree is damaged (more internal nodes than any code over bytes needs).
    int64_t Decode(uint8_t* destination, size_t size, const uint8_t* source, size_t length);

    /// True when the last Decode needed bits past the end of its source (and read them as
    /// one-bits): the stream was cut short or damaged.
    bool RanPastSource() const { return ranPastSource_; }

private:
    // Codes up to kTableBits long are resolved by one table look-up; longer ones continue
    // from the internal node the table names, one bit at a time.
    static constexpr int kTableBits = 11;
    static constexpr uint16_t kNoNode = 0xFFFF;

    bool ReadNode(HuffmanBits& bits, uint16_t& node);
    void FillTable(uint16_t node, uint32_t code, int depth);
    void FillPairTable();
    uint8_t Walk(HuffmanBits& bits, uint32_t node) const;

    std::array<uint16_t, 511> left_{};
    std::array<uint16_t, 511> right_{};
    // Per table entry: bits 0-8 the node reached (a byte value when below 256), bits 12-15
    // the number of bits its code used.
    std::array<uint16_t, size_t{1} << kTableBits> table_{};
    uint16_t nextNode_ = 256;
    // The same look-up extended to a second code where both fit in kTableBits: bits 0-8 the
    // first node, bits 9-16 the second byte, bit kPairShift set when there is one, bits
    // 24-27 the bits both codes used.
    static constexpr int kPairShift = 20;
    std::array<uint32_t, size_t{1} << kTableBits> pairs_{};
    bool ranPastSource_ = false;
};

}  // namespace kovra
