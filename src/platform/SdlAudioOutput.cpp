#include "platform/SdlAudioOutput.h"

#include <cstring>

#include "platform/Log.h"

namespace kovra::platform {

SdlAudioOutput::~SdlAudioOutput() {
    if (device_ != 0) SDL_CloseAudioDevice(device_);
    if (subsystemStarted_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlAudioOutput::Open() {
    if (device_ != 0) return true;
    if (!subsystemStarted_) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            log::Warning("no sound device: %s", SDL_GetError());
            return false;
        }
        subsystemStarted_ = true;
    }
    SDL_AudioSpec wanted{};
    wanted.freq = kAudioRate;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = kAudioChannels;
    // About 23 ms per callback: short enough for position notifications to stay prompt.
    wanted.samples = 1024;
    wanted.callback = &SdlAudioOutput::Callback;
    wanted.userdata = this;
    SDL_AudioSpec obtained{};
    // No changes allowed: SDL converts whatever the device runs to the format asked for.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
    if (device_ == 0) {
        log::Warning("no sound device: %s", SDL_GetError());
        return false;
    }
    log::Debug("sound device opened on SDL's %s driver", SDL_GetCurrentAudioDriver());
    return true;
}

bool SdlAudioOutput::Start(IAudioSource& source) {
    if (device_ == 0) {
        log::Error("the sound device is not open");
        return false;
    }
    SDL_LockAudioDevice(device_);
    source_ = &source;
    SDL_UnlockAudioDevice(device_);
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

void SdlAudioOutput::Stop() {
    if (device_ == 0) return;
    SDL_PauseAudioDevice(device_, 1);
    // The callback runs under the device lock: once we hold it, no call is under way.
    SDL_LockAudioDevice(device_);
    source_ = nullptr;
    SDL_UnlockAudioDevice(device_);
}

void SdlAudioOutput::Lock() {
    if (device_ != 0) SDL_LockAudioDevice(device_);
}

void SdlAudioOutput::Unlock() {
    if (device_ != 0) SDL_UnlockAudioDevice(device_);
}

void SdlAudioOutput::Callback(void* self, Uint8* stream, int length) {
    auto* output = static_cast<SdlAudioOutput*>(self);
    int frames = length / static_cast<int>(sizeof(int16_t) * kAudioChannels);
    if (output->source_ == nullptr) {
        std::memset(stream, 0, static_cast<size_t>(length));
        return;
    }
    // SDL hands out buffers aligned for any sample type.
    output->source_->Mix(reinterpret_cast<int16_t*>(stream), frames);
}

}  // namespace kovra::platform
