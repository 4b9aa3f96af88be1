#pragma once
// The game pad: stick position and buttons, folded into logical buttons through the pad map.

#include <array>
#include <bitset>
#include <cstdint>

namespace kovra {

class CJoystick {
public:
    explicit CJoystick(const std::array<uint8_t, 12>& padMap) : padMap_(padMap) {}

    /// A pad was attached or taken away; either way it starts at rest.
    void SetConnected(bool connected);
    bool IsConnected() const { return connected_; }
    void SetStick(int x, int y);
    void SetButtonDown(int button, bool down);

    /// Stick directions, then logical bit 8 + i for each pad button padMap[i] down.
    uint32_t Logical() const;

private:
    std::array<uint8_t, 12> padMap_;
    bool connected_ = false;
    int x_ = 0;
    int y_ = 0;
    std::bitset<32> buttons_;
};

}  // namespace kovra
