/*
 * Holds the eight system sounds in a fixed array indexed like kNames. Load fills the array and
 * Play, IsPlaying and SetVolume read it; indices outside 0..kCount−1 and empty slots are ignored.
 */
#include "sound/SystemSounds.h"

namespace kovra {

bool SystemSounds::Load(CWaveManager& waves, std::string& missing) {
    for (int i = 0; i < kCount; ++i) {
        const std::string name = kNames[static_cast<size_t>(i)];
        WavePtr& sound = sounds_[static_cast<size_t>(i)];
        // Load stops at the first missing name, so the slots after it stay as they were.
        sound = LoadOggOrWav(waves, name);
        if (!sound) {
            missing = name;
            return false;
        }
    }
    return true;
}

void SystemSounds::SetVolume(int32_t volume) {
    for (const WavePtr& sound : sounds_) {
        // Empty slots, as left by a failed Load, are skipped.
        if (sound) SetWaveVolume(*sound, volume);
    }
}

// Full volume first, then the player's: a volume set while the sound was silent takes effect.
void SystemSounds::Play(int32_t index, int32_t volume) {
    if (index < 0 || index >= kCount) return;
    const WavePtr& sound = sounds_[static_cast<size_t>(index)];
    if (!sound) return;
    SetWaveVolume(*sound, 256);
    SetWaveVolume(*sound, volume);
    sound->Play();
}

bool SystemSounds::IsPlaying(int32_t index) const {
    if (index < 0 || index >= kCount) return false;
    const WavePtr& sound = sounds_[static_cast<size_t>(index)];
    // The call is qualified so that it reaches the free function and not this member.
    return sound && kovra::IsPlaying(*sound);
}

}  // namespace kovra
