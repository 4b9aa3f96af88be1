#pragma once
// The player's input choices, kept with the user settings: the key and pad assignments and
// the command given to six inputs.

#include <array>
#include <cstdint>

#include "platform/KeyCodes.h"
#include "platform/PlatformEvent.h"

namespace kovra {

struct InputSettings {
    /// A key for each logical bit, beside the fixed keys; 0 is no key.
    std::array<key::Code, 32> keyMap = DefaultKeyMap();
    bool padEnabled = true;
    /// Logical bit 8 + i follows pad button padMap[i].
    std::array<uint8_t, 12> padMap = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
    /// Commands given to: second mouse button, middle mouse button, button B, button C,
    /// the Ctrl keys and the Shift keys.
    std::array<int32_t, 6> commands = {1, 4, 1, 4, 4, 2};

    static constexpr std::array<key::Code, 32> DefaultKeyMap() {
        std::array<key::Code, 32> map{};
        map[0] = key::kUp;
        map[2] = key::kRight;
        map[4] = key::kDown;
        map[6] = key::kLeft;
        map[8] = key::kZ;
        map[9] = key::kX;
        map[10] = key::kC;
        return map;
    }
};

}  // namespace kovra
