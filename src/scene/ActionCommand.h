#pragma once
// One step of an action object's script: a command type and nine integer parameters, queued
// until the channel the command needs is free. The meaning of p1..p9 depends on the type;
// CActionObject.h lists them.

#include <array>
#include <cstdint>
#include <initializer_list>

namespace kovra {

namespace action {
constexpr int32_t kMove = 0;
constexpr int32_t kDrift = 1;
constexpr int32_t kPolar = 2;
constexpr int32_t kScale = 3;
constexpr int32_t kScalePulse = 4;
constexpr int32_t kRotate = 5;
constexpr int32_t kSpin = 6;
constexpr int32_t kSwing = 7;
constexpr int32_t kRotateXY = 8;
constexpr int32_t kSpinXY = 9;
constexpr int32_t kSwingXY = 10;
constexpr int32_t kQuake = 11;
constexpr int32_t kWaveA = 12;
constexpr int32_t kWaveB = 13;
constexpr int32_t kWaveJitter = 14;
constexpr int32_t kBlur = 15;
constexpr int32_t kTrail = 16;
constexpr int32_t kFade = 17;
constexpr int32_t kAlphaPulse = 18;
constexpr int32_t kWaitIdle = 19;
/// 20 + channel number − 1: wait until that channel (1 position … 15 fade) is finished.
constexpr int32_t kWaitChannel = 20;
constexpr int32_t kReleaseWhenIdle = 35;

/// The curve selectors of the commands' p2: anything else runs linearly.
constexpr int32_t kCurveEaseIn = 0x10000;
constexpr int32_t kCurveEaseOut = 0x20000;
}  // namespace action

struct ActionCommand {
    int32_t type = 0;
    std::array<int32_t, 9> p{};  // p[0] is the command's p1

    bool operator==(const ActionCommand&) const = default;
};

/// A command of `type` with p1, p2, ... from the list (at most nine; the rest 0).
inline ActionCommand MakeCommand(int32_t type, std::initializer_list<int32_t> parameters) {
    ActionCommand command{type, {}};
    size_t i = 0;
    for (int32_t p : parameters) {
        if (i == command.p.size()) break;
        command.p[i++] = p;
    }
    return command;
}

}  // namespace kovra
