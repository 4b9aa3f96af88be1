#include "app/FramePacer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/Clock.h"

namespace kovra {
namespace {

// A host on a manual clock that records what each frame did, as "U" update, "D" draw,
// "P" present and "S<n>" for a sleep of n ms. Drawing can be made to take time.
class FakeHost final : public IFrameHost {
public:
    explicit FakeHost(uint32_t start = 0) : clock(start) {}

    uint32_t NowMs() override { return clock.NowMs(); }
    void SleepMs(uint32_t ms) override {
        steps += "S" + std::to_string(ms);
        clock.SleepMs(ms - std::min(ms, sleepShortfall));
    }
    void SampleInput() override { ++samples; }
    bool IsMoviePlaying() override { return movie; }
    bool IsPaused() override { return paused; }
    bool IsFastForwardHeld() override { return fastForward; }
    bool IsRefreshSynced() override { return refreshSync; }
    void WaitForPresentation() override {
        steps += "W";
        clock.Advance(waitCost);
    }
    void Update() override {
        steps += "U";
        updateTimes.push_back(clock.NowMs());
    }
    void Draw() override {
        steps += "D";
        clock.Advance(drawCost);
    }
    void Present() override { steps += "P"; }

    std::string TakeSteps() { return std::exchange(steps, {}); }

    platform::ManualClock clock;
    std::string steps;
    std::vector<uint32_t> updateTimes;
    int samples = 0;
    uint32_t drawCost = 0;
    uint32_t waitCost = 0;
    uint32_t sleepShortfall = 0;  // sleeps end this much early
    bool movie = false, paused = false, fastForward = false, refreshSync = false;
};

TEST(FramePacer, ThreeFramesTakeFiftyMilliseconds) {
    // Start just before the 32-bit wrap: differences stay right across it.
    FakeHost host(0xFFFFFFF0u);
    FramePacer pacer;
    pacer.Start(host.NowMs());
    std::string expected;
    for (int frame = 0; frame < 60; ++frame) {
        pacer.RunIdleFrame(host);
        expected += frame % 3 == 0 ? "S16UDP" : "S17UDP";
    }
    EXPECT_EQ(host.TakeSteps(), expected);
    EXPECT_EQ(host.NowMs() - 0xFFFFFFF0u, 1000u);  // 60 updates in exactly one second
    EXPECT_EQ(pacer.UpdatedFrames(), 60u);
    EXPECT_EQ(pacer.DrawnFrames(), 60u);
    EXPECT_EQ(host.samples, 60);
}

TEST(FramePacer, WorkTimeIsTakenFromTheSleep) {
    FakeHost host;
    host.drawCost = 10;
    FramePacer pacer;
    pacer.Start(0);
    for (int frame = 0; frame < 30; ++frame) pacer.RunIdleFrame(host);
    EXPECT_EQ(host.updateTimes.back(), 500u);  // the 30th update is due after 30 intervals
    EXPECT_EQ(pacer.DrawnFrames(), 30u);
}

TEST(FramePacer, ASleepEndingEarlyIsMadeUpByTheNextOne) {
    FakeHost host;
    host.sleepShortfall = 1;
    FramePacer pacer;
    pacer.Start(0);
    for (int frame = 0; frame < 60; ++frame) pacer.RunIdleFrame(host);
    EXPECT_EQ(pacer.DrawnFrames(), 60u);  // never taken for late
    EXPECT_EQ(host.updateTimes.back(), 1000u - 1);
    EXPECT_EQ(pacer.Reference(), 1000u);
}

TEST(FramePacer, SlowDrawingSkipsAtMostFiveFrames) {
    FakeHost host;
    host.drawCost = 200;  // far slower than a frame
    FramePacer pacer;
    pacer.Start(0);
    pacer.RunIdleFrame(host);  // on time: drawn, then late by 184 ms
    EXPECT_EQ(host.TakeSteps(), "S16UDP");
    for (int frame = 0; frame < 5; ++frame) pacer.RunIdleFrame(host);
    EXPECT_EQ(host.TakeSteps(), "UUUUU");
    EXPECT_EQ(pacer.FramesSinceDraw(), 6u);
    pacer.RunIdleFrame(host);  // the sixth is drawn regardless
    EXPECT_EQ(host.TakeSteps(), "UDP");
    EXPECT_EQ(pacer.Reference(), 216u);  // re-anchored at the time it started
    EXPECT_EQ(pacer.FramesSinceDraw(), 1u);
    EXPECT_EQ(pacer.UpdatedFrames(), 7u);
    EXPECT_EQ(pacer.DrawnFrames(), 2u);
}

TEST(FramePacer, FastForwardRemovesWaiting) {
    FakeHost host;
    FramePacer pacer;
    pacer.Start(0);
    host.fastForward = true;
    for (int frame = 0; frame < 12; ++frame) pacer.RunIdleFrame(host);
    EXPECT_EQ(host.TakeSteps(), "UUUUUUDPUUUUUUDP");
    EXPECT_EQ(host.NowMs(), 0u);  // never slept
    host.fastForward = false;
    pacer.RunIdleFrame(host);  // the schedule did not move: back to the cadence at once
    pacer.RunIdleFrame(host);
    EXPECT_EQ(host.TakeSteps(), "S16UDPS17UDP");
}

TEST(FramePacer, InactiveWindowSleepsAndDoesNothingElse) {
    FakeHost host;
    FramePacer pacer;
    pacer.Start(0);
    host.paused = true;
    for (int frame = 0; frame < 3; ++frame) pacer.RunIdleFrame(host);
    EXPECT_EQ(host.TakeSteps(), "S16S16S16");
    EXPECT_EQ(pacer.UpdatedFrames(), 0u);
    EXPECT_EQ(pacer.ElapsedFrames(), 3u);  // time outside the game still passes
    EXPECT_EQ(pacer.Reference(), 48u);
    EXPECT_EQ(host.samples, 3);
    host.paused = false;
    pacer.RunIdleFrame(host);
    EXPECT_EQ(host.TakeSteps(), "S16UDP");
}

TEST(FramePacer, MovieSuppressesPacingAndDrawing) {
    FakeHost host;
    FramePacer pacer;
    pacer.Start(0);
    host.movie = true;
    for (int frame = 0; frame < 4; ++frame) pacer.RunIdleFrame(host);
    EXPECT_EQ(host.TakeSteps(), "UUUU");
    EXPECT_EQ(host.NowMs(), 0u);
}

TEST(FramePacer, RefreshSyncWaitsForPresentation) {
    FakeHost host;
    host.refreshSync = true;
    host.waitCost = 16;
    FramePacer pacer;
    pacer.Start(0);
    pacer.RunIdleFrame(host);
    EXPECT_EQ(host.TakeSteps(), "WPUD");
    EXPECT_EQ(pacer.Reference(), 16u);
    host.clock.Advance(40);  // late: update only and let the schedule catch up
    pacer.RunIdleFrame(host);
    EXPECT_EQ(host.TakeSteps(), "U");
    EXPECT_EQ(pacer.Reference(), 33u);
}

}  // namespace
}  // namespace kovra
