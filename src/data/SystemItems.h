#pragma once
// The 446 items of the game-definition record: their numbers, types, names and what each is
// for. The record reader, the definition compiler and the dump all work from this one list.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kovra {

inline constexpr int kSystemItemCount = 446;

struct SystemItemInfo {
    int number;           // 1..446, the item's place in the file
    uint32_t type;        // typecode::kText or typecode::kInteger
    std::string name;     // unique, as written in definition sources
    std::string comment;  // what the engine does with the value
};

/// Items 1..446 in file order (entry i is item i + 1).
const std::vector<SystemItemInfo>& SystemItems();
/// The item of that name, or nullptr.
const SystemItemInfo* FindSystemItem(std::string_view name);
/// Type of item `number` (1..446).
uint32_t SystemItemType(int number);

/// Numbers of the items the engine reads by name.
namespace sysitem {
inline constexpr int kInstanceName = 2;
inline constexpr int kWindowTitle = 3;
inline constexpr int kDiscVolumeLabel = 5;
inline constexpr int kMissingArchiveMessage = 6;
inline constexpr int kGameWidth = 9;
inline constexpr int kGameHeight = 10;
inline constexpr int kDefaultFontFace = 11;
inline constexpr int kDefaultMouseCursor = 12;
inline constexpr int kDefaultSaveBar = 13;
inline constexpr int kDefaultHelpChips = 14;
inline constexpr int kDefaultNotices = 15;
inline constexpr int kDefaultMusicTitle = 16;
inline constexpr int kDefaultSkipReadOnly = 17;
inline constexpr int kDefaultVoiceLowersMusic = 18;
inline constexpr int kDefaultVoiceLowersEffects = 19;
inline constexpr int kThumbnailWidth = 20;
inline constexpr int kThumbnailHeight = 21;
inline constexpr int kBottomBand = 24;  // also the bar size: the scroll bar's width
inline constexpr int kMascotCount = 26;
inline constexpr int kCharacterBaseY = 27;
inline constexpr int kCharacterZoomCentreY = 28;
inline constexpr int kBacklogFacePrefix = 31;
inline constexpr int kStartScriptName = 34;
inline constexpr int kStartScriptEntry = 35;
inline constexpr int kTitleScriptName = 36;
inline constexpr int kTitleScriptEntry = 37;
inline constexpr int kFirstUpdateArchiveName = 40;  // 40..47
inline constexpr int kFirstTableFileName = 48;      // 48..68, tables #0..#20
inline constexpr int kLoadingAnimation = 69;
inline constexpr int kMessageWindowPicture = 79;
inline constexpr int kMessageWindowAltPicture = 80;
inline constexpr int kMessageRulePicture = 81;
inline constexpr int kMessageWindowX = 82;
inline constexpr int kMessageWindowY = 83;
inline constexpr int kMessageTextX = 84;
inline constexpr int kMessageTextY = 85;
inline constexpr int kMessageTextWidth = 86;
inline constexpr int kRubyRoom = 87;
inline constexpr int kFaceFramePicture = 96;
inline constexpr int kFaceX = 97;
inline constexpr int kFaceY = 98;
inline constexpr int kMascotLeft = 99;  // offsets from the message window: left, right, vertical
inline constexpr int kMascotRight = 100;
inline constexpr int kMascotY = 101;
inline constexpr int kNamePlatePicture = 102;
inline constexpr int kNamePlateOnTop = 103;
inline constexpr int kNamePlateX = 104;
inline constexpr int kNamePlateY = 105;
inline constexpr int kNameCentreX = 108;
inline constexpr int kNameCentreY = 109;
inline constexpr int kSystemBoxPicture = 124;
inline constexpr int kSystemBoxX = 125;
inline constexpr int kSystemBoxY = 126;
inline constexpr int kFirstBacklogFrame = 127;  // 127..129 normal, 130..132 highlighted
inline constexpr int kBacklogVoiceMark = 133;  // a motion of the system sprite set
inline constexpr int kBacklogFaceX = 134;
inline constexpr int kBacklogFaceY = 135;
inline constexpr int kBacklogVoiceX = 136;
inline constexpr int kBacklogVoiceY = 137;
inline constexpr int kBacklogTextX = 138;
inline constexpr int kFirstChoicePicture = 200;  // 200..202 normal, 203..205 highlighted
inline constexpr int kMouseCursorMotion = 215;  // kind 0; kind 1 is the next item
inline constexpr int kLoadingFrame = 217;
inline constexpr int kFirstSystemColour = 306;  // colour n: 306 + 3n .. 308 + 3n
inline constexpr int kFirstFontSlot = 363;      // slot s: 359 + 4s .. 362 + 4s
inline constexpr int kScriptChaining = 427;
inline constexpr int kExtraCommandItems = 435;
inline constexpr int kResultVariable = 437;
inline constexpr int kFirstParameterVariable = 438;  // 438..445
}  // namespace sysitem

/// Largest thumbnail a save slot holds, in bytes (width × height × 4).
inline constexpr int64_t kMaxThumbnailBytes = 53200;
/// Mascot holders kept by the engine.
inline constexpr int kMaxMascots = 32;
inline constexpr int kSystemColourCount = 19;
inline constexpr int kFontSlotCount = 16;

}  // namespace kovra
