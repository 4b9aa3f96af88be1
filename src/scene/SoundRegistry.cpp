/*
 * Walks the registry's effect and music lists to fade, end, mark or query every live sound at
 * once. The two queries skip objects already deleted but still listed.
 */
#include "scene/SoundRegistry.h"

#include <algorithm>

#include "scene/CBGM.h"
#include "scene/CSE.h"

namespace kovra {

void SoundRegistry::FadeOutAllEffects(int32_t time) {
    for (CSE* effect : effects_) effect->FadeOutEffect(false, FadeFrames(time));
}

void SoundRegistry::ReleaseSlotlessEffects() {
    for (CSE* effect : effects_) {
        // Effects a channel still holds are left alone; only the slotless ones end here.
        if (effect->Slotless()) effect->Release();
    }
}

void SoundRegistry::MarkAllEffectsAwaited() {
    for (CSE* effect : effects_) effect->SetAwaited(true);
}

// Released objects still wait in the registry for the frame's flush; they count as gone.
bool SoundRegistry::AnyEffectAwaited() const {
    return std::any_of(effects_.begin(), effects_.end(),
                       [](const CSE* effect) { return !effect->IsDeleted() && effect->Awaited(); });
}

bool SoundRegistry::AnyMusicFadingOut() const {
    // Deleted music still listed until the flush never counts as fading out.
    return std::any_of(musics_.begin(), musics_.end(),
                       [](const CBGM* music) { return !music->IsDeleted() && music->FadingOut(); });
}

}  // namespace kovra
