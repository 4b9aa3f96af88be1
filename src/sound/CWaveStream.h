#pragma once
// Music played from a two-second ring buffer that a refill thread keeps one second ahead:
// when the play cursor reaches the middle the thread refills the first half, when it wraps to
// the start the second, each from the track where it stands (StreamFeed). The track is decoded
// as it plays, so long Ogg Vorbis or PCM tracks never sit in memory whole.

#include <atomic>
#include <cstdint>
#include <memory>
#include <string_view>
#include <thread>

#include "fs/CFile.h"
#include "fs/CPack.h"
#include "sound/CWave.h"
#include "sound/CWaveDecode.h"
#include "sound/StreamFeed.h"

namespace kovra {

class Mixer;

class CWaveStream final : public CWave {
public:
    /// Stream states.
    static constexpr int32_t kPlaying = 0, kPaused = 1, kStopped = 2, kEnded = 3;

    CWaveStream(Mixer& mixer, const CPack& pack);
    ~CWaveStream() override;

    /// Opens the entry (Ogg Vorbis when the name ends in ".ogg" in any case, else PCM) and
    /// makes its buffer; stopped. False, with a log line, when the entry is missing or refused.
    bool OpenStream(std::string_view name);
    /// Plays once from sample frame `frame` (negative: 0); nothing from past the end.
    void PlayFrom(int64_t frame);
    /// Plays looping from `frame`, going back to `loopStart` at the end (from the loop start
    /// when `frame` is past the end; a loop start past the end loops from 0).
    void PlayLooping(int64_t loopStart, int64_t frame);
    /// From the start again, as the last play was.
    void Restart();

    void Release() override;
    void Play() override { PlayFrom(0); }
    void PlayLoop() override { PlayLooping(0, 0); }
    void Stop() override;
    /// Keeps the frame heard, stops, and waits to resume from it.
    void Pause() override;
    void Resume() override;

    /// 0 playing, 1 paused, 2 stopped, 3 the track ended (the rest is silence).
    int32_t State() const;
    /// The sample frame heard now: within the loop once past the end, the total once a track
    /// that does not loop has ended; 0 when stopped.
    int64_t CurrentFrame() const;
    /// The track's length in sample frames; 0 before OpenStream.
    int64_t TotalFrames() const;
    /// The track's sample rate; 0 before OpenStream.
    uint32_t SampleRate() const;
    /// The stream's ring buffer, null before OpenStream.
    SoundBuffer* Buffer() const override { return buffer_.get(); }

private:
    void Start(int64_t frame, bool looping, int64_t loopStart);
    void Close();
    void RefillLoop();

    Mixer& mixer_;
    const CPack& pack_;
    CFile file_;
    std::unique_ptr<CWaveDecode> decoder_;
    std::unique_ptr<StreamFeed> feed_;
    std::unique_ptr<SoundBuffer> buffer_;
    uint32_t halfBytes_ = 0;
    std::thread thread_;
    std::atomic<int32_t> state_{kStopped};
    bool looping_ = false;
    int64_t loopStart_ = -1;
    int64_t pausedFrame_ = 0;
};

}  // namespace kovra
