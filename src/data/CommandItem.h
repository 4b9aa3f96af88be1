#pragma once
// Command items: every numbered thing the player can point at or trigger (bar buttons,
// save slots, tabs, configuration switches and sliders, confirmation buttons). The engine
// fixes what each item does; the game definition's table #5 gives where it is drawn.

#include <cstdint>
#include <string>
#include <vector>

#include "data/DefinitionTable.h"

namespace kovra {

/// The user setting an item changes. Most are 32-bit values of the settings block; the
/// configuration items made from the definition's tables change values of the per-table
/// arrays instead.
enum class SettingArea : uint8_t {
    None,
    Block,         // index: byte offset in the settings block
    VoiceColour,   // index: voice character × 3 + component (0 red, 1 green, 2 blue)
    PerName,       // index: entry of the per-name configuration values
    MascotSwitch,  // index: mascot-list row
};

struct SettingRef {
    SettingArea area = SettingArea::None;
    uint32_t index = 0;

    bool operator==(const SettingRef&) const = default;
};

/// Item kinds: the widget family of each item.
namespace itemkind {
inline constexpr uint32_t kScrollBar = 0x1;
inline constexpr uint32_t kControlBar = 0x2;
inline constexpr uint32_t kSaveBar = 0x4;
inline constexpr uint32_t kSystemBar = 0x8;
inline constexpr uint32_t kAutoModeBar = 0x10;
inline constexpr uint32_t kAutoModeSlider = 0x20;
inline constexpr uint32_t kTabBar = 0x40;
inline constexpr uint32_t kSoundBar = 0x80;
inline constexpr uint32_t kSaveSlot = 0x100;
inline constexpr uint32_t kConfigButton = 0x200;
inline constexpr uint32_t kConfigSlider = 0x400;
inline constexpr uint32_t kCheckWindow = 0x800;
inline constexpr uint32_t kExtraModeBar = 0x1000;
}  // namespace itemkind

struct CommandItem {
    // Fixed by the engine.
    uint32_t kind = 0;
    uint32_t allowedStates = 0;  // ScriptState mask
    uint32_t allowedModes = 0;   // GameMode mask
    SettingRef setting;
    int32_t value = 0;       // what a radio button stores; 1 for switches; a slider's maximum
    int32_t condition = -1;  // persistent integer that must be nonzero; negative: always usable
    // From table #5.
    int32_t x = 0;
    int32_t y = 0;
    int32_t width = 0;
    int32_t normalPicture = -1;
    int32_t secondPicture = -1;
    int32_t focusPicture = -1;
    std::string help;
};

inline constexpr int kFixedCommandItems = 151;

/// How many items a definition with these table sizes needs; negative counts count as none.
int64_t CommandItemCount(int64_t voiceCharacters, int64_t extraItems, int64_t systemVoices,
                         int64_t mascots);

/// The items with the engine's defaults: 151 fixed items, four per voice character, the
/// extra switches, one per system-voice choice (value and condition from its row), one per
/// mascot (condition from its row).
std::vector<CommandItem> BuildCommandItems(size_t voiceCharacters, size_t extraItems,
                                           const Table& systemVoices, const Table& mascots);

/// Takes the layout columns of table #5 into the items. False, with a log line, when the
/// table's row count is not the item count.
bool ApplyCommandItemLayout(std::vector<CommandItem>& items, const Table& layout);

/// The first five columns of a table #5 row as the engine fixes them.
void FillFixedColumns(const CommandItem& item, TableRow& row);

}  // namespace kovra
