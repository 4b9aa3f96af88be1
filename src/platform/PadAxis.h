#pragma once
// Pad stick values as the engine reads them.

#include <cstdint>

namespace kovra::platform {

inline constexpr int kPadAxisRange = 1000;
inline constexpr int kPadDeadZone = 250;  // a quarter of the range

/// A raw stick axis (-32768..32767) scaled to -1000..1000; inside the dead zone it reads 0,
/// and beyond it the rest of the travel spans the whole range again.
constexpr int ScalePadAxis(int16_t raw) {
    int scaled = raw * kPadAxisRange / 32767;
    if (scaled > kPadAxisRange) scaled = kPadAxisRange;
    if (scaled < -kPadAxisRange) scaled = -kPadAxisRange;
    int magnitude = scaled < 0 ? -scaled : scaled;
    if (magnitude < kPadDeadZone) return 0;
    int outside = (magnitude - kPadDeadZone) * kPadAxisRange / (kPadAxisRange - kPadDeadZone);
    return scaled < 0 ? -outside : outside;
}

}  // namespace kovra::platform
