#pragma once
// The units scripts pass to engine calls, turned into the engine's own. All on signed
// 32-bit values with divisions truncating toward zero.

#include <cstdint>

namespace kovra::units {

/// A script time: hundredths of a second in the low 16 bits, the tween curve in the high
/// 16. One is one frame; otherwise 60 frames a second.
constexpr int32_t TimeToFrames(int32_t time) {
    if (time == 1) return 1;
    return static_cast<int32_t>((static_cast<uint32_t>(time) & 0xFFFFu) * 3 / 5);
}
constexpr int32_t TimeCurve(int32_t time) { return static_cast<int32_t>(static_cast<uint32_t>(time) >> 16); }
/// The curve of a script time as the action commands and screen effects select it: the high
/// word kept in place (0x10000 easing in, 0x20000 easing out).
constexpr int32_t TimeCurveSelector(int32_t time) {
    return static_cast<int32_t>(static_cast<uint32_t>(time) & 0xFFFF0000u);
}

/// 100 % is 256.
constexpr int32_t PercentToFixed(int32_t percent) {
    return static_cast<int32_t>(static_cast<int64_t>(percent) * 256 / 100);
}
/// 65,536 angle units a turn.
constexpr int32_t DegreesToAngle(int32_t degrees) {
    return static_cast<int32_t>(static_cast<int64_t>(degrees) * 65536 / 360);
}
constexpr int32_t CentidegreesToAngle(int32_t centidegrees) {
    return static_cast<int32_t>(static_cast<int64_t>(centidegrees) * 65536 / 36000);
}

/// The drawing flag chosen by index 0..6; other indexes choose none.
constexpr int32_t DrawingFlagFromIndex(int32_t index) {
    constexpr int32_t kFlags[] = {0, 16, 32, 128, 256, 512, 0x100000};
    return index >= 0 && index < 7 ? kFlags[index] : 0;
}

}  // namespace kovra::units
