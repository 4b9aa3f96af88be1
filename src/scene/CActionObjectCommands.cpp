// The action commands of CActionObject: when each may start, and what it does.

#include <algorithm>
#include <cstdlib>
#include <iterator>

#include "scene/CActionObject.h"

namespace kovra {

namespace {

using enum ActionChannel;

constexpr int kNoChannel = -1;

/// Starts `tween` from where it stands towards `to` along the command's curve selector.
void StartTween(Tween& tween, int32_t frames, int32_t curve, int32_t to) {
    const int32_t from = tween.Value();
    if (curve == action::kCurveEaseIn) {
        tween.SetEaseIn(frames, from, to);
    } else if (curve == action::kCurveEaseOut) {
        tween.SetEaseOut(frames, from, to);
    } else {
        tween.SetLinear(frames, from, to);
    }
}

/// Whether a wave that runs from `start` towards `end` has come as far as `target`.
bool Reached(const Tween& wave, int32_t value, int32_t target) {
    return wave.start <= wave.end ? value >= target : value <= target;
}

/// The first step in 0..last at which the wave has reached `target`, or last + 1.
int32_t FirstReaching(Tween probe, int32_t last, int32_t target) {
    int32_t low = 0, high = last + 1;
    while (low < high) {
        const int32_t middle = low + (high - low) / 2;
        probe.step = middle;
        if (Reached(probe, probe.Value(), target)) {
            high = middle;
        } else {
            low = middle + 1;
        }
    }
    return low;
}

/// The first step of a running wave whose value is closest to `angle`. The wave runs
/// monotonically from start to end over its first half and mirrors it back over the second,
/// so the first closest step lies in the first half and two binary searches find it, however
/// long the period.
int32_t ClosestStep(const Tween& wave, int32_t angle) {
    const int32_t last = wave.duration / 2;
    Tween probe = wave;
    const auto valueAt = [&probe](int32_t step) {
        probe.step = step;
        return int64_t{probe.Value()};
    };
    const int32_t after = FirstReaching(wave, last, angle);
    int32_t best = std::min(after, last);
    if (after > 0 && (after > last ||
                      std::abs(valueAt(after - 1) - angle) <= std::abs(valueAt(after) - angle))) {
        best = after - 1;
    }
    // Steps with the same value as the best one may come before it.
    return FirstReaching(wave, best, static_cast<int32_t>(valueAt(best)));
}

}  // namespace

int CActionObject::WaitChannel(int32_t type) {
    // The channel each command type waits for, or kNoChannel for those that start at once.
    static constexpr int8_t kChannels[] = {
        0,           // Move
        1,           // Drift
        2,           // Polar
        3,           // Scale
        kNoChannel,  // ScalePulse
        4,           // Rotate
        5,           // Spin
        kNoChannel,  // Swing
        6,           // RotateXY
        7,           // SpinXY
        kNoChannel,  // SwingXY
        8,           // Quake
        9,           // WaveA
        10,          // WaveB
        11,          // WaveJitter
        12,          // Blur
        13,          // Trail
        14,          // Fade
        kNoChannel,  // AlphaPulse
        kNoChannel,  // WaitIdle
    };
    if (type >= 0 && type < static_cast<int32_t>(std::size(kChannels))) return kChannels[type];
    if (type >= action::kWaitChannel && type < action::kWaitChannel + kWaitableChannelCount) {
        return type - action::kWaitChannel;
    }
    return kNoChannel;
}

bool CActionObject::CanStart(const ActionCommand& command) const {
    if (command.type == action::kWaitIdle || command.type == action::kReleaseWhenIdle) {
        return !IsBusy();
    }
    const int channel = WaitChannel(command.type);
    return channel == kNoChannel || ChannelFinished(static_cast<ActionChannel>(channel));
}

void CActionObject::Enqueue(const ActionCommand& command) {
    if (QueueEmpty() && CanStart(command)) {
        Execute(command);
    } else {
        queue_.push_back(command);
    }
}

void CActionObject::ApplyQueueNow() {
    while (!QueueEmpty()) {
        const ActionCommand command = TakeQueued();
        const int channel = WaitChannel(command.type);
        // Waits are skipped without touching their channel.
        if (channel != kNoChannel && command.type < action::kWaitIdle) {
            for (Tween& tween : channels_[static_cast<size_t>(channel)]) tween.Finish();
        }
        Execute(command);
    }
}

void CActionObject::Execute(const ActionCommand& command) {
    const auto& p = command.p;
    const auto finish = [this](ActionChannel channel) {
        for (Tween& tween : channels_[static_cast<size_t>(channel)]) tween.Finish();
    };
    const auto reset = [this](ActionChannel channel) {
        for (Tween& tween : channels_[static_cast<size_t>(channel)]) Hold(tween, 0);
    };
    switch (command.type) {
        case action::kMove:
            StartTween(At(Position, 0), p[0], p[1],
                       static_cast<int32_t>(static_cast<uint32_t>(p[2]) * 256u));
            // The vertical target keeps 24 bits and the product wraps in 32: y = −10 lands
            // 10 pixels up, not 16 million pixels down.
            StartTween(At(Position, 1), p[0], p[1],
                       static_cast<int32_t>((static_cast<uint32_t>(p[3]) & 0xFFFFFFu) * 256u));
            reset(Drift);
            reset(Polar);
            break;
        case action::kDrift:
            finish(Position);
            StartTween(At(Drift, 0), p[0], p[1], p[2]);
            StartTween(At(Drift, 1), p[0], p[1], p[3]);
            break;
        case action::kPolar:
            finish(Position);
            StartTween(At(Polar, 0), p[0], p[1], p[2]);
            StartTween(At(Polar, 1), p[0], p[1], p[3]);
            break;
        case action::kScale:
            StartTween(At(Scale, 0), p[0], p[1], p[2]);
            StartTween(At(Scale, 1), p[0], p[1], p[3]);
            break;
        case action::kScalePulse:
            At(ScalePulse, 0).SetPeriodic(tween_curve::kWave, p[0], p[2], p[3]);
            At(ScalePulse, 1).SetPeriodic(tween_curve::kWave, p[0], p[4], p[5]);
            break;
        case action::kRotate:
            reset(SpinZ);
            reset(SwingZ);
            StartTween(At(RotateZ, 0), p[0], p[1], p[2]);
            break;
        case action::kSpin:
            finish(RotateZ);
            finish(SwingZ);
            StartTween(At(SpinZ, 0), p[0], p[1], p[2]);
            break;
        case action::kSwing:
            StartSwing(SwingZ, 0, RotateZ, p[0], p[2], p[3]);
            break;
        case action::kRotateXY:
            reset(SpinXY);
            reset(SwingXY);
            StartTween(At(RotateXY, 0), p[0], p[1], p[2]);
            StartTween(At(RotateXY, 1), p[0], p[1], p[3]);
            break;
        case action::kSpinXY:
            finish(RotateXY);
            finish(SwingXY);
            StartTween(At(SpinXY, 0), p[0], p[1], p[2]);
            StartTween(At(SpinXY, 1), p[0], p[1], p[3]);
            break;
        case action::kSwingXY:
            StartSwing(SwingXY, 0, RotateXY, p[0], p[2], p[4]);
            StartSwing(SwingXY, 1, RotateXY, p[0], p[3], p[5]);
            break;
        case action::kQuake:
            if (p[0] > 0) {
                At(Quake, 0).SetLinear(p[0], p[3], 0);
            } else {
                Hold(At(Quake, 0), p[3]);
            }
            // The screen's quake keeps what it shakes above the low byte; an object shakes
            // itself.
            quakeMotion_.Start(static_cast<uint32_t>(p[2]) & 0xFFu, p[4]);
            break;
        case action::kWaveA:
        case action::kWaveB: {
            const bool a = command.type == action::kWaveA;
            const ActionChannel wave = a ? WaveA : WaveB;
            waveOrientation_ = p[2];
            (a ? frequencyA_ : frequencyB_) = p[4];
            (a ? phaseA_ : phaseB_) = 0;
            StartTween(At(wave, 0), p[0], p[1], p[3]);
            StartTween(At(wave, 1), p[0], p[1], p[5]);
            break;
        }
        case action::kWaveJitter:
            waveOrientation_ = p[2];
            StartTween(At(WaveJitter, 0), p[0], p[1], p[3]);
            StartTween(At(WaveJitter, 1), p[0], p[1], p[4]);
            break;
        case action::kBlur:
            blurType_ = p[2];
            StartTween(At(Blur, 0), p[0], p[1], p[3]);
            StartTween(At(Blur, 1), p[0], p[1], p[4]);
            StartTween(At(Blur, 2), p[0], p[1], std::max(p[5], 1));
            break;
        case action::kTrail:
            trailInterval_ = p[2];
            trailCountdown_ = p[2];
            trailPriorityOffset_ = p[3];
            trailFadeCommand_ = p[4];
            trailDrawFlags_ = p[5];
            for (int i = 0; i < 3; ++i) StartTween(At(Trail, i), p[0], p[1], p[6 + i]);
            break;
        case action::kFade:
            drawFlags_ = p[2];
            StartTween(At(Fade, 0), p[0], p[1], p[3]);
            break;
        case action::kAlphaPulse:
            At(AlphaPulse, 0).SetPeriodic(tween_curve::kWave, p[0], p[2], p[3]);
            break;
        case action::kReleaseWhenIdle:
            Release();
            break;
        default:
            break;  // the waits, and types no command has
    }
}

void CActionObject::StartSwing(ActionChannel swing, int index, ActionChannel angle, int32_t period,
                               int32_t from, int32_t to) {
    Tween& wave = At(swing, index);
    if (period <= 0) {
        wave.SetPeriodic(tween_curve::kWave, 0, from, to);
        Hold(At(angle, index), static_cast<int32_t>((int64_t{from} + to) / 2));
        return;
    }
    // The swing takes up from the angle the object stands at, not from its own start.
    wave.SetPeriodic(tween_curve::kWave, period, from, to);
    wave.step = ClosestStep(wave, Value(angle, index));
}

}  // namespace kovra
