// Animated integers: each curve run from start to finish, stepping back, and the states a
// damaged save or a stopped pulse can leave behind.

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <numbers>
#include <vector>

#include "scene/Tween.h"

namespace kovra {
namespace {

using namespace tween_curve;

/// The values a fresh tween shows before its first advance and after each one, until finished.
std::vector<int32_t> Values(Tween t) {
    std::vector<int32_t> values{t.Value()};
    while (!t.Finished() && values.size() < 100) {
        t.Advance();
        values.push_back(t.Value());
    }
    return values;
}

TEST(Tween, CurvesRunFromStartToEnd) {
    struct Case {
        int32_t curve;
        int frames;
        std::vector<int32_t> values;
    };
    const Case cases[] = {
        // 0 frames: finished at once, reading the end.
        {kLinear, 0, {100}},
        {kEaseIn, 0, {100}},
        {kEaseOut, 0, {100}},
        {kLinear, 1, {0, 100}},
        {kEaseIn, 1, {0, 100}},
        {kEaseOut, 1, {0, 100}},
        {kLinear, 2, {0, 50, 100}},
        {kEaseIn, 2, {0, 33, 100}},   // steps 1, 3 of 3
        {kEaseOut, 2, {0, 66, 100}},  // steps 2, 3 of 3
        {kLinear, 5, {0, 20, 40, 60, 80, 100}},
        {kEaseIn, 5, {0, 6, 20, 40, 66, 100}},    // steps 1, 3, 6, 10, 15 of 15
        {kEaseOut, 5, {0, 33, 60, 80, 93, 100}},  // steps 5, 9, 12, 14, 15 of 15
    };
    for (const Case& c : cases) {
        Tween t;
        if (c.curve == kLinear) t.SetLinear(c.frames, 0, 100);
        if (c.curve == kEaseIn) t.SetEaseIn(c.frames, 0, 100);
        if (c.curve == kEaseOut) t.SetEaseOut(c.frames, 0, 100);
        EXPECT_EQ(Values(t), c.values) << "curve " << c.curve << ", " << c.frames << " frames";
    }
}

TEST(Tween, LongEasesLandExactlyAndStepBackToTheStart) {
    // 40,000 frames: the duration (800,020,000 steps) still fits, and the step lands on it
    // after exactly that many frames. Stepping back retraces every step, velocity included.
    for (int32_t curve : {kLinear, kEaseIn, kEaseOut}) {
        Tween t;
        if (curve == kLinear) t.SetLinear(40000, 0, 100);
        if (curve == kEaseIn) t.SetEaseIn(40000, 0, 100);
        if (curve == kEaseOut) t.SetEaseOut(40000, 0, 100);
        const Tween fresh = t;
        for (int i = 0; i < 20000; ++i) t.Advance();
        EXPECT_EQ(t.Value(), curve == kLinear ? 50 : curve == kEaseIn ? 25 : 74) << curve;
        for (int i = 0; i < 20000; ++i) t.Advance();
        EXPECT_TRUE(t.Finished()) << curve;
        EXPECT_EQ(t.Value(), 100);
        for (int i = 0; i < 40000; ++i) t.StepBack();
        EXPECT_EQ(t.step, 0) << curve;
        EXPECT_EQ(t.velocity, fresh.velocity) << curve;
    }
}

TEST(Tween, EaseFramesAreCappedWhereTheDurationStillFits) {
    // m (m + 1) / 2 overflows 32 bits above m = 65,535.
    Tween in, out;
    in.SetEaseIn(100000, 0, 1000);
    out.SetEaseOut(INT_MAX, 0, 1000);
    EXPECT_EQ(in.duration, 2147450880);
    EXPECT_EQ(out.duration, 2147450880);
    EXPECT_EQ(out.velocity, 65535);
    int frames = 0;
    for (; !out.Finished() && frames < 70000; ++frames) out.Advance();
    EXPECT_EQ(frames, 65535);
    in.Finish();
    EXPECT_TRUE(in.Finished());
    EXPECT_EQ(in.Value(), 1000);
}

TEST(Tween, LoopWrapsRoundItsPeriod) {
    Tween t;
    t.SetPeriodic(kLoop, 5, 0, 100);
    std::vector<int32_t> values;
    for (int i = 0; i < 7; ++i, t.Advance()) values.push_back(t.Value());
    EXPECT_EQ(values, (std::vector<int32_t>{0, 20, 40, 60, 80, 0, 20}));
    t.SetPeriodic(kLoop, 5, 0, 100);
    t.StepBack();
    EXPECT_EQ(t.step, 4);
    // A period of 1 stays on step 0 for ever.
    t.SetPeriodic(kLoop, 1, 0, 100);
    t.Advance();
    EXPECT_EQ(t.step, 0);
    EXPECT_FALSE(t.Finished());
}

TEST(Tween, WaveSwingsFromStartToEndAndBack) {
    Tween t;
    t.SetPeriodic(kWave, 4, 0, 100);
    std::vector<int32_t> values;
    for (int i = 0; i < 5; ++i, t.Advance()) values.push_back(t.Value());
    EXPECT_EQ(values, (std::vector<int32_t>{0, 50, 100, 50, 0}));

    // Beyond step 32,767 the cosine times the step no longer fits 32 bits: a 40,000-frame wave
    // must still follow the cosine all the way round.
    t.SetPeriodic(kWave, 40000, -1000, 1000);
    for (int step = 0; step < 40000; ++step, t.Advance()) {
        const double turn = 2 * std::numbers::pi * step / 40000;
        const double expected = -1000 + 2000 * (1 - std::cos(turn)) / 2;
        ASSERT_NEAR(t.Value(), expected, 2) << "step " << step;
    }
}

TEST(Tween, ExtremeRangesDoNotOverflow) {
    Tween t;
    t.SetLinear(2, INT_MIN, INT_MAX);
    t.Advance();
    EXPECT_EQ(t.Value(), -1);  // half of a range that needs 33 bits
    t.SetPeriodic(kWave, INT_MAX, INT_MIN, INT_MAX);
    EXPECT_EQ(t.Value(), INT_MIN);  // u × range needs 65 bits here
    t.SetPeriodic(kWave, 2, INT_MIN, INT_MAX);
    t.Advance();
    EXPECT_EQ(t.Value(), INT_MAX);
}

TEST(Tween, StoppedPulsesStayStopped) {
    for (int32_t curve : {kLoop, kWave}) {
        // Finished through Finish: the wave reads its table at step = duration, one past the
        // end, and neither direction may restart it.
        Tween t;
        t.SetPeriodic(curve, 4, 10, 90);
        t.Advance();
        t.Finish();
        EXPECT_TRUE(t.Finished());
        const int32_t stopped = t.Value();
        EXPECT_EQ(stopped, curve == kWave ? 10 : 90) << curve;
        t.Advance();
        t.StepBack();
        EXPECT_EQ(t.step, 4) << curve;
        EXPECT_EQ(t.Value(), stopped) << curve;
        // Finished through a period of 0 or less.
        for (int period : {0, -3}) {
            t.SetPeriodic(curve, period, 10, 90);
            EXPECT_TRUE(t.Finished()) << curve << " " << period;
            t.Advance();
            EXPECT_TRUE(t.Finished()) << curve << " " << period;
        }
    }
}

TEST(Tween, DamagedStatesFinishAndReadSafely) {
    struct Case {
        const char* what;
        Tween t;
    };
    const Case cases[] = {
        {"ease-in whose velocity runs backwards", {kEaseIn, 100, 0, -5, 0, 10}},
        {"ease-out whose velocity is spent", {kEaseOut, 100, 0, 0, 0, 10}},
        {"ease-out whose velocity is negative", {kEaseOut, 100, 50, -2, 0, 10}},
        {"ease-in past its duration", {kEaseIn, 10, 20, 3, 0, 10}},
        {"ease-out with a huge velocity", {kEaseOut, 100, 0, INT_MAX, 0, 10}},
    };
    for (const Case& c : cases) {
        Tween t = c.t;
        t.Finish();
        EXPECT_TRUE(t.Finished()) << c.what;
        EXPECT_EQ(t.Value(), 10) << c.what;
    }
    // Curves that are off or unknown read 0; Finish still ends them.
    for (int32_t curve : {kOff, -7, 5, 99}) {
        Tween t{curve, 10, 3, 0, 50, 60};
        EXPECT_EQ(t.Value(), 0) << curve;
        t.Advance();
        EXPECT_EQ(t.step, 3) << curve;
        t.Finish();
        EXPECT_TRUE(t.Finished()) << curve;
    }
    // A duration of 0 is never divided by.
    for (int32_t curve : {kLinear, kWave}) {
        Tween t{curve, 0, 0, 0, 5, 9};
        EXPECT_EQ(t.Value(), 9) << curve;
    }
}

}  // namespace
}  // namespace kovra
