#pragma once
// The keyboard: which keys are down, and the key maps that turn them into logical buttons.

#include <array>
#include <bitset>
#include <cstdint>

#include "input/InputSettings.h"
#include "platform/KeyCodes.h"

namespace kovra {

class CKeyboard {
public:
    /// Three fixed keys for each logical bit, beside the player's own.
    using KeyMap = std::array<key::Code, 32>;
    static const std::array<KeyMap, 3> kFixedMaps;

    explicit CKeyboard(const KeyMap& userMap) : userMap_(userMap) {}

    void SetKeyDown(key::Code code, bool down) { down_[code] = down; }
    /// The window lost the keyboard and will not report the releases.
    void ReleaseAll() { down_.reset(); }

    bool IsDown(key::Code code) const { return down_[code]; }
    /// The logical bits whose keys are down.
    uint32_t Logical() const;
    /// 256 bytes, 0x80 for each key down.
    void ReadStates(std::array<uint8_t, 256>& states) const;
    /// 256 bytes: the state of each key on the first frame it is down, else 0.
    void ReadEdges(std::array<uint8_t, 256>& edges);

private:
    KeyMap userMap_;
    std::bitset<256> down_;
    std::array<uint32_t, 256> framesDown_{};
};

}  // namespace kovra
