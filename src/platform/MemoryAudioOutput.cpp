/*
 * Audio output with no device. Advance turns elapsed engine updates into a frame count and pulls
 * that many frames from the source in chunks. The frames are kept in memory when asked for, and
 * passed to the file writer. One mutex guards every public call, so starting, stopping and file
 * changes never interleave with a pull.
 */
#include "platform/MemoryAudioOutput.h"

#include <algorithm>

namespace kovra::platform {

namespace {

// Frames mixed per call of the source; one update's worth fits.
constexpr int kChunkFrames = 1024;

}  // namespace

MemoryAudioOutput::MemoryAudioOutput(bool keepFrames)
    : keepFrames_(keepFrames), scratch_(static_cast<size_t>(kChunkFrames) * kAudioChannels) {}

MemoryAudioOutput::~MemoryAudioOutput() {
    // An output file still open at destruction is closed.
    if (file_.IsOpen()) CloseFile();
}

bool MemoryAudioOutput::WriteToFile(const std::string& diskPath) {
    std::lock_guard lock(mutex_);
    return file_.Open(diskPath);
}

bool MemoryAudioOutput::CloseFile() {
    std::lock_guard lock(mutex_);
    return file_.Close();
}

bool MemoryAudioOutput::Start(IAudioSource& source) {
    std::lock_guard lock(mutex_);
    source_ = &source;
    return true;
}

void MemoryAudioOutput::Stop() {
    std::lock_guard lock(mutex_);
    source_ = nullptr;
}

void MemoryAudioOutput::Advance(uint32_t updates) {
    std::lock_guard lock(mutex_);
    updates_ += updates;
    // Whole frames due so far; the remainders of earlier updates are carried, not lost.
    uint64_t due = updates_ * kAudioRate / kUpdatesPerSecond;
    while (framesMixed_ < due) {
        // At most 1,024 frames per pass: a large Advance mixes several chunks.
        int frames = static_cast<int>(std::min<uint64_t>(due - framesMixed_, kChunkFrames));
        // The source is settled before each chunk it mixes.
        if (source_ != nullptr) source_->Settle();
        Pull(frames);
        framesMixed_ += static_cast<uint64_t>(frames);
    }
}

void MemoryAudioOutput::Pull(int frames) {
    size_t samples = static_cast<size_t>(frames) * kAudioChannels;
    if (source_ != nullptr) {
        source_->Mix(scratch_.data(), frames);
    } else {
        // With no source, silence is written, so the kept frames and the file stay in step with
        // elapsed time.
        std::fill_n(scratch_.begin(), samples, int16_t{0});
    }
    if (keepFrames_)
        kept_.insert(kept_.end(), scratch_.begin(),
                     scratch_.begin() + static_cast<std::ptrdiff_t>(samples));
    file_.Append(scratch_.data(), frames);
}

}  // namespace kovra::platform
