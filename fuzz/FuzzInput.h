#pragma once
// The bytes of a fuzz input read as numbers, four bytes a number and 0 once they run out.

#include <cstdint>
#include <cstring>

struct FuzzInput {
    const uint8_t* data;
    size_t size;

    /// Mostly a number below `small` in size, sometimes any 32-bit number, so that both the
    /// usual and the extreme values come up.
    int32_t Next(int32_t small) {
        int32_t v = 0;
        if (size >= 4) {
            std::memcpy(&v, data, 4);
            data += 4;
            size -= 4;
        } else {
            size = 0;
        }
        return (v & 0x100) ? v : v % small;
    }
};
