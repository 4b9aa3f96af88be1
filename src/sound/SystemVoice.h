#pragma once
// The system voices: short lines of the character the player chose to speak the game's own
// words ("SystemVoiceCCNN", ".ogg" else ".wav"). One plays at a time; the game waits for the
// farewell line before it quits.

#include <cstdint>

#include "sound/CWaveManager.h"

namespace kovra {

class SystemVoice {
public:
    /// Plays voice `voice` (0-based) of `character` at `volume` (0..256); nothing for a
    /// negative character or a voice found under neither name.
    void Play(CWaveManager& waves, int32_t character, int32_t voice, int32_t volume);
    bool IsPlaying() const;

private:
    WavePtr current_;
};

}  // namespace kovra
