#pragma once
// A sound effect playing: on one of the script's sixteen channels, looping unless asked to
// play once, or on no channel (a one-shot effect that ends with its sound). Its volume is the
// player's effect volume, lowered while a voice plays; the script may wait for it.

#include <cstdint>
#include <string_view>

#include "scene/CSoundObject.h"
#include "sound/CWaveManager.h"

namespace kovra {

class CSE final : public CSoundObject {
public:
    /// Plays `name` (".ogg", else ".wav") on `channel` (negative: none). On a channel the
    /// volume fades from `startVolume` to `volume` percent over `time` hundredths of a second
    /// and `awaited` is ignored; a one-shot effect starts at `volume`, awaited as asked. A sound
    /// found under neither name releases the object at once.
    CSE(CObjectManager& manager, SoundServices& sound, int32_t channel, std::string_view name, int32_t time,
        int32_t volume, int32_t startVolume, bool awaited, bool once);
    ~CSE() override;

    void Update() override;
    CWave* Sound() const override { return wave_.get(); }

    bool Slotless() const { return number_ < 0; }
    bool Awaited() const { return awaited_; }
    void SetAwaited(bool awaited) { awaited_ = awaited; }
    /// Fades out over `frames` and ends, awaited as asked.
    void FadeOutEffect(bool awaited, int32_t frames);
    /// Silences the sound, keeping the object (the boss key).
    void StopSound();
    /// Sends the volume again and plays the sound from its start, as it played before.
    void RestartSound();

private:
    void ApplyEffectVolume();
    bool PlaysLooped() const { return !Slotless() && !once_; }

    WavePtr wave_;
    bool awaited_ = false;
    bool once_ = false;
};

}  // namespace kovra
