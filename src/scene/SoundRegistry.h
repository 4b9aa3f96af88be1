#pragma once
// The live music and effect objects, in creation order, and the current voice: the sound
// objects enter and leave the registry themselves, and the game walks it to pause, fade or
// wait on every sound at once.

#include <cstdint>
#include <vector>

#include "scene/ObjectHolder.h"

namespace kovra {

class CBGM;
class CSE;

class SoundRegistry {
public:
    const std::vector<CBGM*>& Musics() const { return musics_; }
    const std::vector<CSE*>& Effects() const { return effects_; }

    /// Every effect stops being awaited and fades to silence over time × 3 ÷ 5 frames, then
    /// ends. (The callers forget their channel holders.)
    void FadeOutAllEffects(int32_t time);
    /// Ends every effect no channel holds.
    void ReleaseSlotlessEffects();
    void MarkAllEffectsAwaited();
    bool AnyEffectAwaited() const;
    /// Whether a music object is fading out to its end.
    bool AnyMusicFadingOut() const;

    /// The voice playing now; music and effects duck while it holds one.
    ObjectHolder currentVoice;

private:
    friend class CBGM;
    friend class CSE;

    std::vector<CBGM*> musics_;
    std::vector<CSE*> effects_;
};

}  // namespace kovra
