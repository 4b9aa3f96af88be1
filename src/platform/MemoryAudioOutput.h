#pragma once
// The sound output of headless runs. It has no device and no thread: every game update
// (EndFrame) mixes exactly the frames that update covers on the calling thread, so after n
// updates it has pulled floor(n × 44,100 ÷ 60) frames and a `--fast` run's sound repeats byte
// for byte. The frames can be kept in memory (tests) and streamed to a WAV file (--audio-out).
// Without a source the frames are silence, so the file keeps time with the game.

#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "platform/AudioOutput.h"
#include "platform/WavFileWriter.h"

namespace kovra::platform {

class MemoryAudioOutput final : public IAudioOutput {
public:
    static constexpr uint32_t kUpdatesPerSecond = 60;

    /// `keepFrames`: hold every frame mixed in memory for Frames().
    explicit MemoryAudioOutput(bool keepFrames = false);
    /// Closes an open WAV file, as CloseFile does.
    ~MemoryAudioOutput() override;

    /// Streams every frame mixed from now on to a WAV file at `diskPath`; false with a log line.
    bool WriteToFile(const std::string& diskPath);
    /// Completes the WAV file and puts it in place; false when there was none or writing failed.
    bool CloseFile();

    bool Start(IAudioSource& source) override;
    void Stop() override;
    void Lock() override { mutex_.lock(); }
    void Unlock() override { mutex_.unlock(); }
    void EndFrame() override { Advance(1); }

    /// Mixes the frames of `updates` more game updates.
    void Advance(uint32_t updates);
    uint64_t Updates() const { return updates_; }
    uint64_t FramesMixed() const { return framesMixed_; }
    /// Interleaved stereo samples of every frame mixed, when kept.
    const std::vector<int16_t>& Frames() const { return kept_; }

private:
    void Pull(int frames);

    std::recursive_mutex mutex_;
    IAudioSource* source_ = nullptr;
    bool keepFrames_;
    uint64_t updates_ = 0;
    uint64_t framesMixed_ = 0;
    std::vector<int16_t> kept_;
    std::vector<int16_t> scratch_;
    WavFileWriter file_;
};

}  // namespace kovra::platform
