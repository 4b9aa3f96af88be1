#pragma once
// The steps of a directional blur, by blur type: 0 the four diagonals, 1 all eight neighbours
// and the centre, 2 the four orthogonal neighbours, 3 left and right, 4 up and down. Other
// types have no row and draw no blur.

#include <cstdint>
#include <span>

namespace kovra {

struct BlurStep {
    int32_t dx;
    int32_t dy;
};

/// The row of `blurType`; empty outside 0..4.
std::span<const BlurStep> DirectionTable(int32_t blurType);

}  // namespace kovra
