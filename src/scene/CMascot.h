#pragma once
// A mascot: a small animated figure standing on the message window. It blinks now and then,
// bounces when clicked (the clicked figure comes to the front), and can be dragged along the
// window; where it was left is kept in the user settings. Slots 0..31; the troupe holds them.

#include <cstdint>
#include <functional>

#include "scene/CAnimeManager.h"
#include "scene/CMouseCursor.h"
#include "scene/CObject.h"

namespace kovra {

class MascotTroupe;
class SystemDefinition;
class UserSettings;

namespace platform {
class Random;
}

/// What the mascots read of the message window; the game controller fills it each frame.
struct MascotWindow {
    bool exists = false;
    int32_t x = 0, y = 0, width = 0;
    int32_t state = 0;   // 2 while open
    int32_t number = 0;  // the window's style
    int32_t alpha = 0;   // 0..256
};

struct MascotServices {
    CAnimeManager& animes;
    UserSettings& settings;  // the slots' rows and positions
    const SystemDefinition& definition;
    const PointerState& pointer;
    const MascotWindow& window;
    const uint32_t& gameMode;
    platform::Random& random;
    std::function<void(int32_t index)> playSystemSound;
};

class CMascot final : public CObject {
public:
    /// Pixels added to the resting y, frame by frame, when clicked.
    static constexpr int32_t kBounce[10] = {1, 2, 2, 3, 3, 3, 2, 2, 1, 0};
    static constexpr int32_t kIdle = 0, kBlink = 1, kBounceMode = 2;

    CMascot(CObjectManager& manager, MascotServices& services, MascotTroupe& troupe, int32_t slot);

    void Update() override;
    void Draw(CSurface& target, int x, int y) override;
    /// The click: the front figure under the pointer bounces and starts a drag.
    void Highlight() override;
    /// Loads the animation of the slot's row; an empty slot (or a row the list lacks) has none.
    void Refresh() override;
    bool HitTest(int px, int py) override;

    /// The mascot-list row shown; −1 for an empty slot.
    int32_t Row() const { return row_; }
    int32_t Mode() const { return mode_; }
    bool Dragging() const { return dragging_; }
    /// The figure's resting place: y on the window, x within the window's limits.
    void PlaceOnWindow(int32_t windowX, int32_t windowY, int32_t windowWidth);
    /// Exchanges the figures (and their settings entries) of two slots.
    void SwapWith(CMascot& other);

private:
    int32_t LimitX(int32_t x, int32_t windowX, int32_t windowWidth) const;
    void NewCountdown();

    MascotServices& services_;
    MascotTroupe& troupe_;
    int32_t row_ = -1;
    int32_t mode_ = kIdle;
    int32_t countdown_ = 0;
    bool dragging_ = false;
    int32_t grabX_ = 0;
    int32_t restingY_ = 0;
};

}  // namespace kovra
