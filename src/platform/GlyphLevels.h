#pragma once
// Coverage (0..255) to the 65 grey levels of glyph images: v → (v × 64 + 127) ÷ 255, the
// nearest level. Every glyph of every message passes through here, so the rows are converted
// 16 pixels at a time where the processor allows.

#include <cstdint>

namespace kovra::platform {

/// Converts `count` coverage values.
void CoverageToLevels(const uint8_t* coverage, int count, uint8_t* levels);

/// Converts a row drawn one pixel wider (synthetic bold): writes count + 1 levels, level x
/// from min(255, coverage[x] + coverage[x − 1]), coverage outside the row counting 0.
void WidenedCoverageToLevels(const uint8_t* coverage, int count, uint8_t* levels);

}  // namespace kovra::platform
