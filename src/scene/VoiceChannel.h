#pragma once
// The voice line playing now: a new line stops the old one, and the registry's current-voice
// holder keeps the line (music and effects duck while it holds one) until it ends.

#include <cstdint>
#include <string_view>

#include "scene/CVoice.h"
#include "scene/SoundServices.h"

namespace kovra {

class CObjectManager;

class VoiceChannel {
public:
    VoiceChannel(CObjectManager& objects, SoundServices& sound) : objects_(objects), sound_(sound) {}

    /// Stops the current line and plays `name` at `volume` percent; true when it plays.
    bool Start(std::string_view name, int32_t volume);
    /// The current line; null when none plays.
    CVoice* Current() const { return static_cast<CVoice*>(sound_.registry.currentVoice.Get()); }
    bool Playing() const;
    int64_t PositionMs() const;
    /// Moves the line forward to `centiseconds` when it has not got there yet.
    void AdvanceTo(int32_t centiseconds);
    /// Ends the current line at once.
    void Stop();
    /// Fades the current line out over `frames` and lets it end.
    void FadeOut(int32_t frames);

private:
    CObjectManager& objects_;
    SoundServices& sound_;
};

}  // namespace kovra
