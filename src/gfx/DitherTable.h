#pragma once
// The 4 × 4 ordered-dither pattern of the dissolve modes: 16 levels of 16 cells, the cell of a
// pixel being (x & 3) × 4 + (y & 3). Level L switches on the first L cells of a fixed order.

#include <array>
#include <cstdint>

namespace kovra {

class DitherTable {
public:
    static constexpr int kLevels = 16;
    static constexpr int kCells = 16;

    /// True where level `level` (0..15) draws the pixel at (x, y).
    static bool IsOn(int level, int x, int y) { return Cells()[level * kCells + Cell(x, y)] != 0; }
    static int Cell(int x, int y) { return (x & 3) * 4 + (y & 3); }
    static const std::array<uint8_t, kLevels * kCells>& Cells();
};

}  // namespace kovra
