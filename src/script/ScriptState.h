#pragma once
// The main script's state: 2 while it runs, 1 once stopped, and every other value one
// condition the script waits for, released by the scheduler or by the part that owns it.

#include <cstdint>

namespace kovra::scriptstate {

inline constexpr uint32_t kStopped = 1;
inline constexpr uint32_t kRunning = 2;
inline constexpr uint32_t kAdvanceInput = 4;         // a message waits for the player
inline constexpr uint32_t kClickInText = 8;          // a click wait inside a message
inline constexpr uint32_t kAdvanceItself = 16;       // the message advances once shown
inline constexpr uint32_t kAfterText = 32;           // continue once shown or voiced, window kept
inline constexpr uint32_t kVoiceTimed = 64;          // wait for a point in the message's voice
inline constexpr uint32_t kTransition = 0x80;        // transitions and screen effects
inline constexpr uint32_t kBackground = 0x100;
inline constexpr uint32_t kCharacter = 0x200;
inline constexpr uint32_t kWindowOpen = 0x400;
inline constexpr uint32_t kWindowGone = 0x800;
inline constexpr uint32_t kSoundEffect = 0x1000;
inline constexpr uint32_t kMusic = 0x2000;
inline constexpr uint32_t kMovie = 0x4000;
inline constexpr uint32_t kFrames = 0x8000;          // a timed wait
inline constexpr uint32_t kSelectMenu = 0x10000;
inline constexpr uint32_t kButtonMenu = 0x20000;
inline constexpr uint32_t kMessageBox = 0x40000;
inline constexpr uint32_t kSaveScreen = 0x80000;
inline constexpr uint32_t kConfigScreen = 0x100000;
inline constexpr uint32_t kScriptObjects = 0x200000;
inline constexpr uint32_t kGroups = 0x400000;
inline constexpr uint32_t kExtraMode = 0x800000;
inline constexpr uint32_t kFrameDrawn = 0x1000000;

/// A short name of a state for people reading dumps and logs, or nullptr for a value that is
/// no state.
constexpr const char* Name(uint32_t state) {
    switch (state) {
        case kStopped:
            return "stopped";
        case kRunning:
            return "running";
        case kAdvanceInput:
            return "advance input wait";
        case kClickInText:
            return "click wait in text";
        case kAdvanceItself:
            return "message advancing itself";
        case kAfterText:
            return "after text wait";
        case kVoiceTimed:
            return "voice position wait";
        case kTransition:
            return "transition wait";
        case kBackground:
            return "background wait";
        case kCharacter:
            return "character wait";
        case kWindowOpen:
            return "window opening";
        case kWindowGone:
            return "window closing";
        case kSoundEffect:
            return "sound effect wait";
        case kMusic:
            return "music wait";
        case kMovie:
            return "movie";
        case kFrames:
            return "timed wait";
        case kSelectMenu:
            return "choice menu";
        case kButtonMenu:
            return "button menu";
        case kMessageBox:
            return "message box";
        case kSaveScreen:
            return "save screen";
        case kConfigScreen:
            return "config screen";
        case kScriptObjects:
            return "script object wait";
        case kGroups:
            return "group wait";
        case kExtraMode:
            return "extra mode";
        case kFrameDrawn:
            return "frame drawn wait";
        default:
            return nullptr;
    }
}

}  // namespace kovra::scriptstate
