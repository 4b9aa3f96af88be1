#pragma once
// The real sound device through SDL: 44,100 Hz, 16-bit stereo asked for, SDL converting when
// the device runs another format. The source is called on SDL's audio thread.

#include <SDL.h>

#include "platform/AudioOutput.h"

namespace kovra::platform {

class SdlAudioOutput final : public IAudioOutput {
public:
    SdlAudioOutput() = default;
    ~SdlAudioOutput() override;
    SdlAudioOutput(const SdlAudioOutput&) = delete;
    SdlAudioOutput& operator=(const SdlAudioOutput&) = delete;

    /// Opens the default device (paused). False with a log line when there is none; the
    /// caller then runs on a NullAudioOutput.
    bool Open();

    bool Start(IAudioSource& source) override;
    void Stop() override;
    void Lock() override;
    void Unlock() override;

private:
    static void Callback(void* self, Uint8* stream, int length);

    SDL_AudioDeviceID device_ = 0;
    bool subsystemStarted_ = false;
    IAudioSource* source_ = nullptr;
};

}  // namespace kovra::platform
