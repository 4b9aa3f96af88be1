/*
 * Frees single channels, and silences or restarts the effects of all sixteen, skipping empty
 * channels.
 */
#include "scene/EffectChannels.h"

namespace kovra {

void EffectChannels::Release(int32_t channel) {
    ObjectHolder& holder = Holder(channel);
    if (holder) holder->Release();
    // Reset runs even for an empty channel, so the channel is free afterwards either way.
    holder.Reset();
}

void EffectChannels::StopSounds() {
    for (int channel = 0; channel < kCount; ++channel) {
        if (CSE* effect = Effect(channel)) effect->StopSound();
    }
}

void EffectChannels::RestartSounds() {
    for (int channel = 0; channel < kCount; ++channel) {
        if (CSE* effect = Effect(channel)) effect->RestartSound();
    }
}

}  // namespace kovra
