#pragma once
// The mascot slots: as many mascots as the game definition asks for (at most 32), created at
// start-up when the mascot list has a row, drawn in slot order so the highest slot is in front.

#include <array>
#include <cstdint>

#include "scene/CMascot.h"
#include "scene/ObjectHolder.h"

namespace kovra {

class MascotTroupe {
public:
    static constexpr int kSlots = 32;

    /// Creates the mascots the definition asks for (item 26, at most 32) when its mascot list
    /// has a row, each added to the scene.
    void Create(CObjectManager& objects, MascotServices& services);
    int Count() const { return count_; }
    /// The mascot of `slot`; null outside the created slots.
    CMascot* At(int slot) const;
    /// Every mascot to its resting place on the window.
    void PlaceOnWindow(int32_t windowX, int32_t windowY, int32_t windowWidth);

private:
    std::array<ObjectHolder, kSlots> holders_;
    int count_ = 0;
};

}  // namespace kovra
