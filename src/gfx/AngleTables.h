#pragma once
// Sine and cosine of the engine's angle unit (65536 per turn), scaled by 65536 and truncated
// toward zero. Filled once on first use; shared by every subsystem that turns or waves.

#include <cstdint>

namespace kovra {

/// 65536 entries each; index with the angle & 0xFFFF.
const int32_t* SineTable();
const int32_t* CosineTable();

}  // namespace kovra
