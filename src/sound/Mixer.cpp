/*
 * Keeps raw pointers to every live SoundBuffer and turns them into 16-bit stereo for the output.
 * CreateBuffer and Duplicate register buffers through Adopt, and a buffer's destructor leaves
 * through Remove; both change the list under the output's lock, as SetFocused and Settle do. Mix
 * works in chunks: it zeroes the 64-bit sums, lets each buffer add itself with MixInto (16-bit
 * runs at the output rate may instead be queued through Defer), adds the queued runs in
 * AddDeferred, then has the active kernel convert the sums into the caller's frames.
 */
#include "sound/Mixer.h"

#include <algorithm>
#include <limits>
#include <string>

#include "platform/Log.h"
#include "sound/MixKernels.h"

namespace kovra {

namespace {

// Output frames summed at a time.
constexpr int kChunkFrames = 512;
// Room for this many buffers is made at start; more grow the list on the main thread.
constexpr size_t kInitialBuffers = 64;

}  // namespace

Mixer::Mixer(platform::IAudioOutput& output)
    : output_(output), sums_(static_cast<size_t>(kChunkFrames) * platform::kAudioChannels) {
    // Reserved up front so the first 64 buffers never reallocate the lists that Mix walks and
    // appends to.
    buffers_.reserve(kInitialBuffers);
    deferred_.reserve(kInitialBuffers);
}

Mixer::~Mixer() {
    output_.Stop();
}

std::unique_ptr<SoundBuffer> Mixer::CreateBuffer(const WaveFormat& format,
                                                 std::vector<uint8_t> samples) {
    std::string why;
    if (!PlayablePcm(format, why)) {
        log::Error("sound buffer refused: %s", why.c_str());
        return nullptr;
    }
    // Size() narrows the byte count to 32 bits, hence the upper limit; for example, 1,001 bytes
    // with a blockAlign of 4 are refused.
    if (samples.empty() || samples.size() % format.blockAlign != 0 ||
        samples.size() > std::numeric_limits<uint32_t>::max()) {
        log::Error("sound buffer refused: %zu bytes are not whole frames of %u bytes",
                   samples.size(), format.blockAlign);
        return nullptr;
    }
    // Held through a shared pointer so Duplicate can hand the same bytes to another buffer.
    auto shared = std::make_shared<std::vector<uint8_t>>(std::move(samples));
    return Adopt(std::unique_ptr<SoundBuffer>(new SoundBuffer(*this, format, std::move(shared))));
}

std::unique_ptr<SoundBuffer> Mixer::Duplicate(const SoundBuffer& source) {
    std::unique_ptr<SoundBuffer> copy(new SoundBuffer(*this, source.format_, source.samples_));
    copy->volume_ = source.volume_;
    copy->pan_ = source.pan_;
    copy->frequency_ = source.frequency_;
    copy->step_ = source.step_;
    // Gains are derived from volume and pan, so they are recomputed rather than copied; the copy's
    // position stays at 0 and it starts stopped.
    copy->UpdateGains();
    return Adopt(std::move(copy));
}

std::unique_ptr<SoundBuffer> Mixer::Adopt(std::unique_ptr<SoundBuffer> buffer) {
    platform::AudioLock lock(output_);
    buffers_.push_back(buffer.get());
    // Mixing then never grows the list of deferred runs.
    deferred_.reserve(buffers_.capacity());
    return buffer;
}

void Mixer::Remove(SoundBuffer* buffer) {
    platform::AudioLock lock(output_);
    auto found = std::find(buffers_.begin(), buffers_.end(), buffer);
    if (found == buffers_.end()) return;
    *found = buffers_.back();
    buffers_.pop_back();
}

// Producers never take the output's lock, so waiting for them under it cannot deadlock; only
// outputs without a mixing thread of their own call this.
void Mixer::Settle() {
    platform::AudioLock lock(output_);
    for (SoundBuffer* buffer : buffers_) buffer->Notifier().WaitSettled();
}

void Mixer::SetFocused(bool focused) {
    platform::AudioLock lock(output_);
    focused_ = focused;
}

void Mixer::AddDeferred(int frames) {
    const MixKernels& kernels = ActiveMixKernels();
    const auto n = static_cast<uint32_t>(frames);
    size_t i = 0;
    // Runs are added two per kernel call: five runs give pairs 0–1 and 2–3, then run 4 goes alone
    // below.
    for (; i + 2 <= deferred_.size(); i += 2) {
        const DeferredRun& a = deferred_[i];
        const DeferredRun& b = deferred_[i + 1];
        kernels.add16Pair(a.frames, a.channels, a.leftGain, a.rightGain, b.frames, b.channels, b.leftGain,
                          b.rightGain, sums_.data(), n);
    }
    if (i < deferred_.size()) {
        const DeferredRun& a = deferred_[i];
        kernels.add16(a.frames, a.channels, sums_.data(), n, a.leftGain, a.rightGain);
    }
    // clear keeps the capacity, so the next chunk's Defer calls do not allocate.
    deferred_.clear();
}

void Mixer::Mix(int16_t* stereoFrames, int frames) {
    while (frames > 0) {
        // A request of 1,200 frames becomes chunks of 512, 512 and 176, each fitting in sums_.
        int count = std::min(frames, kChunkFrames);
        size_t samples = static_cast<size_t>(count) * platform::kAudioChannels;
        std::fill_n(sums_.begin(), samples, int64_t{0});
        for (SoundBuffer* buffer : buffers_) buffer->MixInto(sums_.data(), count);
        // The deferred runs hold part of this chunk, so they must be added before the sums are
        // converted.
        AddDeferred(count);
        ActiveMixKernels().output(sums_.data(), stereoFrames, samples);
        stereoFrames += samples;
        frames -= count;
    }
}

}  // namespace kovra
