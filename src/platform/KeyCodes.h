#pragma once
// Keyboard key codes. The settings file stores keys as these codes (the scan-code numbering
// of the PC keyboard, extended keys at 0x80 and above), so they are the engine's key names.

#include <cstdint>
#include <string_view>

namespace kovra::key {

using Code = uint8_t;

// Every key the engine knows: name (as scripted input and the tools write it) and code.
#define KOVRA_KEY_CODES(KEY) \
    KEY(Escape, 0x01) \
    KEY(1, 0x02) \
    KEY(2, 0x03) \
    KEY(3, 0x04) \
    KEY(4, 0x05) \
    KEY(5, 0x06) \
    KEY(6, 0x07) \
    KEY(7, 0x08) \
    KEY(8, 0x09) \
    KEY(9, 0x0A) \
    KEY(0, 0x0B) \
    KEY(Minus, 0x0C) \
    KEY(Equals, 0x0D) \
    KEY(Backspace, 0x0E) \
    KEY(Tab, 0x0F) \
    KEY(Q, 0x10) \
    KEY(W, 0x11) \
    KEY(E, 0x12) \
    KEY(R, 0x13) \
    KEY(T, 0x14) \
    KEY(Y, 0x15) \
    KEY(U, 0x16) \
    KEY(I, 0x17) \
    KEY(O, 0x18) \
    KEY(P, 0x19) \
    KEY(LeftBracket, 0x1A) \
    KEY(RightBracket, 0x1B) \
    KEY(Return, 0x1C) \
    KEY(LeftControl, 0x1D) \
    KEY(A, 0x1E) \
    KEY(S, 0x1F) \
    KEY(D, 0x20) \
    KEY(F, 0x21) \
    KEY(G, 0x22) \
    KEY(H, 0x23) \
    KEY(J, 0x24) \
    KEY(K, 0x25) \
    KEY(L, 0x26) \
    KEY(Semicolon, 0x27) \
    KEY(Apostrophe, 0x28) \
    KEY(Grave, 0x29) \
    KEY(LeftShift, 0x2A) \
    KEY(Backslash, 0x2B) \
    KEY(Z, 0x2C) \
    KEY(X, 0x2D) \
    KEY(C, 0x2E) \
    KEY(V, 0x2F) \
    KEY(B, 0x30) \
    KEY(N, 0x31) \
    KEY(M, 0x32) \
    KEY(Comma, 0x33) \
    KEY(Period, 0x34) \
    KEY(Slash, 0x35) \
    KEY(RightShift, 0x36) \
    KEY(Multiply, 0x37) \
    KEY(LeftAlt, 0x38) \
    KEY(Space, 0x39) \
    KEY(CapsLock, 0x3A) \
    KEY(F1, 0x3B) \
    KEY(F2, 0x3C) \
    KEY(F3, 0x3D) \
    KEY(F4, 0x3E) \
    KEY(F5, 0x3F) \
    KEY(F6, 0x40) \
    KEY(F7, 0x41) \
    KEY(F8, 0x42) \
    KEY(F9, 0x43) \
    KEY(F10, 0x44) \
    KEY(NumLock, 0x45) \
    KEY(ScrollLock, 0x46) \
    KEY(Numpad7, 0x47) \
    KEY(Numpad8, 0x48) \
    KEY(Numpad9, 0x49) \
    KEY(Subtract, 0x4A) \
    KEY(Numpad4, 0x4B) \
    KEY(Numpad5, 0x4C) \
    KEY(Numpad6, 0x4D) \
    KEY(Add, 0x4E) \
    KEY(Numpad1, 0x4F) \
    KEY(Numpad2, 0x50) \
    KEY(Numpad3, 0x51) \
    KEY(Numpad0, 0x52) \
    KEY(Decimal, 0x53) \
    KEY(Oem102, 0x56) \
    KEY(F11, 0x57) \
    KEY(F12, 0x58) \
    KEY(F13, 0x64) \
    KEY(F14, 0x65) \
    KEY(F15, 0x66) \
    KEY(Kana, 0x70) \
    KEY(AbntC1, 0x73) \
    KEY(Convert, 0x79) \
    KEY(NoConvert, 0x7B) \
    KEY(Yen, 0x7D) \
    KEY(AbntC2, 0x7E) \
    KEY(NumpadEquals, 0x8D) \
    KEY(PreviousTrack, 0x90) \
    KEY(At, 0x91) \
    KEY(Colon, 0x92) \
    KEY(Underline, 0x93) \
    KEY(Kanji, 0x94) \
    KEY(Stop, 0x95) \
    KEY(NextTrack, 0x99) \
    KEY(NumpadEnter, 0x9C) \
    KEY(RightControl, 0x9D) \
    KEY(Mute, 0xA0) \
    KEY(Calculator, 0xA1) \
    KEY(PlayPause, 0xA2) \
    KEY(MediaStop, 0xA4) \
    KEY(VolumeDown, 0xAE) \
    KEY(VolumeUp, 0xB0) \
    KEY(WebHome, 0xB2) \
    KEY(NumpadComma, 0xB3) \
    KEY(Divide, 0xB5) \
    KEY(SysRq, 0xB7) \
    KEY(RightAlt, 0xB8) \
    KEY(Pause, 0xC5) \
    KEY(Home, 0xC7) \
    KEY(Up, 0xC8) \
    KEY(PageUp, 0xC9) \
    KEY(Left, 0xCB) \
    KEY(Right, 0xCD) \
    KEY(End, 0xCF) \
    KEY(Down, 0xD0) \
    KEY(PageDown, 0xD1) \
    KEY(Insert, 0xD2) \
    KEY(Delete, 0xD3) \
    KEY(LeftWindows, 0xDB) \
    KEY(RightWindows, 0xDC) \
    KEY(Apps, 0xDD) \
    KEY(Power, 0xDE) \
    KEY(Sleep, 0xDF) \
    KEY(WebSearch, 0xE5) \
    KEY(WebBack, 0xEA) \
    KEY(Mail, 0xEC) \
    KEY(MediaSelect, 0xED)

inline constexpr Code kNone = 0x00;
#define KOVRA_KEY_CONSTANT(name, code) inline constexpr Code k##name = code;
KOVRA_KEY_CODES(KOVRA_KEY_CONSTANT)
#undef KOVRA_KEY_CONSTANT

/// The key's name ("Return", "Numpad8", "F1"), or "" for a code without one.
std::string_view Name(Code code);
/// The code of a key name, compared ignoring ASCII case; kNone for an unknown name.
Code FromName(std::string_view name);

}  // namespace kovra::key
