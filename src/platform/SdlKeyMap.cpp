/*
 * Maps SDL scan codes to the engine's key codes through one lookup table that is built at compile
 * time from a list of pairs. The list names each physical key once, but several scan codes can
 * lead to the same engine code. Looking a key up is then a bounds check and one index into that
 * table, with no search and no state that changes at run time.
 */
#include "platform/SdlKeyMap.h"

#include <array>

namespace kovra::platform {
namespace {

// One entry of the list: the physical key SDL reports and the engine code it stands for. The scan
// code later serves directly as the index into the lookup table.
struct KeyPair {
    SDL_Scancode scancode;
    key::Code code;
};

// Every key of a PC keyboard, the Japanese and Brazilian extra keys and the media keys.
constexpr KeyPair kKeyPairs[] = {
    {SDL_SCANCODE_ESCAPE, key::kEscape},
    {SDL_SCANCODE_1, key::k1}, {SDL_SCANCODE_2, key::k2}, {SDL_SCANCODE_3, key::k3},
    {SDL_SCANCODE_4, key::k4}, {SDL_SCANCODE_5, key::k5}, {SDL_SCANCODE_6, key::k6},
    {SDL_SCANCODE_7, key::k7}, {SDL_SCANCODE_8, key::k8}, {SDL_SCANCODE_9, key::k9},
    {SDL_SCANCODE_0, key::k0},
    {SDL_SCANCODE_MINUS, key::kMinus}, {SDL_SCANCODE_EQUALS, key::kEquals},
    {SDL_SCANCODE_BACKSPACE, key::kBackspace}, {SDL_SCANCODE_TAB, key::kTab},
    {SDL_SCANCODE_Q, key::kQ}, {SDL_SCANCODE_W, key::kW}, {SDL_SCANCODE_E, key::kE},
    {SDL_SCANCODE_R, key::kR}, {SDL_SCANCODE_T, key::kT}, {SDL_SCANCODE_Y, key::kY},
    {SDL_SCANCODE_U, key::kU}, {SDL_SCANCODE_I, key::kI}, {SDL_SCANCODE_O, key::kO},
    {SDL_SCANCODE_P, key::kP},
    {SDL_SCANCODE_LEFTBRACKET, key::kLeftBracket}, {SDL_SCANCODE_RIGHTBRACKET, key::kRightBracket},
    {SDL_SCANCODE_RETURN, key::kReturn}, {SDL_SCANCODE_LCTRL, key::kLeftControl},
    {SDL_SCANCODE_A, key::kA}, {SDL_SCANCODE_S, key::kS}, {SDL_SCANCODE_D, key::kD},
    {SDL_SCANCODE_F, key::kF}, {SDL_SCANCODE_G, key::kG}, {SDL_SCANCODE_H, key::kH},
    {SDL_SCANCODE_J, key::kJ}, {SDL_SCANCODE_K, key::kK}, {SDL_SCANCODE_L, key::kL},
    {SDL_SCANCODE_SEMICOLON, key::kSemicolon}, {SDL_SCANCODE_APOSTROPHE, key::kApostrophe},
    {SDL_SCANCODE_GRAVE, key::kGrave}, {SDL_SCANCODE_LSHIFT, key::kLeftShift},
    {SDL_SCANCODE_BACKSLASH, key::kBackslash}, {SDL_SCANCODE_NONUSHASH, key::kBackslash},
    {SDL_SCANCODE_Z, key::kZ}, {SDL_SCANCODE_X, key::kX}, {SDL_SCANCODE_C, key::kC},
    {SDL_SCANCODE_V, key::kV}, {SDL_SCANCODE_B, key::kB}, {SDL_SCANCODE_N, key::kN},
    {SDL_SCANCODE_M, key::kM},
    {SDL_SCANCODE_COMMA, key::kComma}, {SDL_SCANCODE_PERIOD, key::kPeriod},
    {SDL_SCANCODE_SLASH, key::kSlash}, {SDL_SCANCODE_RSHIFT, key::kRightShift},
    {SDL_SCANCODE_KP_MULTIPLY, key::kMultiply}, {SDL_SCANCODE_LALT, key::kLeftAlt},
    {SDL_SCANCODE_SPACE, key::kSpace}, {SDL_SCANCODE_CAPSLOCK, key::kCapsLock},
    {SDL_SCANCODE_F1, key::kF1}, {SDL_SCANCODE_F2, key::kF2}, {SDL_SCANCODE_F3, key::kF3},
    {SDL_SCANCODE_F4, key::kF4}, {SDL_SCANCODE_F5, key::kF5}, {SDL_SCANCODE_F6, key::kF6},
    {SDL_SCANCODE_F7, key::kF7}, {SDL_SCANCODE_F8, key::kF8}, {SDL_SCANCODE_F9, key::kF9},
    {SDL_SCANCODE_F10, key::kF10}, {SDL_SCANCODE_F11, key::kF11}, {SDL_SCANCODE_F12, key::kF12},
    {SDL_SCANCODE_F13, key::kF13}, {SDL_SCANCODE_F14, key::kF14}, {SDL_SCANCODE_F15, key::kF15},
    {SDL_SCANCODE_NUMLOCKCLEAR, key::kNumLock}, {SDL_SCANCODE_SCROLLLOCK, key::kScrollLock},
    {SDL_SCANCODE_KP_7, key::kNumpad7}, {SDL_SCANCODE_KP_8, key::kNumpad8},
    {SDL_SCANCODE_KP_9, key::kNumpad9}, {SDL_SCANCODE_KP_MINUS, key::kSubtract},
    {SDL_SCANCODE_KP_4, key::kNumpad4}, {SDL_SCANCODE_KP_5, key::kNumpad5},
    {SDL_SCANCODE_KP_6, key::kNumpad6}, {SDL_SCANCODE_KP_PLUS, key::kAdd},
    {SDL_SCANCODE_KP_1, key::kNumpad1}, {SDL_SCANCODE_KP_2, key::kNumpad2},
    {SDL_SCANCODE_KP_3, key::kNumpad3}, {SDL_SCANCODE_KP_0, key::kNumpad0},
    {SDL_SCANCODE_KP_PERIOD, key::kDecimal}, {SDL_SCANCODE_NONUSBACKSLASH, key::kOem102},
    {SDL_SCANCODE_LANG3, key::kKana}, {SDL_SCANCODE_INTERNATIONAL2, key::kKana},
    {SDL_SCANCODE_INTERNATIONAL1, key::kAbntC1}, {SDL_SCANCODE_INTERNATIONAL4, key::kConvert},
    {SDL_SCANCODE_INTERNATIONAL5, key::kNoConvert}, {SDL_SCANCODE_INTERNATIONAL3, key::kYen},
    {SDL_SCANCODE_KP_COMMA, key::kNumpadComma}, {SDL_SCANCODE_KP_EQUALS, key::kNumpadEquals},
    {SDL_SCANCODE_LANG5, key::kKanji}, {SDL_SCANCODE_AUDIOPREV, key::kPreviousTrack},
    {SDL_SCANCODE_AUDIONEXT, key::kNextTrack}, {SDL_SCANCODE_STOP, key::kStop},
    {SDL_SCANCODE_KP_ENTER, key::kNumpadEnter}, {SDL_SCANCODE_RCTRL, key::kRightControl},
    {SDL_SCANCODE_MUTE, key::kMute}, {SDL_SCANCODE_CALCULATOR, key::kCalculator},
    {SDL_SCANCODE_AUDIOPLAY, key::kPlayPause}, {SDL_SCANCODE_AUDIOSTOP, key::kMediaStop},
    {SDL_SCANCODE_VOLUMEDOWN, key::kVolumeDown}, {SDL_SCANCODE_VOLUMEUP, key::kVolumeUp},
    {SDL_SCANCODE_AC_HOME, key::kWebHome}, {SDL_SCANCODE_KP_DIVIDE, key::kDivide},
    {SDL_SCANCODE_PRINTSCREEN, key::kSysRq}, {SDL_SCANCODE_SYSREQ, key::kSysRq},
    {SDL_SCANCODE_RALT, key::kRightAlt}, {SDL_SCANCODE_PAUSE, key::kPause},
    {SDL_SCANCODE_HOME, key::kHome}, {SDL_SCANCODE_UP, key::kUp},
    {SDL_SCANCODE_PAGEUP, key::kPageUp}, {SDL_SCANCODE_LEFT, key::kLeft},
    {SDL_SCANCODE_RIGHT, key::kRight}, {SDL_SCANCODE_END, key::kEnd},
    {SDL_SCANCODE_DOWN, key::kDown}, {SDL_SCANCODE_PAGEDOWN, key::kPageDown},
    {SDL_SCANCODE_INSERT, key::kInsert}, {SDL_SCANCODE_DELETE, key::kDelete},
    {SDL_SCANCODE_LGUI, key::kLeftWindows}, {SDL_SCANCODE_RGUI, key::kRightWindows},
    {SDL_SCANCODE_APPLICATION, key::kApps}, {SDL_SCANCODE_POWER, key::kPower},
    {SDL_SCANCODE_SLEEP, key::kSleep}, {SDL_SCANCODE_AC_SEARCH, key::kWebSearch},
    {SDL_SCANCODE_AC_BACK, key::kWebBack}, {SDL_SCANCODE_MAIL, key::kMail},
    {SDL_SCANCODE_MEDIASELECT, key::kMediaSelect},
};

// Runs during compilation, because kTable below is constexpr. A scan code at or beyond
// SDL_NUM_SCANCODES in kKeyPairs would index the array out of bounds inside a constant expression,
// so the build fails instead of corrupting memory.
constexpr std::array<key::Code, SDL_NUM_SCANCODES> BuildTable() {
    // The braces value-initialise every slot to zero. Each scan code the list leaves out keeps
    // that zero code.
    std::array<key::Code, SDL_NUM_SCANCODES> table{};
    // A later pair for the same scan code would overwrite an earlier one. Distinct scan codes can
    // share a code, for example SDL_SCANCODE_BACKSLASH and SDL_SCANCODE_NONUSHASH both give
    // key::kBackslash, and SDL_SCANCODE_PRINTSCREEN and SDL_SCANCODE_SYSREQ both give key::kSysRq.
    // The table therefore cannot be read backwards into one scan code.
    for (const KeyPair& pair : kKeyPairs) table[pair.scancode] = pair.code;
    return table;
}

// One key::Code per possible scan code, so a lookup is a single array access.
constexpr std::array<key::Code, SDL_NUM_SCANCODES> kTable = BuildTable();

}  // namespace

key::Code KeyCodeFromScancode(SDL_Scancode scancode) {
    // SDL_Scancode is an enum, so any integer cast to it can arrive here. Without this check a
    // value such as SDL_NUM_SCANCODES itself would read past the end of kTable; with it, that
    // value returns key::kNone.
    if (scancode < 0 || scancode >= SDL_NUM_SCANCODES) return key::kNone;
    return kTable[scancode];
}

}  // namespace kovra::platform
