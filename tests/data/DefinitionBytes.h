/*
 * Builds byte images of definition files in memory for tests and opens them in a CFile. Bytes is a
 * chain of appends onto one vector: U32 writes the low byte first, Text writes the characters and
 * then a zero unless told not to, and Types writes a count followed by each code. OpenBytes hands
 * the finished vector to OpenOwnedMemory.
 */
#pragma once
// Small helpers for hand-made definition files: little-endian words and zero-ended texts.

#include <cstdint>
#include <string>
#include <vector>

#include "fs/CFile.h"

namespace kovra::test {

struct Bytes {
    std::vector<uint8_t> data;

    Bytes& U32(uint32_t v) {
        // Shifts by 0, 8, 16 and 24 bits, so 0x05040302 becomes the bytes 02 03 04 05.
        for (int i = 0; i < 4; ++i) data.push_back(static_cast<uint8_t>(v >> (8 * i)));
        return *this;
    }
    Bytes& Text(const std::string& text, bool terminated = true) {
        data.insert(data.end(), text.begin(), text.end());
        if (terminated) data.push_back(0);
        return *this;
    }
    // Writes the header that both readers expect: the number of codes, then each code as a 32-bit
    // word.
    Bytes& Types(std::initializer_list<uint32_t> codes) {
        U32(static_cast<uint32_t>(codes.size()));
        for (uint32_t code : codes) U32(code);
        return *this;
    }
};

inline void OpenBytes(CFile& file, const Bytes& bytes) {
    file.OpenOwnedMemory(bytes.data);
}

}  // namespace kovra::test
