#pragma once
// What music, effects and voices have in common: a volume in percent that fades along a
// tween, the value last sent to the sound (so the sound is told only of changes), the duck
// that lowers music and effects while a voice plays, and the fade-out (state 5) that ends in
// Release.

#include <cstdint>

#include "scene/CObject.h"
#include "scene/SoundServices.h"

namespace kovra {

class CWave;

/// A script time in hundredths of a second as frames: time × 3 ÷ 5, at least 1; 0 (at once)
/// for a time of 0 or less.
int32_t FadeFrames(int64_t time);

class CSoundObject : public CObject {
public:
    /// State of a fade-out that releases the object at its end.
    static constexpr int32_t kFadingOut = 5;

    /// The volume runs from where it is to `target` percent over `time` in hundredths of a
    /// second (× 3 ÷ 5 frames, at least 1; at once for 0).
    void FadeTo(int32_t time, int32_t target);
    /// The volume runs to 0 over `frames` frames; the object then ends.
    void FadeOut(int32_t frames);
    bool FadingOut() const { return state_ == kFadingOut; }
    /// The volume tween's value, in percent.
    int32_t Volume() const { return volume_.Value(); }
    /// The sound played; null when it could not be loaded.
    virtual CWave* Sound() const = 0;

protected:
    CSoundObject(CObjectManager& manager, SoundServices& sound);

    /// One frame of the volume (finished at once while skipping).
    void AdvanceVolume();
    /// One frame of the duck: down while a voice is current and `duckSwitch` is on, else up.
    void AdvanceDuck(uint32_t duckSwitch);
    /// Sends `volume` (0..256) to the sound when it differs from the last value sent.
    void ApplyVolume(int64_t volume);
    /// The next ApplyVolume sends its value whatever it is.
    void ForgetVolume() { lastVolume_ = -1; }
    /// The volume in the engine's 0..256 scale times the user's `settingOffset` volume
    /// (0..64): (v × 256 ÷ 100) × setting ÷ 64.
    int64_t ScaledVolume(uint32_t settingOffset) const;
    /// Ends the object once its fade-out has run.
    void ReleaseWhenFadedOut();
    bool Skipping() const;

    SoundServices& sound_;
    Tween volume_;
    /// 256 down to 128 over 32 frames; the music and effect volumes are multiplied by it ÷ 256.
    Tween duck_;

private:
    int64_t lastVolume_ = -1;
};

}  // namespace kovra
