/*
 * Pulls the audio source at the clock's pace with no device behind it. Start records the clock and
 * zeroes the counts, and each EndFrame mixes the frames due since then into a scratch buffer that
 * is thrown away. Stop detaches the source, after which EndFrame does nothing.
 */
#include "platform/NullAudioOutput.h"

#include <algorithm>

namespace kovra::platform {

namespace {

constexpr int kChunkFrames = 1024;

}  // namespace

NullAudioOutput::NullAudioOutput(IClock& clock)
    : clock_(clock), scratch_(static_cast<size_t>(kChunkFrames) * kAudioChannels) {}

bool NullAudioOutput::Start(IAudioSource& source) {
    std::lock_guard lock(mutex_);
    source_ = &source;
    lastMs_ = clock_.NowMs();
    elapsedMs_ = 0;
    framesMixed_ = 0;
    return true;
}

void NullAudioOutput::Stop() {
    std::lock_guard lock(mutex_);
    source_ = nullptr;
}

void NullAudioOutput::EndFrame() {
    std::lock_guard lock(mutex_);
    if (source_ == nullptr) return;
    uint32_t now = clock_.NowMs();
    // Unsigned difference: right across the 32-bit wrap of the millisecond count.
    elapsedMs_ += now - lastMs_;
    lastMs_ = now;
    // The due count comes from the total time since Start, not from each step, so rounding never
    // builds up. At 44,100 Hz, 17 ms gives 749 frames and 34 ms gives 1499 rather than 2 × 749 =
    // 1498.
    uint64_t due = elapsedMs_ * kAudioRate / 1000;
    while (framesMixed_ < due) {
        // Mixes in chunks of at most kChunkFrames, because scratch_ holds only that many frames.
        int frames = static_cast<int>(std::min<uint64_t>(due - framesMixed_, kChunkFrames));
        source_->Mix(scratch_.data(), frames);
        framesMixed_ += static_cast<uint64_t>(frames);
    }
}

}  // namespace kovra::platform
