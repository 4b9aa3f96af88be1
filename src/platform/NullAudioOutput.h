#pragma once
// The output when no sound device opens: nothing is heard, but the source is still pulled as
// the clock moves (at every game update), so play positions advance, one-shot sounds end and
// streams keep refilling as they would on a device.

#include <cstdint>
#include <mutex>
#include <vector>

#include "platform/AudioOutput.h"
#include "platform/Clock.h"

namespace kovra::platform {

class NullAudioOutput final : public IAudioOutput {
public:
    /// `clock` must outlive the output.
    explicit NullAudioOutput(IClock& clock);

    bool Start(IAudioSource& source) override;
    void Stop() override;
    void Lock() override { mutex_.lock(); }
    void Unlock() override { mutex_.unlock(); }
    /// Pulls the frames of the time passed since Start and throws them away.
    void EndFrame() override;

    uint64_t FramesMixed() const { return framesMixed_; }

private:
    IClock& clock_;
    std::recursive_mutex mutex_;
    IAudioSource* source_ = nullptr;
    uint32_t lastMs_ = 0;
    uint64_t elapsedMs_ = 0;
    uint64_t framesMixed_ = 0;
    std::vector<int16_t> scratch_;
};

}  // namespace kovra::platform
