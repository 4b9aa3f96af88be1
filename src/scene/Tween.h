#pragma once
// An animated integer: a value that moves from `start` to `end` over `duration` steps along a
// curve, one step per Advance. Objects drive their fades and motions with it, the game
// controller its screen parameters, the UI its openings and pulses. The six fields are 32-bit
// and kept in this order because saves store them as they stand.
//
// Linear runs evenly; EaseIn speeds up and EaseOut slows down (their duration is the
// triangular number of the frame count, the velocity growing or shrinking by one each step,
// so they land on the duration after exactly that many frames); Loop and Wave run for ever,
// wrapping round their period (Loop a saw from start towards end, Wave a cosine swing that
// starts at start and reaches end half-way).

#include <cstdint>

namespace kovra {

namespace tween_curve {
constexpr int32_t kOff = -1;  // any negative curve: the value reads 0
constexpr int32_t kLinear = 0;
constexpr int32_t kEaseIn = 1;
constexpr int32_t kEaseOut = 2;
constexpr int32_t kLoop = 3;
constexpr int32_t kWave = 4;
}  // namespace tween_curve

struct Tween {
    int32_t curve = tween_curve::kLinear;
    int32_t duration = 1;  // steps; at least 1
    int32_t step = 1;      // 0..duration; a new tween is finished, reading 0
    int32_t velocity = 0;  // step increment of the ease curves
    int32_t start = 0;     // value at step 0
    int32_t end = 0;       // value at step = duration

    // The setters take a frame count n; m = max(n, 1) frames are run, and n = 0 finishes the
    // tween at once (it reads `end`).
    void SetLinear(int n, int32_t from, int32_t to);
    void SetEaseIn(int n, int32_t from, int32_t to);
    void SetEaseOut(int n, int32_t from, int32_t to);
    /// Loop or Wave with a period of `period` frames, starting at step 0. A period of 0 or
    /// less stops the tween: it is finished and stays where it is.
    void SetPeriodic(int32_t periodicCurve, int period, int32_t from, int32_t to);

    int32_t Value() const;
    /// One frame forward (Loop and Wave wrap round; a finished Loop or Wave stays stopped).
    void Advance();
    /// One frame back, the exact reverse of Advance.
    void StepBack();
    /// Jumps to the end of the run.
    void Finish();
    bool Finished() const { return step == duration; }

private:
    void SetEase(int32_t easeCurve, int n, int32_t from, int32_t to);
    bool IsPeriodic() const { return curve == tween_curve::kLoop || curve == tween_curve::kWave; }
};

static_assert(sizeof(Tween) == 24, "saves store the tween's six fields as they stand");

}  // namespace kovra
