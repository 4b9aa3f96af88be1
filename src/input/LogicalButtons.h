#pragma once
// The logical button word: keyboard and pad folded into eight directions and up to
// twenty-four buttons. A diagonal always brings its two neighbours, so readers look only at
// up, right, down and left.

#include <cstdint>

namespace kovra::button {

inline constexpr uint32_t kUp = 0x1;
inline constexpr uint32_t kUpRight = 0x2;
inline constexpr uint32_t kRight = 0x4;
inline constexpr uint32_t kDownRight = 0x8;
inline constexpr uint32_t kDown = 0x10;
inline constexpr uint32_t kDownLeft = 0x20;
inline constexpr uint32_t kLeft = 0x40;
inline constexpr uint32_t kUpLeft = 0x80;
inline constexpr uint32_t kA = 0x100;  // decision, like the first mouse button
inline constexpr uint32_t kB = 0x200;  // cancel, like the second mouse button
inline constexpr uint32_t kC = 0x400;

inline constexpr int kBitCount = 32;
inline constexpr int kDirectionBits = 8;

/// Adds the neighbours of every diagonal that is set.
constexpr uint32_t WithDiagonalNeighbours(uint32_t word) {
    if (word & kUpRight) word |= kUp | kRight;
    if (word & kDownRight) word |= kRight | kDown;
    if (word & kDownLeft) word |= kDown | kLeft;
    if (word & kUpLeft) word |= kLeft | kUp;
    return word;
}

}  // namespace kovra::button

namespace kovra::mousestate {

// A mouse button's state byte for one frame.
inline constexpr uint8_t kPressed = 0x1;
inline constexpr uint8_t kReleased = 0x2;
inline constexpr uint8_t kHeld = 0x4;
inline constexpr uint8_t kDoubleClick = 0x10;

}  // namespace kovra::mousestate
