/*
 * Plays one sound effect as a scene object. The constructor registers it, loads and starts its
 * wave, and the destructor unregisters it. Each Update advances the volume and the duck, resends
 * the effect volume, and ends the object when its fade-out finishes, or, for a one-shot, when the
 * sound stops or skipping runs.
 */
#include "scene/CSE.h"

#include <algorithm>
#include <string>

#include "data/SettingOffsets.h"

namespace kovra {

CSE::CSE(CObjectManager& manager, SoundServices& sound, int32_t channel, std::string_view name, int32_t time,
         int32_t volume, int32_t startVolume, bool awaited, bool once)
    : CSoundObject(manager, sound), once_(once) {
    number_ = channel;
    // Registration comes before loading, so even an effect whose sound is missing is found by the
    // destructor's erase.
    sound_.registry.effects_.push_back(this);
    const std::string base(name);
    wave_ = LoadWave(sound_.waves, base + ".ogg");
    if (!wave_) wave_ = LoadWave(sound_.waves, base + ".wav");
    if (!wave_) {
        Release();
        return;
    }
    if (Slotless()) {
        volume_.SetLinear(0, volume, volume);
        awaited_ = awaited;
    } else {
        volume_.SetLinear(FadeFrames(time), startVolume, volume);
    }
    ApplyEffectVolume();
    if (PlaysLooped()) {
        wave_->PlayLoop();
    } else {
        wave_->Play();
    }
}

CSE::~CSE() {
    auto& effects = sound_.registry.effects_;
    effects.erase(std::find(effects.begin(), effects.end(), this));
}

void CSE::Update() {
    if (!wave_) return;
    AdvanceVolume();
    if (!Slotless() && volume_.Finished()) awaited_ = false;
    AdvanceDuck(settings::kVoiceLowersEffects);
    ApplyEffectVolume();
    ReleaseWhenFadedOut();
    if (Slotless() && (Skipping() || !IsPlaying(*wave_))) Release();
}

void CSE::FadeOutEffect(bool awaited, int32_t frames) {
    awaited_ = awaited;
    FadeOut(frames);
}

void CSE::StopSound() {
    if (wave_) wave_->Stop();
}

void CSE::RestartSound() {
    if (!wave_) return;
    ForgetVolume();
    ApplyEffectVolume();
    if (PlaysLooped()) {
        wave_->PlayLoop();
    } else {
        wave_->Play();
    }
}

void CSE::ApplyEffectVolume() {
    // The percent volume is scaled by the effect setting, then by the duck: 100 percent at setting
    // 64 gives 256, and 128 while fully ducked.
    ApplyVolume(ScaledVolume(settings::kEffectVolume) * duck_.Value() / 256);
}

}  // namespace kovra
