#pragma once
// The script's sixteen sound-effect channels, each holding at most one effect.

#include <array>
#include <cstdint>

#include "scene/CSE.h"
#include "scene/ObjectHolder.h"

namespace kovra {

class EffectChannels {
public:
    static constexpr int kCount = 16;

    static bool Valid(int32_t channel) { return channel >= 0 && channel < kCount; }
    /// The channel's holder; the channel must be Valid.
    ObjectHolder& Holder(int32_t channel) { return holders_[static_cast<size_t>(channel)]; }
    /// The channel's effect; null for none.
    CSE* Effect(int32_t channel) const { return static_cast<CSE*>(holders_[static_cast<size_t>(channel)].Get()); }

    /// Ends the channel's effect and frees the channel.
    void Release(int32_t channel);
    /// Silences every held effect, keeping it (while the boss key shows its picture)...
    void StopSounds();
    /// ...and plays them from their start again, at their volume (the boss key hides).
    void RestartSounds();

private:
    std::array<ObjectHolder, kCount> holders_;
};

}  // namespace kovra
