#include "scene/Tween.h"

#include <algorithm>
#include <limits>

#include "gfx/AngleTables.h"

namespace kovra {

namespace {

// m(m + 1) / 2 still fits 32 bits for m = 65,535 (2,147,450,880); one more overflows. The
// product before the halving needs 64 bits even then.
constexpr int kMaxEaseFrames = 65535;

/// Fields restored from a save may hold anything: step arithmetic is done in 64 bits and
/// brought back into range instead of overflowing.
int32_t Saturate(int64_t v) {
    return static_cast<int32_t>(std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

}  // namespace

void Tween::SetLinear(int n, int32_t from, int32_t to) {
    curve = tween_curve::kLinear;
    duration = std::max(n, 1);
    step = n == 0 ? duration : 0;
    start = from;
    end = to;
}

void Tween::SetEaseIn(int n, int32_t from, int32_t to) {
    SetEase(tween_curve::kEaseIn, n, from, to);
}

void Tween::SetEaseOut(int n, int32_t from, int32_t to) {
    SetEase(tween_curve::kEaseOut, n, from, to);
}

void Tween::SetEase(int32_t easeCurve, int n, int32_t from, int32_t to) {
    const int32_t m = std::min(std::max(n, 1), kMaxEaseFrames);
    curve = easeCurve;
    duration = static_cast<int32_t>(int64_t{m} * (m + 1) / 2);
    velocity = easeCurve == tween_curve::kEaseIn ? 0 : m;
    step = n == 0 ? duration : 0;
    start = from;
    end = to;
}

void Tween::SetPeriodic(int32_t periodicCurve, int period, int32_t from, int32_t to) {
    curve = periodicCurve;
    duration = std::max(period, 1);
    velocity = 0;
    step = period <= 0 ? duration : 0;
    start = from;
    end = to;
}

int32_t Tween::Value() const {
    if (curve < 0 || curve > tween_curve::kWave) return 0;
    if (duration <= 0) return end;  // only a damaged save gets here; never divide by it
    // Products in 64 bits: end − start alone needs 33 bits, and the wave's cosine times a
    // duration above 32,767 does not fit 32.
    const int64_t range = static_cast<int64_t>(end) - start;
    if (curve != tween_curve::kWave) {
        return static_cast<int32_t>(start + range * step / duration);
    }
    // A finished wave sits on step = duration, one past the table: the index wraps round.
    const int64_t index = (static_cast<int64_t>(step) * 65536 / duration) & 0xFFFF;
    const int64_t u = static_cast<int64_t>(CosineTable()[index]) * duration / 65536 + duration;
    // u runs 0..2 × duration, so u × range may need 65 bits: the one product done wider.
    __extension__ using Int128 = __int128;
    const auto swing = static_cast<int64_t>(Int128{u} * range / (2 * Int128{duration}));
    return static_cast<int32_t>(end - swing);
}

void Tween::Advance() {
    switch (curve) {
        case tween_curve::kLinear:
            if (step < duration) ++step;
            break;
        case tween_curve::kEaseIn:
            if (step < duration) {
                velocity = Saturate(int64_t{velocity} + 1);
                step = Saturate(int64_t{step} + velocity);
            }
            break;
        case tween_curve::kEaseOut:
            if (step < duration) {
                step = Saturate(int64_t{step} + velocity);
                velocity = Saturate(int64_t{velocity} - 1);
            }
            break;
        case tween_curve::kLoop:
        case tween_curve::kWave:
            // step = duration is never reached by running (it wraps to 0 first), only by
            // Finish or a zero period: that tween was stopped on purpose and stays stopped.
            if (Finished()) break;
            step = int64_t{step} + 1 >= duration ? 0 : step + 1;
            break;
        default:
            break;
    }
}

void Tween::StepBack() {
    switch (curve) {
        case tween_curve::kLinear:
            if (step > 0) --step;
            break;
        case tween_curve::kEaseIn:
            if (step > 0) {
                step = Saturate(int64_t{step} - velocity);
                velocity = Saturate(int64_t{velocity} - 1);
            }
            break;
        case tween_curve::kEaseOut:
            if (step > 0) {
                velocity = Saturate(int64_t{velocity} + 1);
                step = Saturate(int64_t{step} - velocity);
            }
            break;
        case tween_curve::kLoop:
        case tween_curve::kWave:
            if (Finished()) break;  // stopped, as in Advance
            step = step <= 0 ? Saturate(int64_t{duration} - 1) : step - 1;
            break;
        default:
            break;
    }
}

void Tween::Finish() {
    if (curve != tween_curve::kEaseIn && curve != tween_curve::kEaseOut) {
        step = duration;
        return;
    }
    // Run the ease so velocity ends where running would leave it. A damaged state (a velocity
    // that never reaches the duration, a step past it) would loop for ever: an advance that
    // does not move forward ends the run on the duration.
    while (step != duration) {
        const int32_t before = step;
        Advance();
        if (step <= before) step = duration;
    }
}

}  // namespace kovra
