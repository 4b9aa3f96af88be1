#pragma once
// The sound device as the mixer sees it: an output that pulls 16-bit interleaved stereo frames
// at 44,100 Hz from one source. The SDL output pulls on the device's own thread; the memory
// output pulls on the caller's thread once per game update (headless runs); the null output
// pulls as the clock moves and throws the frames away (no device could be opened).

#include <cstdint>

namespace kovra::platform {

/// Frames per second of every output.
constexpr int kAudioRate = 44100;
/// Interleaved channels of every output: left, right.
constexpr int kAudioChannels = 2;

class IAudioSource {
public:
    virtual ~IAudioSource() = default;
    /// Fills `frames` stereo frames (2 × `frames` samples, left first). Runs with the output
    /// locked, possibly on the device's thread: it must neither allocate nor wait.
    virtual void Mix(int16_t* stereoFrames, int frames) = 0;
    /// Called, unlocked, by outputs that mix on the caller's thread before each Mix: lets the
    /// producers that refill the source's buffers finish what is due, so the mix is the same on
    /// every run. It may wait; a device's thread never calls it.
    virtual void Settle() {}
};

class IAudioOutput {
public:
    virtual ~IAudioOutput() = default;

    /// Starts pulling from `source`, which must stay alive until Stop. False (with a log line)
    /// when the device refuses to start.
    virtual bool Start(IAudioSource& source) = 0;
    /// Stops pulling; when it returns, the source is no longer called.
    virtual void Stop() = 0;
    /// While locked the source is not called: the main thread changes what the source mixes
    /// between Lock and Unlock. Locks nest.
    virtual void Lock() = 0;
    virtual void Unlock() = 0;
    /// Called once at the end of every game update. Outputs without a device of their own
    /// pull here; the SDL output has nothing to do.
    virtual void EndFrame() {}
    int Rate() const { return kAudioRate; }
};

/// Holds an output's lock for the life of a scope.
class AudioLock {
public:
    explicit AudioLock(IAudioOutput& output) : output_(output) { output_.Lock(); }
    ~AudioLock() { output_.Unlock(); }
    AudioLock(const AudioLock&) = delete;
    AudioLock& operator=(const AudioLock&) = delete;

private:
    IAudioOutput& output_;
};

}  // namespace kovra::platform
