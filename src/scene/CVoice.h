#pragma once
// A voice line playing once at the player's voice volume. The message text starts it and the
// registry's current-voice holder keeps it while it plays; it ends with its sound.

#include <cstdint>
#include <string_view>

#include "scene/CSoundObject.h"
#include "sound/CWaveManager.h"

namespace kovra {

class CVoice final : public CSoundObject {
public:
    /// Plays `name` (".ogg", else ".wav") at `volume` percent; a sound found under neither
    /// name releases the object at once.
    CVoice(CObjectManager& manager, SoundServices& sound, std::string_view name, int32_t volume);

    void Update() override;
    CWave* Sound() const override { return wave_.get(); }
    bool Playing() const;
    /// How far the line has got, in milliseconds.
    int64_t PositionMs() const;
    /// Moves the line forward to `ms` when it has not got there yet.
    void AdvanceTo(int64_t ms);

private:
    void ApplyVoiceVolume();

    WavePtr wave_;
};

}  // namespace kovra
