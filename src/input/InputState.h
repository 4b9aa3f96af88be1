#pragma once
// What the input looked like this frame: written once per frame by the sampling step, read by
// everything else in the engine.

#include <array>
#include <cstdint>

namespace kovra {

struct InputState {
    uint32_t triggered = 0;  // logical buttons pressed this frame, with repeat
    uint32_t held = 0;       // logical buttons down
    std::array<uint8_t, 256> keyEdges{};   // nonzero only on a key's first frame down
    std::array<uint8_t, 256> keyStates{};  // 0x80 for each key down
    int mouseX = -1;  // game-screen pixels; -1, -1 without a client area
    int mouseY = -1;
    uint8_t first = 0;  // mouse button state bytes (mousestate::)
    uint8_t second = 0;
    uint8_t middle = 0;
    int wheel = 0;  // this frame's wheel delta, 120 per notch

    // The input of the last frame sampled while the script's skip label was set; nothing
    // else sees input then.
    struct HeldBack {
        uint32_t triggered = 0;
        uint32_t held = 0;
        uint8_t first = 0;
        uint8_t second = 0;
        uint8_t middle = 0;
    } heldBack;

    bool swallow = false;     // discard all input at the next sample
    bool cursorShown = true;  // the mouse moved or clicked lately

    bool IsKeyDown(uint8_t code) const { return (keyStates[code] & 0x80) != 0; }
    bool WasKeyPressed(uint8_t code) const { return keyEdges[code] != 0; }
};

}  // namespace kovra
