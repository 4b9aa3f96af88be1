#pragma once
// Which keys are down, sampled once per frame so that a key press is seen as an edge in
// exactly one frame.

#include <bitset>

#include "platform/KeyCodes.h"
#include "platform/PlatformEvent.h"

namespace kovra {

class KeyboardState {
public:
    /// Follows key events between samples.
    void OnEvent(const platform::PlatformEvent& event);
    /// Takes this frame's sample. After DiscardNextSample the sample sees no key at all.
    void Sample();
    void DiscardNextSample() { discardNext_ = true; }
    /// Forgets every key (the window lost the keyboard and will not report releases).
    void ReleaseAll() { live_.reset(); }

    bool IsDown(key::Code code) const { return current_[code]; }
    /// Went down since the previous sample.
    bool WasPressed(key::Code code) const { return current_[code] && !previous_[code]; }
    bool IsAltDown() const { return IsDown(key::kLeftAlt) || IsDown(key::kRightAlt); }

private:
    std::bitset<256> live_;
    std::bitset<256> current_;
    std::bitset<256> previous_;
    bool discardNext_ = false;
};

}  // namespace kovra
