#include "app/FramePacer.h"

namespace kovra {

void FramePacer::RunIdleFrame(IFrameHost& host) {
    host.SampleInput();
    if (host.IsMoviePlaying()) {
        host.Update();
        return;
    }
    uint32_t interval = cadence_ == 0 ? kBaseInterval : kBaseInterval + 1;
    if (host.IsPaused()) {
        host.SleepMs(interval);
        reference_ = host.NowMs();
        ++pausedFrames_;
        return;
    }
    if (host.IsFastForwardHeld()) interval = 0;

    uint32_t now = host.NowMs();
    // Signed: a sleep that ends a little early leaves now just before the reference, which
    // means early, not four billion milliseconds late.
    auto elapsed = static_cast<int32_t>(now - reference_);
    auto due = static_cast<int32_t>(interval);
    if (host.IsRefreshSynced()) {
        if (elapsed < due) {
            host.WaitForPresentation();
            reference_ = host.NowMs();
            host.Present();
            host.Update();
            host.Draw();
            CountDrawn();
        } else {
            UpdateOnly(host, interval);
        }
    } else if (framesSinceDraw_ < kDrawThreshold) {
        UpdateOnly(host, interval);
    } else if (elapsed < due) {
        // Sleep to the frame's due time and keep the schedule anchored there rather than at
        // the wake-up time, so that a sleep that overshoots by a fraction of a millisecond
        // does not stretch every frame: three frames take exactly 50 ms on average.
        host.SleepMs(static_cast<uint32_t>(due - elapsed));
        reference_ += interval;
        host.Update();
        host.Draw();
        host.Present();
        CountDrawn();
    } else if (framesSinceDraw_ <= kSkipLimit) {
        UpdateOnly(host, interval);
    } else {
        // Too far behind: draw anyway and restart the schedule from now; the game then runs
        // slower instead of skipping ever more frames.
        reference_ = now;
        host.Update();
        host.Draw();
        host.Present();
        CountDrawn();
    }
    ++updatedFrames_;
    cadence_ = (cadence_ + 1) % 3;
}

void FramePacer::UpdateOnly(IFrameHost& host, uint32_t interval) {
    reference_ += interval;
    host.Update();
    ++framesSinceDraw_;
}

void FramePacer::CountDrawn() {
    ++drawnFrames_;
    framesSinceDraw_ = 1;
}

}  // namespace kovra
