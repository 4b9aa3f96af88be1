#pragma once
// The program's icon, drawn in code so that the engine needs no picture file of its own: a
// white K on a rounded indigo tile.

#include <array>
#include <cstdint>

namespace kovra {

inline constexpr int kProgramIconSide = 64;

/// 0xAARRGGBB pixels, rows top-down.
std::array<uint32_t, kProgramIconSide * kProgramIconSide> DrawProgramIcon();

}  // namespace kovra
