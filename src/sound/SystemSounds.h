#pragma once
// The eight sounds of the system screens (cursor, decision, cancel, refusal, menu, save, start,
// mascot), loaded at start-up and held for the whole run.

#include <array>
#include <cstdint>
#include <string>

#include "sound/CWaveManager.h"

namespace kovra {

class SystemSounds {
public:
    static constexpr int kCount = 8;
    static constexpr std::array<const char*, kCount> kNames = {
        "SystemSE_Cursor", "SystemSE_Select", "SystemSE_Cancel", "SystemSE_Fail",
        "SystemSE_Menu",   "SystemSE_Save",   "SystemSE_Start",  "SystemSE_Mascot"};

    /// Loads each name with ".ogg", else ".wav"; false with the first name that has neither
    /// in `missing` (without its extension).
    bool Load(CWaveManager& waves, std::string& missing);
    /// Every sound's volume, 0..256.
    void SetVolume(int32_t volume);
    /// Sound `index` from its start, once, at `volume` (0..256); nothing outside 0..7.
    void Play(int32_t index, int32_t volume);
    /// Whether sound `index` plays now.
    bool IsPlaying(int32_t index) const;

private:
    std::array<WavePtr, kCount> sounds_;
};

}  // namespace kovra
