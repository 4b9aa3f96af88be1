#include "gfx/DitherTable.h"

namespace kovra {

namespace {

// Cells in the order the levels switch them on; cell 8 is never on.
constexpr std::array<uint8_t, 15> kOrder = {11, 1, 9, 3, 12, 6, 14, 4, 13, 7, 5, 15, 10, 0, 2};

constexpr std::array<uint8_t, DitherTable::kLevels * DitherTable::kCells> Build() {
    std::array<uint8_t, DitherTable::kLevels * DitherTable::kCells> cells{};
    for (int level = 0; level < DitherTable::kLevels; ++level) {
        for (int i = 0; i < level; ++i) cells[level * DitherTable::kCells + kOrder[i]] = 1;
    }
    return cells;
}

constexpr auto kCellTable = Build();

}  // namespace

const std::array<uint8_t, DitherTable::kLevels * DitherTable::kCells>& DitherTable::Cells() {
    return kCellTable;
}

}  // namespace kovra
