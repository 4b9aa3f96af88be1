/*
 * Holds the volume logic shared by sound objects. FadeTo and FadeOut restart the percent tween
 * from its current value. The duck tween moves down or up with the current voice. ScaledVolume and
 * ApplyVolume turn these into the number sent to the wave. ReleaseWhenFadedOut ends the object
 * after a fade-out.
 */
#include "scene/CSoundObject.h"

#include <algorithm>
#include <limits>

#include "scene/CObjectManager.h"
#include "sound/CWave.h"

namespace kovra {

namespace {
constexpr int kDuckFrames = 32;
constexpr int32_t kDuckFull = 256, kDuckLowered = 128;
}  // namespace

int32_t FadeFrames(int64_t time) {
    if (time <= 0) return 0;
    // Computed in 64 bits: 100 hundredths give 60 frames, 1 gives 0, which is raised to 1, and
    // huge times clamp to the int32 maximum.
    return static_cast<int32_t>(std::clamp<int64_t>(time * 3 / 5, 1, std::numeric_limits<int32_t>::max()));
}

CSoundObject::CSoundObject(CObjectManager& manager, SoundServices& sound)
    : CObject(manager), sound_(sound) {
    volume_.SetLinear(0, 0, 0);
    // The duck is set once here; AdvanceDuck only moves it along this range and never restarts it.
    duck_.SetLinear(kDuckFrames, kDuckFull, kDuckLowered);
}

void CSoundObject::FadeTo(int32_t time, int32_t target) {
    volume_.SetLinear(FadeFrames(time), volume_.Value(), target);
}

void CSoundObject::FadeOut(int32_t frames) {
    volume_.SetLinear(std::max(frames, 0), volume_.Value(), 0);
    state_ = kFadingOut;
}

void CSoundObject::AdvanceVolume() {
    if (Skipping()) {
        volume_.Finish();
    } else {
        volume_.Advance();
    }
}

void CSoundObject::AdvanceDuck(uint32_t duckSwitch) {
    if (sound_.registry.currentVoice && sound_.settings.Get(duckSwitch) != 0) {
        duck_.Advance();
    } else {
        duck_.StepBack();
    }
}

void CSoundObject::ApplyVolume(int64_t volume) {
    // The sound call is skipped when nothing changed. lastVolume_ starts at −1, so the first call
    // sends any non-negative volume.
    if (volume == lastVolume_) return;
    lastVolume_ = volume;
    if (CWave* wave = Sound()) {
        SetWaveVolume(*wave, static_cast<int32_t>(std::clamp<int64_t>(volume, std::numeric_limits<int32_t>::min(),
                                                                      std::numeric_limits<int32_t>::max())));
    }
}

int64_t CSoundObject::ScaledVolume(uint32_t settingOffset) const {
    // 64-bit math, dividing after each multiply: 50 percent gives 128, and at setting 32 that
    // becomes 64.
    return int64_t{volume_.Value()} * 256 / 100 * sound_.settings.Get(settingOffset) / 64;
}

void CSoundObject::ReleaseWhenFadedOut() {
    if (state_ == kFadingOut && volume_.Finished()) Release();
}

bool CSoundObject::Skipping() const { return Manager().Stage().skipping; }

}  // namespace kovra
