#pragma once
// The mouse: pointer position in client pixels and the three buttons' states per frame, with
// double clicks.

#include <array>
#include <cstdint>

namespace kovra {

class CMouse {
public:
    enum Button { kFirst = 0, kSecond = 1, kMiddle = 2 };

    static constexpr uint32_t kDoubleClickMs = 320;
    static constexpr int kDoubleClickDistance = 3;

    /// Pointer positions are kept within ± the size of the whole desktop.
    void SetLimits(int width, int height);
    void MoveTo(int x, int y);
    void SetButtonDown(Button button, bool down) { down_[button] = down; }
    /// A wheel turn; the latest one counts, in units of 120 per notch.
    void Wheel(int notches) { wheelDelta_ = notches * 120; }
    void ReleaseAll() { down_ = {}; }

    int X() const { return x_; }
    int Y() const { return y_; }
    /// Advances the three state bytes by one frame at time `nowMs`.
    void ReadButtons(uint32_t nowMs, std::array<uint8_t, 3>& states);
    /// The last wheel delta, which is then forgotten.
    int TakeWheel();

private:
    int limitX_ = 32767;
    int limitY_ = 32767;
    int x_ = 0;
    int y_ = 0;
    std::array<bool, 3> down_{};
    std::array<uint8_t, 3> states_{};
    std::array<uint32_t, 3> pressTime_{};
    std::array<int, 3> pressX_{};
    std::array<int, 3> pressY_{};
    std::array<bool, 3> pressedBefore_{};
    int wheelDelta_ = 0;
};

}  // namespace kovra
