#pragma once
// The kinds of text object. Each kind is one bit and selects a row of fixed values: the layer
// and priority it draws at, the font slot it starts with, its typing speed, the fade length of
// its characters and whether its lines are centred.

#include <cstdint>

namespace kovra {

namespace text_kind {
constexpr int32_t kStory = 1;         // the message window's story text
constexpr int32_t kStoryAlt = 2;      // story text, second style
constexpr int32_t kName = 4;          // the speaker's name in the name plate
constexpr int32_t kChoice = 8;        // choice labels
constexpr int32_t kBacklog = 16;      // backlog entries
constexpr int32_t kChip = 32;         // help chips, save-slot captions, list buttons
constexpr int32_t kNotice = 64;       // music titles, notices
constexpr int32_t kList = 128;        // list button labels
constexpr int32_t kListAlt = 256;     // list button labels, second style
constexpr int32_t kSaveInfo = 512;    // save information
constexpr int32_t kEventInfo = 1024;  // event information
constexpr int32_t kConfig = 2048;     // configuration labels
constexpr int32_t kMessageBox = 4096;  // the system message box
constexpr int32_t kSpare = 8192;

/// Story text: the kinds that track quotes, break lines by the kinsoku rules and change size.
constexpr bool IsStory(int32_t kind) { return kind == kStory || kind == kStoryAlt || kind == kBacklog; }
}  // namespace text_kind

enum class TextCentring : uint8_t { Never, WithoutWindow, Always };

struct TextKindRow {
    int32_t kind;
    int32_t layerKind;
    int32_t priority;
    int32_t fontSlot;
    int32_t speed;  // 0..32; kSpeedFromSettings takes the player's text speed
    int32_t fadeFrames;
    TextCentring centring;
};

constexpr int32_t kSpeedFromSettings = -1;
/// Typing speed at which a text appears at once.
constexpr int32_t kInstantSpeed = 32;

/// The row of `kind`. A value that is not one of the kinds takes the last row's values (a
/// kind no part of the engine uses), so any text still lays out.
const TextKindRow& TextKindOf(int32_t kind);

}  // namespace kovra
