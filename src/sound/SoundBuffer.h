#pragma once
// One playable buffer of the mixer: samples (shared with its duplicates) and its own play
// position, volume, pan, frequency and state. Made by Mixer::CreateBuffer or Mixer::Duplicate.
//
// Volume and pan are in hundredths of a decibel. Volume −10,000..0 attenuates both sides; a
// positive pan attenuates the left side by that much, a negative one the right side; each
// side's attenuation (volume plus its pan part, at most −10,000) goes through the GainTable.
// The play position moves in 16.16 fixed-point frames by frequency × 65,536 ÷ 44,100 per
// output frame; between two frames the sample is interpolated linearly.
//
// Threads: the main thread calls every method; a producer thread may call Position, Samples
// and Notifier, and waits on the notifier. State the mixer changes is read under the output's
// lock.

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "sound/PositionNotifier.h"
#include "sound/WaveFormat.h"
#include "sound/WaveVolume.h"

namespace kovra {

class Mixer;

class SoundBuffer {
public:
    static constexpr uint32_t kStatusPlaying = 0x1;
    static constexpr uint32_t kStatusLooping = 0x4;
    static constexpr int32_t kMinVolume = kSilentMillibels;
    static constexpr int32_t kMaxPan = 10000;
    static constexpr uint32_t kMinFrequency = 100;
    static constexpr uint32_t kMaxFrequency = 200000;

    /// Leaves the mixer; the samples live on while a duplicate holds them.
    ~SoundBuffer();
    SoundBuffer(const SoundBuffer&) = delete;
    SoundBuffer& operator=(const SoundBuffer&) = delete;

    const WaveFormat& Format() const { return format_; }
    /// Bytes of samples.
    uint32_t Size() const { return static_cast<uint32_t>(samples_->size()); }
    /// The sample bytes, shared with every duplicate. A producer refilling a looping buffer
    /// writes only where the play position is not.
    std::span<uint8_t> Samples() { return *samples_; }

    /// Plays from the current position, once or looping; a playing buffer only changes mode.
    void Play(bool looping);
    /// Stops where it is; the position stays.
    void Stop();
    /// kStatusPlaying, with kStatusLooping for a looping play; 0 when stopped. A one-shot play
    /// that reached the end is stopped, back at position 0.
    uint32_t Status() const;
    bool IsPlaying() const { return (Status() & kStatusPlaying) != 0; }
    /// The play position in bytes (a whole frame).
    uint32_t Position() const;
    /// Moves the play position to the frame holding byte `bytes`; false when past the end.
    bool SetPosition(uint32_t bytes);

    /// −10,000..0; false (unchanged) outside.
    bool SetVolume(int32_t volume);
    int32_t Volume() const { return volume_; }
    /// −10,000..10,000; false (unchanged) outside.
    bool SetPan(int32_t pan);
    int32_t Pan() const { return pan_; }
    /// 100..200,000 Hz, or 0 for the samples' own rate; false (unchanged) outside.
    bool SetFrequency(uint32_t frequency);
    /// The rate the samples play at now.
    uint32_t Frequency() const { return frequency_ != 0 ? frequency_ : format_.samplesPerSec; }
    /// A muted buffer plays on silently.
    void SetMuted(bool muted);
    bool IsMuted() const { return muted_; }

    /// Byte offsets (or PositionNotifier::kOnStop) that notify the producer; only while the
    /// buffer is stopped. False with a log line otherwise.
    bool SetNotificationPositions(std::span<const uint32_t> positions);
    PositionNotifier& Notifier() { return notifier_; }

private:
    friend class Mixer;

    SoundBuffer(Mixer& mixer, const WaveFormat& format,
                std::shared_ptr<std::vector<uint8_t>> samples);
    void UpdateGains();
    /// Adds `frames` output frames of this buffer, as sample × gain, to interleaved stereo sums.
    void MixInto(int64_t* sums, int frames);
    template <int Bits, int Channels>
    void MixFrames(int64_t* sums, int frames, uint64_t& wraps, bool& ended);
    /// Moves the play position `frames` output frames on, counting the wraps of a looping
    /// play and marking the end of a one-shot one.
    void Advance(int frames, uint64_t& wraps, bool& ended);

    Mixer& mixer_;
    WaveFormat format_;
    std::shared_ptr<std::vector<uint8_t>> samples_;
    uint32_t frameCount_;
    PositionNotifier notifier_;

    bool playing_ = false;
    bool looping_ = false;
    bool muted_ = false;
    bool globalFocus_;  // plays on while the window is inactive
    /// Play position in frames, 16.16 fixed point.
    uint64_t position_ = 0;
    uint64_t step_ = 0;
    int32_t volume_ = 0;
    int32_t pan_ = 0;
    uint32_t frequency_ = 0;
    uint32_t leftGain_ = 0;
    uint32_t rightGain_ = 0;
};

}  // namespace kovra
