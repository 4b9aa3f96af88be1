#pragma once
// Kovra's software mixer: the source every audio output pulls from. It sums the playing
// buffers into 16-bit stereo at 44,100 Hz:
//   each side = clamp_int16((Σ over buffers of sample × gain + 32,768) >> 16)
// with the sum in 64 bits and the clamp made once, after every buffer is added. 8-bit samples
// count as (u − 128) × 256; a mono buffer feeds both sides.
//
// The main thread makes, changes and releases buffers under the output's lock; Mix runs with
// that lock held (on the device's thread for a real device) and neither allocates nor waits:
// the buffer list grows only on the main thread, and the sums use memory made up front.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/AudioOutput.h"
#include "sound/SoundBuffer.h"
#include "sound/WaveFormat.h"

namespace kovra {

class Mixer final : public platform::IAudioSource {
public:
    /// The mixer locks `output` when the main thread changes what it mixes; the caller starts
    /// the output with this mixer as its source. Both must outlive every buffer made here.
    explicit Mixer(platform::IAudioOutput& output);
    /// Stops the output, which must not call a mixer that is gone.
    ~Mixer() override;
    Mixer(const Mixer&) = delete;
    Mixer& operator=(const Mixer&) = delete;

    /// A stopped buffer at position 0 holding `samples` (whole frames of `format`), at full
    /// volume, centred, at its own rate. Null with a log line for a format PlayablePcm refuses
    /// or a size that is empty or not whole frames.
    std::unique_ptr<SoundBuffer> CreateBuffer(const WaveFormat& format,
                                              std::vector<uint8_t> samples);
    /// A new buffer sharing `source`'s samples, stopped at position 0, with the source's volume,
    /// pan and frequency.
    std::unique_ptr<SoundBuffer> Duplicate(const SoundBuffer& source);

    /// Buffers made from now on keep playing aloud while the window is inactive (the player's
    /// sound-in-the-background setting), or fall silent then.
    void SetGlobalFocus(bool global) { globalFocus_ = global; }
    /// The window gained or lost the focus: buffers without global focus play on silently
    /// while it is away.
    void SetFocused(bool focused);

    void Mix(int16_t* stereoFrames, int frames) override;
    void Settle() override;

    platform::IAudioOutput& Output() { return output_; }

private:
    friend class SoundBuffer;

    std::unique_ptr<SoundBuffer> Adopt(std::unique_ptr<SoundBuffer> buffer);
    void Remove(SoundBuffer* buffer);

    /// A buffer's whole chunk of 16-bit samples at the output's rate, added to the sums after
    /// every buffer has moved on, two at a time.
    struct DeferredRun {
        const uint8_t* frames;
        int channels;
        int32_t leftGain, rightGain;
    };
    void Defer(const DeferredRun& run) { deferred_.push_back(run); }
    void AddDeferred(int frames);

    platform::IAudioOutput& output_;
    std::vector<SoundBuffer*> buffers_;
    std::vector<DeferredRun> deferred_;  // room for every buffer, made on the main thread
    std::vector<int64_t> sums_;
    bool globalFocus_ = false;
    bool focused_ = true;
};

}  // namespace kovra
