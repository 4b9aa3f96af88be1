/*
 * Keeps the set of keys that are down and turns it into two things: the logical word, through the
 * player's map and three fixed maps, and 256-byte arrays of states and first-frame edges.
 * ReadEdges advances a frame count for each key, so it must be called once per frame.
 */
#include "input/CKeyboard.h"

namespace kovra {
namespace {

constexpr std::array<CKeyboard::KeyMap, 3> BuildFixedMaps() {
    std::array<CKeyboard::KeyMap, 3> maps{};
    // The numeric keypad steers in all eight directions; W, A, S and D in four.
    const key::Code keypad[8] = {key::kNumpad8, key::kNumpad9, key::kNumpad6, key::kNumpad3,
                                 key::kNumpad2, key::kNumpad1, key::kNumpad4, key::kNumpad7};
    // Bits go up, up-right, right, down-right, down, down-left, left, up-left, so Numpad9 lands on
    // the up-right bit and Numpad6 on right.
    for (int bit = 0; bit < 8; ++bit) maps[0][bit] = keypad[bit];
    maps[1][0] = key::kW;
    maps[1][2] = key::kD;
    maps[1][4] = key::kS;
    maps[1][6] = key::kA;
    maps[0][8] = key::kReturn;
    maps[1][8] = key::kNumpadEnter;
    maps[2][8] = key::kSpace;
    maps[0][9] = key::kEscape;
    maps[1][9] = key::kBackspace;
    maps[0][10] = key::kTab;
    return maps;
}

}  // namespace

const std::array<CKeyboard::KeyMap, 3> CKeyboard::kFixedMaps = BuildFixedMaps();

uint32_t CKeyboard::Logical() const {
    uint32_t word = 0;
    for (int bit = 0; bit < 32; ++bit) {
        // A bit is set when any of the four maps names a key that is down. Slots holding kNone
        // never match, so an unassigned user slot costs nothing.
        for (const KeyMap* map : {&userMap_, &kFixedMaps[0], &kFixedMaps[1], &kFixedMaps[2]}) {
            key::Code code = (*map)[bit];
            if (code != key::kNone && down_[code]) word |= 1u << bit;
        }
    }
    return word;
}

void CKeyboard::ReadStates(std::array<uint8_t, 256>& states) const {
    for (size_t code = 0; code < 256; ++code) states[code] = down_[code] ? 0x80 : 0;
}

void CKeyboard::ReadEdges(std::array<uint8_t, 256>& edges) {
    for (size_t code = 0; code < 256; ++code) {
        // The count drops to 0 on release. A key held for three frames reads 1, 2, 3 and reports
        // an edge only on the first of them.
        framesDown_[code] = down_[code] ? framesDown_[code] + 1 : 0;
        edges[code] = framesDown_[code] == 1 ? 0x80 : 0;
    }
}

}  // namespace kovra
