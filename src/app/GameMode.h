#pragma once
// The game-flow modes: exactly one is current; system screens, saving, loading and quitting
// are requested by storing a new one, which the game controller acts on in its next update.

#include <cstdint>

namespace kovra::gamemode {

inline constexpr uint32_t kPlaying = 1;
inline constexpr uint32_t kWindowsHidden = 2;
inline constexpr uint32_t kWindowsRestored = 4;
inline constexpr uint32_t kSlotActionByCommand = 8;
inline constexpr uint32_t kSaveScreenOpening = 16;
inline constexpr uint32_t kSaveScreenOpen = 32;
inline constexpr uint32_t kSaveScreenClosing = 64;
inline constexpr uint32_t kSlotActionFromScreen = 128;
inline constexpr uint32_t kLoad = 256;
inline constexpr uint32_t kAfterLoad = 512;
inline constexpr uint32_t kReturnToTitle = 1024;
inline constexpr uint32_t kExitScreen = 2048;
inline constexpr uint32_t kConfigScreenOpening = 4096;
inline constexpr uint32_t kConfigScreenOpen = 8192;
inline constexpr uint32_t kAutoRead = 0x4000;
inline constexpr uint32_t kSkipping = 0x8000;
inline constexpr uint32_t kBackToChoiceAsked = 0x10000;
inline constexpr uint32_t kBackToChoice = 0x20000;
inline constexpr uint32_t kForwardToChoiceAsked = 0x40000;
inline constexpr uint32_t kForwardToChoice = 0x80000;
inline constexpr uint32_t kReturnToTitleAsked = 0x100000;
inline constexpr uint32_t kQuitAsked = 0x200000;
inline constexpr uint32_t kLeaveViewer = 0x400000;
inline constexpr uint32_t kFirstExtraView = 0x1000000;
inline constexpr uint32_t kQuit = 0x20000000;

}  // namespace kovra::gamemode
