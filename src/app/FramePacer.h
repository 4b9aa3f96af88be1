#pragma once
// Paces the idle-time frame to 60 game updates per second (intervals of 16, 17 and 17 ms),
// skipping the drawing of up to five frames in a row when the machine falls behind.

#include <cstdint>

namespace kovra {

/// What one paced frame needs from the rest of the engine.
class IFrameHost {
public:
    virtual uint32_t NowMs() = 0;
    virtual void SleepMs(uint32_t milliseconds) = 0;
    virtual void SampleInput() = 0;
    /// A movie plays: it keeps its own time, so frames are neither paced nor drawn.
    virtual bool IsMoviePlaying() = 0;
    /// The window is inactive and the game must not run in the background.
    virtual bool IsPaused() = 0;
    /// The key that removes all waiting is held.
    virtual bool IsFastForwardHeld() = 0;
    /// Pacing follows the display's refresh instead of the timer.
    virtual bool IsRefreshSynced() = 0;
    virtual void WaitForPresentation() = 0;
    virtual void Update() = 0;
    virtual void Draw() = 0;
    virtual void Present() = 0;

protected:
    ~IFrameHost() = default;
};

class FramePacer {
public:
    static constexpr uint32_t kBaseInterval = 16;
    static constexpr uint32_t kSkipLimit = 5;
    static constexpr uint32_t kDrawThreshold = 1;

    /// Anchors the schedule at `now`.
    void Start(uint32_t now) { reference_ = now; }
    /// One idle-time frame: sample input, then wait, update, draw and present as due.
    void RunIdleFrame(IFrameHost& host);

    uint32_t DrawnFrames() const { return drawnFrames_; }
    uint32_t UpdatedFrames() const { return updatedFrames_; }
    /// Frames that passed, run or paused: what scripted input and a frame limit count. Time
    /// outside the game keeps going while an inactive window holds the game still.
    uint64_t ElapsedFrames() const { return uint64_t{updatedFrames_} + pausedFrames_; }
    uint32_t FramesSinceDraw() const { return framesSinceDraw_; }
    uint32_t Reference() const { return reference_; }

private:
    void UpdateOnly(IFrameHost& host, uint32_t interval);
    void CountDrawn();

    uint32_t reference_ = 0;
    uint32_t cadence_ = 0;
    uint32_t framesSinceDraw_ = 1;
    uint32_t drawnFrames_ = 0;
    uint32_t updatedFrames_ = 0;
    uint64_t pausedFrames_ = 0;
};

}  // namespace kovra
