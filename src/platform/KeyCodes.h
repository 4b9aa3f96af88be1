#pragma once
// Keyboard key codes. The settings file stores keys as these codes (the scan-code numbering
// of the PC keyboard, extended keys at 0x80 and above), so they are the engine's key names.

#include <cstdint>

namespace kovra::key {

using Code = uint8_t;

inline constexpr Code kNone = 0x00;
inline constexpr Code kEscape = 0x01;
inline constexpr Code k1 = 0x02, k2 = 0x03, k3 = 0x04, k4 = 0x05, k5 = 0x06;
inline constexpr Code k6 = 0x07, k7 = 0x08, k8 = 0x09, k9 = 0x0A, k0 = 0x0B;
inline constexpr Code kMinus = 0x0C, kEquals = 0x0D, kBackspace = 0x0E, kTab = 0x0F;
inline constexpr Code kQ = 0x10, kW = 0x11, kE = 0x12, kR = 0x13, kT = 0x14;
inline constexpr Code kY = 0x15, kU = 0x16, kI = 0x17, kO = 0x18, kP = 0x19;
inline constexpr Code kLeftBracket = 0x1A, kRightBracket = 0x1B, kReturn = 0x1C;
inline constexpr Code kLeftControl = 0x1D;
inline constexpr Code kA = 0x1E, kS = 0x1F, kD = 0x20, kF = 0x21, kG = 0x22;
inline constexpr Code kH = 0x23, kJ = 0x24, kK = 0x25, kL = 0x26;
inline constexpr Code kSemicolon = 0x27, kApostrophe = 0x28, kGrave = 0x29;
inline constexpr Code kLeftShift = 0x2A, kBackslash = 0x2B;
inline constexpr Code kZ = 0x2C, kX = 0x2D, kC = 0x2E, kV = 0x2F, kB = 0x30, kN = 0x31;
inline constexpr Code kM = 0x32, kComma = 0x33, kPeriod = 0x34, kSlash = 0x35;
inline constexpr Code kRightShift = 0x36, kMultiply = 0x37, kLeftAlt = 0x38, kSpace = 0x39;
inline constexpr Code kCapsLock = 0x3A;
inline constexpr Code kF1 = 0x3B, kF2 = 0x3C, kF3 = 0x3D, kF4 = 0x3E, kF5 = 0x3F;
inline constexpr Code kF6 = 0x40, kF7 = 0x41, kF8 = 0x42, kF9 = 0x43, kF10 = 0x44;
inline constexpr Code kNumLock = 0x45, kScrollLock = 0x46;
inline constexpr Code kNumpad7 = 0x47, kNumpad8 = 0x48, kNumpad9 = 0x49, kSubtract = 0x4A;
inline constexpr Code kNumpad4 = 0x4B, kNumpad5 = 0x4C, kNumpad6 = 0x4D, kAdd = 0x4E;
inline constexpr Code kNumpad1 = 0x4F, kNumpad2 = 0x50, kNumpad3 = 0x51;
inline constexpr Code kNumpad0 = 0x52, kDecimal = 0x53;
inline constexpr Code kOem102 = 0x56, kF11 = 0x57, kF12 = 0x58;
inline constexpr Code kF13 = 0x64, kF14 = 0x65, kF15 = 0x66;
inline constexpr Code kKana = 0x70, kAbntC1 = 0x73, kConvert = 0x79, kNoConvert = 0x7B;
inline constexpr Code kYen = 0x7D, kAbntC2 = 0x7E, kNumpadEquals = 0x8D;
inline constexpr Code kPreviousTrack = 0x90, kAt = 0x91, kColon = 0x92, kUnderline = 0x93;
inline constexpr Code kKanji = 0x94, kStop = 0x95, kNextTrack = 0x99;
inline constexpr Code kNumpadEnter = 0x9C, kRightControl = 0x9D;
inline constexpr Code kMute = 0xA0, kCalculator = 0xA1, kPlayPause = 0xA2, kMediaStop = 0xA4;
inline constexpr Code kVolumeDown = 0xAE, kVolumeUp = 0xB0, kWebHome = 0xB2;
inline constexpr Code kNumpadComma = 0xB3, kDivide = 0xB5, kSysRq = 0xB7, kRightAlt = 0xB8;
inline constexpr Code kPause = 0xC5, kHome = 0xC7, kUp = 0xC8, kPageUp = 0xC9;
inline constexpr Code kLeft = 0xCB, kRight = 0xCD, kEnd = 0xCF, kDown = 0xD0, kPageDown = 0xD1;
inline constexpr Code kInsert = 0xD2, kDelete = 0xD3;
inline constexpr Code kLeftWindows = 0xDB, kRightWindows = 0xDC, kApps = 0xDD;
inline constexpr Code kPower = 0xDE, kSleep = 0xDF, kWebSearch = 0xE5, kWebBack = 0xEA;
inline constexpr Code kMail = 0xEC, kMediaSelect = 0xED;

}  // namespace kovra::key
