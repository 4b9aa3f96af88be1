/*
 * Names the byte offsets inside the 1,628-byte user settings block, so code that reads or writes
 * the block can address each value by name. Arrays are given by their first offset and an element
 * count in the comment. Each array ends where the next named value begins: for example, 109 slot
 * marks of 4 bytes fill offsets 0..435, so kPadMap starts at 436. kKeptOnReset collects the
 * offsets a reset request leaves untouched.
 */
#pragma once
// Byte offsets of the values in the 1,628-byte user settings block. Each is a 32-bit
// little-endian integer unless its comment says otherwise.

#include <cstdint>

namespace kovra::settings {

inline constexpr uint32_t kBlockSize = 1628;

// Slot mark n sits at kSlotMarks + 4 × n, for n from 0 to 108. The 109 × 4 = 436 bytes end right
// where kPadMap begins.
inline constexpr uint32_t kSlotMarks = 0;  // 109 × 4: 0/1 mark per save slot code
inline constexpr uint32_t kSlotMarkCount = 109;
// Holds one byte per logical button: button 8 is at 436 and button 19 is at 447, so the key map
// starts at 448.
inline constexpr uint32_t kPadMap = 436;    // 12 bytes: pad button of logical buttons 8-19
// Holds one byte per bit: bit 0 is at 448 and bit 31 is at 479, just before the font face.
inline constexpr uint32_t kKeyMap = 448;    // 32 bytes: key code per logical bit 0-31
inline constexpr uint32_t kFontFace = 480;  // 32 bytes: zero-terminated face name
// The face name and its terminator must fit in these 32 bytes, so the name has at most 31
// characters, ending before offset 512.
inline constexpr uint32_t kFontFaceSize = 32;
inline constexpr uint32_t kResetRequest = 512;
inline constexpr uint32_t kSoftwareFallback = 516;  // cleared when the software back-end was used
inline constexpr uint32_t kUseDirect3D = 520;
inline constexpr uint32_t kUsePad = 524;
inline constexpr uint32_t kControlBarKeepShown = 528;
inline constexpr uint32_t kSaveBarKeepShown = 532;
inline constexpr uint32_t kAutoBarKeepShown = 536;
inline constexpr uint32_t kFullScreen = 540;
inline constexpr uint32_t kSaveBarEnabled = 544;
inline constexpr uint32_t kSkipReadOnly = 548;
inline constexpr uint32_t kVoiceLowersMusic = 552;
inline constexpr uint32_t kVoiceLowersEffects = 556;
inline constexpr uint32_t kHelpChips = 560;
inline constexpr uint32_t kShowNotices = 564;
inline constexpr uint32_t kConfigSwitch568 = 568;
inline constexpr uint32_t kConfigSwitch572 = 572;  // stored only
inline constexpr uint32_t kShowMusicTitle = 576;
inline constexpr uint32_t kReadTextAtOnce = 580;
inline constexpr uint32_t kReadSkipAfterAdvance = 584;
inline constexpr uint32_t kPunctuationPause = 588;
inline constexpr uint32_t kStopAtChoices = 592;
inline constexpr uint32_t kStopVoiceOnAdvance = 596;
inline constexpr uint32_t kBoldText = 600;
inline constexpr uint32_t kTextGradation = 604;
inline constexpr uint32_t kTransitionsOff = 608;
inline constexpr uint32_t kCharacterEffectsOff = 612;
inline constexpr uint32_t kWindowFadeOff = 616;
inline constexpr uint32_t kMenuEffectsOff = 620;
// Confirmation switch k is at 624 + 4 × k, for k from 0 to 7. The eight named offsets below are
// exactly these, from save-on-screen at 624 to quit at 652.
inline constexpr uint32_t kFirstConfirmation = 624;  // 8 × 4: ask before these commands
inline constexpr uint32_t kConfirmSaveOnScreen = 624;
inline constexpr uint32_t kConfirmLoadOnScreen = 628;
inline constexpr uint32_t kConfirmSaveOnBar = 632;
inline constexpr uint32_t kConfirmLoadOnBar = 636;
inline constexpr uint32_t kConfirmBack = 640;
inline constexpr uint32_t kConfirmForward = 644;
inline constexpr uint32_t kConfirmTitle = 648;
inline constexpr uint32_t kConfirmQuit = 652;
inline constexpr uint32_t kRunInBackground = 656;
inline constexpr uint32_t kSoundInBackground = 660;
inline constexpr uint32_t kAltMessageWindow = 668;
inline constexpr uint32_t kRuledLines = 672;
inline constexpr uint32_t kRefreshSyncMode = 680;
inline constexpr uint32_t kWindowSize = 684;
inline constexpr uint32_t kFullScreenRate = 688;
inline constexpr uint32_t kMovieSetting = 692;
inline constexpr uint32_t kWindowLeft = 696;
inline constexpr uint32_t kWindowTop = 700;
inline constexpr uint32_t kSaveListFirst = 704;
inline constexpr uint32_t kConfigScroll = 708;
// Four words at 712, 716, 720 and 724; the music volume follows at 728.
inline constexpr uint32_t kExtraModeValues = 712;  // 4 × 4
inline constexpr uint32_t kMusicVolume = 728;
inline constexpr uint32_t kEffectVolume = 732;
inline constexpr uint32_t kVoiceVolume = 736;
inline constexpr uint32_t kSystemSoundVolume = 740;
inline constexpr uint32_t kSystemVoiceVolume = 744;
inline constexpr uint32_t kMouseCursor = 748;
inline constexpr uint32_t kTextSpeed = 752;
inline constexpr uint32_t kAutoSpeed = 756;
inline constexpr uint32_t kWindowOpacity = 760;
inline constexpr uint32_t kLastSaveSlot = 764;
// Play time is kept as four counters, hours down to frames, in the consecutive words 768 to 780.
inline constexpr uint32_t kPlayHours = 768;
inline constexpr uint32_t kPlayMinutes = 772;
inline constexpr uint32_t kPlaySeconds = 776;
inline constexpr uint32_t kPlayFrames = 780;
inline constexpr uint32_t kTextOutline = 784;
// Six words at 788..811, one per listed input in that order, so the Shift command is at 808.
inline constexpr uint32_t kFirstInputCommand =
    788;                                          // 6 × 4: second, middle mouse, B, C, Ctrl, Shift
// Eight words at 812..843. kConfigLastFocus at 832 is the sixth of them (812 + 5 × 4).
inline constexpr uint32_t kFirstLastFocus = 812;  // 8 × 4: last focused item of eight menus
inline constexpr uint32_t kConfigLastFocus = 832;
inline constexpr uint32_t kSystemVoiceCharacter = 844;
inline constexpr uint32_t kWindowFadeFrames = 848;
// Mascot n's state is at 852 + 4 × n for n from 0 to 31. The 32 × 4 = 128 bytes end at 979, just
// before the positions.
inline constexpr uint32_t kMascotStates = 852;     // 32 × 4
// Uses the same layout as the states: 980 + 4 × n, ending at 1107, before the backlog capacity.
inline constexpr uint32_t kMascotPositions = 980;  // 32 × 4
inline constexpr uint32_t kBacklogCapacity = 1108;
inline constexpr uint32_t kChoiceHistoryCapacity = 1112;

/// The values a reset request keeps: display and pad choices.
inline constexpr uint32_t kKeptOnReset[] = {kUseDirect3D,     kUsePad,         kFullScreen,
                                            kRefreshSyncMode, kFullScreenRate, kMovieSetting};

}  // namespace kovra::settings
