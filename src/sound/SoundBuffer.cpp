/*
 * Plays one SoundBuffer into the mixer's 64-bit stereo sums. The public setters take the output's
 * lock and change state that MixInto reads on the mixing side, while UpdateGains and StepFor turn
 * volume, pan and rate into the per-side gains and the 16.16 step. MixInto picks a MixFrames
 * instance for the sample format, which adds sample × gain for each output frame and moves the
 * position through Advance. Afterwards MixInto reports the bytes passed to the notifier and, at
 * the end of a one-shot play, stops the buffer and rewinds it.
 */
#include "sound/SoundBuffer.h"

#include <algorithm>

#include "platform/Log.h"
#include "sound/GainTable.h"
#include "sound/Mixer.h"
#include "sound/MixKernels.h"

namespace kovra {

namespace {

constexpr uint64_t kOne = uint64_t{1} << 16;

// 44,100 Hz gives exactly kOne, which selects the direct path in MixFrames; 22,050 Hz gives
// 32,768, half a frame per output frame; 48,000 Hz gives 71,331, truncated.
uint64_t StepFor(uint32_t rate) {
    return uint64_t{rate} * kOne / platform::kAudioRate;
}

// One frame's samples as 16-bit values: 8-bit samples are unsigned around 128.
template <int Bits, int Channels>
void ReadFrame(const uint8_t* data, uint32_t frame, int32_t& left, int32_t& right) {
    constexpr uint32_t kBytes = Bits / 8;
    const uint8_t* at = data + size_t{frame} * kBytes * Channels;
    auto sample = [](const uint8_t* p) -> int32_t {
        if constexpr (Bits == 8) {
            // 0 maps to −32,768 and 255 to 32,512.
            return (int32_t{p[0]} - 128) * 256;
        } else {
            return static_cast<int16_t>(static_cast<uint16_t>(p[0] | (p[1] << 8)));
        }
    };
    left = sample(at);
    right = Channels == 2 ? sample(at + kBytes) : left;
}

// b is weighted by fraction / 65,536: a = 0, b = 1,000 and fraction 32,768 give 500.
int32_t Interpolate(int32_t a, int32_t b, uint32_t fraction) {
    int64_t mixed = int64_t{a} * (kOne - fraction) + int64_t{b} * fraction;
    return static_cast<int32_t>(mixed >> 16);
}

}  // namespace

SoundBuffer::SoundBuffer(Mixer& mixer, const WaveFormat& format,
                         std::shared_ptr<std::vector<uint8_t>> samples)
    : mixer_(mixer),
      format_(format),
      samples_(std::move(samples)),
      frameCount_(static_cast<uint32_t>(samples_->size() / format.blockAlign)),
      globalFocus_(mixer.globalFocus_),
      step_(StepFor(format.samplesPerSec)) {
    UpdateGains();
}

SoundBuffer::~SoundBuffer() {
    mixer_.Remove(this);
}

void SoundBuffer::Play(bool looping) {
    platform::AudioLock lock(mixer_.Output());
    playing_ = true;
    looping_ = looping;
}

void SoundBuffer::Stop() {
    platform::AudioLock lock(mixer_.Output());
    // Stopping a buffer that is already stopped raises no kOnStop notification.
    if (!playing_) return;
    playing_ = false;
    notifier_.Stopped();
}

uint32_t SoundBuffer::Status() const {
    platform::AudioLock lock(mixer_.Output());
    if (!playing_) return 0;
    return kStatusPlaying | (looping_ ? kStatusLooping : 0);
}

uint32_t SoundBuffer::Position() const {
    platform::AudioLock lock(mixer_.Output());
    // The fraction is dropped: 3.5 frames with a blockAlign of 4 read as byte 12.
    return static_cast<uint32_t>(position_ >> 16) * format_.blockAlign;
}

bool SoundBuffer::SetPosition(uint32_t bytes) {
    if (bytes >= Size()) return false;
    platform::AudioLock lock(mixer_.Output());
    // Byte 10 with a blockAlign of 4 lands on frame 2, and any fractional part of the old position
    // is cleared.
    position_ = uint64_t{bytes / format_.blockAlign} << 16;
    return true;
}

bool SoundBuffer::SetVolume(int32_t volume) {
    if (volume < kMinVolume || volume > 0) return false;
    platform::AudioLock lock(mixer_.Output());
    volume_ = volume;
    UpdateGains();
    return true;
}

bool SoundBuffer::SetPan(int32_t pan) {
    if (pan < -kMaxPan || pan > kMaxPan) return false;
    platform::AudioLock lock(mixer_.Output());
    pan_ = pan;
    UpdateGains();
    return true;
}

bool SoundBuffer::SetFrequency(uint32_t frequency) {
    if (frequency != 0 && (frequency < kMinFrequency || frequency > kMaxFrequency)) {
        return false;
    }
    platform::AudioLock lock(mixer_.Output());
    frequency_ = frequency;
    // Frequency() turns 0 into the samples' own rate before the step is computed.
    step_ = StepFor(Frequency());
    return true;
}

void SoundBuffer::SetMuted(bool muted) {
    platform::AudioLock lock(mixer_.Output());
    muted_ = muted;
}

bool SoundBuffer::SetNotificationPositions(std::span<const uint32_t> positions) {
    platform::AudioLock lock(mixer_.Output());
    if (playing_) {
        log::Error("position notifications can only change while the buffer is stopped");
        return false;
    }
    return notifier_.SetPositions(positions, Size());
}

void SoundBuffer::UpdateGains() {
    // The side a pan turns away from is attenuated by the pan on top of the volume.
    leftGain_ = GainTable::Gain(volume_ - (pan_ > 0 ? pan_ : 0));
    rightGain_ = GainTable::Gain(volume_ - (pan_ < 0 ? -pan_ : 0));
}

void SoundBuffer::MixInto(int64_t* sums, int frames) {
    if (!playing_) return;
    uint64_t startFrame = position_ >> 16;
    uint64_t wraps = 0;
    bool ended = false;
    // Bits and channels are packed into one key, so 16-bit mono is 65; anything not matched here
    // takes the 16-bit stereo path.
    switch (format_.bitsPerSample * 4 + format_.channels) {
        case 8 * 4 + 1:
            MixFrames<8, 1>(sums, frames, wraps, ended);
            break;
        case 8 * 4 + 2:
            MixFrames<8, 2>(sums, frames, wraps, ended);
            break;
        case 16 * 4 + 1:
            MixFrames<16, 1>(sums, frames, wraps, ended);
            break;
        default:
            MixFrames<16, 2>(sums, frames, wraps, ended);
            break;
    }
    // On a one-shot end Advance leaves position_ short of the end, so the end frame is taken as
    // frameCount_ instead.
    uint64_t endFrame = ended ? frameCount_ : position_ >> 16;
    // Looping example: 1,000 frames, a start at 900, one wrap and an end at 150 give 150 + 1,000 −
    // 900 = 250 frames.
    uint64_t distance = endFrame + wraps * frameCount_ - startFrame;
    uint32_t align = format_.blockAlign;
    notifier_.Advanced(static_cast<uint32_t>(startFrame) * align, distance * align, Size());
    if (ended) {
        playing_ = false;
        // Rewound so that a later Play starts from the beginning.
        position_ = 0;
        notifier_.Stopped();
    }
}

void SoundBuffer::Advance(int frames, uint64_t& wraps, bool& ended) {
    const uint64_t total = position_ + step_ * static_cast<uint64_t>(frames);
    const uint64_t next = total >> 16;
    if (next < frameCount_) {
        position_ = total;
    } else if (!looping_) {
        // The position is left where it was; MixInto resets it.
        ended = true;
    } else {
        // With 1,000 frames, position 990.5, step 1.0 and 512 frames give next 1,502, so a looping
        // play counts one wrap and lands on 502.5, keeping the fraction.
        wraps += next / frameCount_;
        position_ = ((next % frameCount_) << 16) | (total & (kOne - 1));
    }
}

template <int Bits, int Channels>
void SoundBuffer::MixFrames(int64_t* sums, int frames, uint64_t& wraps, bool& ended) {
    // Muting, or an unfocused window without global focus, zeroes both gains for this whole chunk.
    const bool silent = muted_ || (!globalFocus_ && !mixer_.focused_);
    const int32_t leftGain = silent ? 0 : static_cast<int32_t>(leftGain_);
    const int32_t rightGain = silent ? 0 : static_cast<int32_t>(rightGain_);
    // A silent buffer adds nothing: only its position moves.
    if (leftGain == 0 && rightGain == 0) return Advance(frames, wraps, ended);
    const uint8_t* data = samples_->data();
    // At the output's own rate the samples pass unchanged, in runs up to the buffer's end.
    if (step_ == kOne) {
        const int64_t* const chunkStart = sums;
        while (frames > 0) {
            const auto frame = static_cast<uint32_t>(position_ >> 16);
            // At frame 900 of 1,000 with 512 frames wanted, the run is 100; Advance then wraps or
            // ends, and a looping play takes the next 412 from frame 0.
            const uint32_t run = std::min<uint32_t>(static_cast<uint32_t>(frames), frameCount_ - frame);
            const uint8_t* at = data + size_t{frame} * format_.blockAlign;
            if constexpr (Bits == 16) {
                // A run over the whole chunk waits to be added beside another buffer's, unless a
                // producer is told of the position and may refill those bytes meanwhile.
                if (run == static_cast<uint32_t>(frames) && sums == chunkStart && notifier_.Count() == 0) {
                    mixer_.Defer({at, Channels, leftGain, rightGain});
                } else {
                    ActiveMixKernels().add16(at, Channels, sums, run, leftGain, rightGain);
                }
            } else {
                for (uint32_t k = 0; k < run; ++k) {
                    int32_t left, right;
                    ReadFrame<Bits, Channels>(data, frame + k, left, right);
                    sums[2 * k] += left * leftGain;
                    sums[2 * k + 1] += right * rightGain;
                }
            }
            // sums moves past the frames just written so the next run continues where this one
            // stopped.
            sums += 2 * size_t{run};
            frames -= static_cast<int>(run);
            Advance(static_cast<int>(run), wraps, ended);
            // A one-shot play adds nothing past its last frame; the rest of the chunk keeps only
            // what the other buffers add.
            if (ended) return;
        }
        return;
    }
    for (int i = 0; i < frames; ++i) {
        const auto frame = static_cast<uint32_t>(position_ >> 16);
        const auto fraction = static_cast<uint32_t>(position_ & (kOne - 1));
        int32_t left, right;
        ReadFrame<Bits, Channels>(data, frame, left, right);
        // With no fraction the position sits exactly on a frame, so no neighbour is read.
        if (fraction != 0) {
            // Past the last frame lies the first again when looping, silence otherwise.
            int32_t nextLeft = 0, nextRight = 0;
            if (frame + 1 < frameCount_) {
                ReadFrame<Bits, Channels>(data, frame + 1, nextLeft, nextRight);
            } else if (looping_) {
                ReadFrame<Bits, Channels>(data, 0, nextLeft, nextRight);
            }
            left = Interpolate(left, nextLeft, fraction);
            right = Interpolate(right, nextRight, fraction);
        }
        sums[2 * i] += int64_t{left} * leftGain;
        sums[2 * i + 1] += int64_t{right} * rightGain;
        // Advancing one frame at a time lets the loop stop at the exact output frame where a
        // one-shot play ends.
        Advance(1, wraps, ended);
        if (ended) return;
    }
}

}  // namespace kovra
