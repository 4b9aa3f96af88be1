/*
 * Builds the engine's command item list in a fixed order, so an item's position in the vector is
 * its number, and maps table #5 onto it. AddFixedItems lays down the fixed items 0 to 150.
 * BuildCommandItems appends the items that depend on the definition's table sizes, and
 * CommandItemCount predicts the total. ApplyCommandItemLayout copies the drawing columns from
 * table rows by position, and FillFixedColumns writes the engine-fixed columns back into a row.
 */
#include "data/CommandItem.h"

#include "data/SettingOffsets.h"
#include "platform/Log.h"

namespace kovra {
namespace {

// ScriptState and GameMode values the items allow.
constexpr uint32_t kStopped = 1, kMessageWait = 4, kWait10000 = 0x10000, kWait20000 = 0x20000,
                   kWait80000 = 0x80000, kScreenWait = 0x100000, kExtraWait = 0x800000;
// GameMode bits, separate from the ScriptState bits above; kViews is the union of five mode bits
// from 0x800000 to 0x8000000.
constexpr uint32_t kPlaying = 1, kSaveScreen = 32, kConfigScreen = 8192, kAutoMode = 0x4000,
                   kBacklog = 0x400000;
constexpr uint32_t kViews = 0x800000 | 0x1000000 | 0x2000000 | 0x4000000 | 0x8000000;

// Each mask widens the one before it: saving also allows the 0x80000 wait, system bars also the
// screen wait, and scroll bars also the extra wait. Configuration items take the control states
// plus the screen wait, but not 0x80000.
constexpr uint32_t kControlStates = kStopped | kMessageWait | kWait10000 | kWait20000;
constexpr uint32_t kSaveStates = kControlStates | kWait80000;
constexpr uint32_t kSystemStates = kSaveStates | kScreenWait;
constexpr uint32_t kScrollStates = kSystemStates | kExtraWait;
constexpr uint32_t kConfigStates = kControlStates | kScreenWait;

// Leaving out value and setting gives 0 and no setting; FillFixedColumns then writes -1 in the
// setting column.
CommandItem Item(uint32_t kind, uint32_t states, uint32_t modes, int32_t value = 0,
                 SettingRef setting = {}) {
    CommandItem item;
    item.kind = kind;
    item.allowedStates = states;
    item.allowedModes = modes;
    item.value = value;
    item.setting = setting;
    return item;
}

SettingRef Block(uint32_t offset) {
    return {SettingArea::Block, offset};
}

// A configuration-screen radio button: choosing it stores value at the given byte offset of the
// settings block.
CommandItem Config(uint32_t offset, int32_t value) {
    return Item(itemkind::kConfigButton, kConfigStates, kConfigScreen, value, Block(offset));
}
// The maximum travels in value, for example 32 for the speeds and 64 for opacity and volumes.
CommandItem Slider(SettingRef setting, int32_t maximum) {
    return Item(itemkind::kConfigSlider, kConfigStates, kConfigScreen, maximum, setting);
}

void AddFixedItems(std::vector<CommandItem>& items) {
    using namespace settings;
    const uint32_t scrollModes = kPlaying | kSaveScreen | kConfigScreen | kBacklog | kViews;
    // Items 0-2: three scroll bars, usable in every state of kScrollStates and in all listed
    // modes.
    for (int i = 0; i <= 2; ++i)
        items.push_back(Item(itemkind::kScrollBar, kScrollStates, scrollModes));
    // Item 3 is the control bar's keep-shown switch, and items 4-13 are plain control-bar buttons.
    items.push_back(
        Item(itemkind::kControlBar, kControlStates, kPlaying, 1, Block(kControlBarKeepShown)));
    for (int i = 4; i <= 13; ++i)
        items.push_back(Item(itemkind::kControlBar, kControlStates, kPlaying));
    // Item 14, then save slots 15-24, then save-bar items 25 and 26. Item 26 is the keep-shown
    // switch and is not offered on the save screen.
    items.push_back(Item(itemkind::kSaveBar, kSaveStates, kPlaying | kSaveScreen | kAutoMode));
    for (int i = 15; i <= 24; ++i) {
        items.push_back(Item(itemkind::kSaveSlot, kSaveStates, kPlaying | kSaveScreen | kAutoMode));
    }
    items.push_back(Item(itemkind::kSaveBar, kSaveStates, kPlaying | kSaveScreen | kAutoMode));
    items.push_back(
        Item(itemkind::kSaveBar, kSaveStates, kPlaying | kAutoMode, 1, Block(kSaveBarKeepShown)));
    // Items 27-29 are system-bar buttons, shown only on the save and configuration screens.
    for (int i = 27; i <= 29; ++i) {
        items.push_back(Item(itemkind::kSystemBar, kSystemStates, kSaveScreen | kConfigScreen));
    }
    // Items 30-32 are the auto mode bar's keep-shown switch, a button and the speed slider
    // (maximum 32); all allow only the message wait.
    items.push_back(
        Item(itemkind::kAutoModeBar, kMessageWait, kAutoMode, 1, Block(kAutoBarKeepShown)));
    items.push_back(Item(itemkind::kAutoModeBar, kMessageWait, kAutoMode));
    items.push_back(
        Item(itemkind::kAutoModeSlider, kMessageWait, kAutoMode, 32, Block(kAutoSpeed)));
    // Items 33-41 are tabs, 42-47 sound-bar buttons and 48-52 extra-mode buttons; the last two
    // groups allow only the extra wait state.
    for (int i = 33; i <= 41; ++i) {
        items.push_back(Item(itemkind::kTabBar, kSystemStates, kSaveScreen | kConfigScreen));
    }
    for (int i = 42; i <= 47; ++i) items.push_back(Item(itemkind::kSoundBar, kExtraWait, kViews));
    for (int i = 48; i <= 52; ++i)
        items.push_back(Item(itemkind::kExtraModeBar, kExtraWait, kViews));
    // The confirmation window handles its buttons itself; the ask-again switch is pointed at
    // the confirmation switch of the question being asked.
    for (int i = 53; i <= 55; ++i)
        items.push_back(Item(itemkind::kCheckWindow, 0, 0, i == 55 ? 1 : 0));

    // Adds one Config item per value, in the listed order. A single value {1} makes a switch that
    // stores 1.
    auto radio = [&](uint32_t offset, std::initializer_list<int32_t> values) {
        for (int32_t value : values) items.push_back(Config(offset, value));
    };
    radio(kFullScreen, {1, 0});                                                  // 56, 57
    radio(kMouseCursor, {0, 1, 2});                                              // 58-60
    radio(kSaveBarEnabled, {1, 0});                                              // 61, 62
    radio(kConfigSwitch572, {1, 0});                                             // 63, 64
    radio(kHelpChips, {1, 0});                                                   // 65, 66
    radio(kShowNotices, {1, 0});                                                 // 67, 68
    radio(kShowMusicTitle, {1, 0});                                              // 69, 70
    radio(kRunInBackground, {1});                                                // 71 (switch)
    radio(kSoundInBackground, {1});                                              // 72 (switch)
    radio(kTransitionsOff, {0, 1});                                              // 73, 74
    radio(kCharacterEffectsOff, {0, 1});                                         // 75, 76
    radio(kWindowFadeOff, {0, 1});                                               // 77, 78
    radio(kMenuEffectsOff, {0, 1});                                              // 79, 80
    // Eight confirmation switches, 4 bytes apart: k = 0 gives items 81 and 82 at
    // kFirstConfirmation, and k = 7 gives 95 and 96 at kFirstConfirmation + 28.
    for (uint32_t k = 0; k < 8; ++k) radio(kFirstConfirmation + 4 * k, {1, 0});  // 81-96
    items.push_back(Slider(Block(kTextSpeed), 32));                              // 97
    items.push_back(Slider(Block(kAutoSpeed), 32));                              // 98
    radio(kSkipReadOnly, {0, 1});                                                // 99, 100
    radio(kPunctuationPause, {1, 0});                                            // 101, 102
    radio(kRuledLines, {1, 0});                                                  // 103, 104
    radio(kReadTextAtOnce, {1});                                                 // 105 (switch)
    radio(kReadSkipAfterAdvance, {1});                                           // 106 (switch)
    radio(kStopAtChoices, {1});                                                  // 107 (switch)
    // 108, 109: the font chooser steps through the installed faces.
    items.push_back(
        Item(itemkind::kConfigButton, kConfigStates, kConfigScreen, -1, Block(kFontFace)));
    // Item 109 carries +1 against item 108's -1 on the same font-face setting.
    items.push_back(
        Item(itemkind::kConfigButton, kConfigStates, kConfigScreen, 1, Block(kFontFace)));
    radio(kTextOutline, {0, 1, 2});                      // 110-112
    radio(kTextGradation, {1, 0});                       // 113, 114
    radio(kBoldText, {1, 0});                            // 115, 116
    items.push_back(Slider(Block(kWindowOpacity), 64));  // 117
    radio(kAltMessageWindow, {1});                       // 118 (switch)
    for (uint32_t offset :
         {kMusicVolume, kEffectVolume, kVoiceVolume, kSystemSoundVolume, kSystemVoiceVolume}) {
        items.push_back(Slider(Block(offset), 64));  // 119-123
    }
    radio(kVoiceLowersMusic, {1});    // 124 (switch)
    radio(kVoiceLowersEffects, {1});  // 125 (switch)
    radio(kStopVoiceOnAdvance, {1});  // 126 (switch)
    // 127-132: key and pad assignment prompts for buttons A, B, C.
    for (int i = 127; i <= 132; ++i)
        items.push_back(Item(itemkind::kConfigButton, kConfigStates, kConfigScreen));
    // Six input commands, each a three-way radio storing 1, 2 or 4. k = 5 gives items 148-150 at
    // kFirstInputCommand + 20, so the fixed part ends at 150 and counts kFixedCommandItems.
    for (uint32_t k = 0; k < 6; ++k) radio(kFirstInputCommand + 4 * k, {1, 2, 4});  // 133-150
}

}  // namespace

// Mirrors BuildCommandItems: 2 voice characters, 3 extra switches, 4 system voices and no mascots
// give 151 + 8 + 3 + 4 + 0 = 166. A count such as -1 adds nothing.
int64_t CommandItemCount(int64_t voiceCharacters, int64_t extraItems, int64_t systemVoices,
                         int64_t mascots) {
    auto atLeastZero = [](int64_t n) { return n < 0 ? 0 : n; };
    return kFixedCommandItems + 4 * atLeastZero(voiceCharacters) + atLeastZero(extraItems) +
           atLeastZero(systemVoices) + atLeastZero(mascots);
}

std::vector<CommandItem> BuildCommandItems(size_t voiceCharacters, size_t extraItems,
                                           const Table& systemVoices, const Table& mascots) {
    std::vector<CommandItem> items;
    // The reservation equals CommandItemCount for the same sizes.
    items.reserve(kFixedCommandItems + 4 * voiceCharacters + extraItems + systemVoices.RowCount() +
                  mascots.RowCount());
    AddFixedItems(items);
    // For character c: red, green and blue sliders at colour index c × 3 + 0, 1, 2 with maximum
    // 15, then the reset button with value c. Character 1 uses indices 3-5.
    for (size_t c = 0; c < voiceCharacters; ++c) {
        for (uint32_t component = 0; component < 3; ++component) {
            items.push_back(
                Slider({SettingArea::VoiceColour, static_cast<uint32_t>(c * 3 + component)}, 15));
        }
        // The reset button restores this character's colour.
        items.push_back(
            Item(itemkind::kConfigButton, kConfigStates, kConfigScreen, static_cast<int32_t>(c)));
    }
    // Extra switch k stores 1 into per-name entry k.
    for (size_t k = 0; k < extraItems; ++k) {
        items.push_back(Item(itemkind::kConfigButton, kConfigStates, kConfigScreen, 1,
                             {SettingArea::PerName, static_cast<uint32_t>(k)}));
    }
    for (const auto& row : systemVoices.rows) {
        // Column 0 of a system-voice row is the value stored into the system voice character
        // setting, and column 1 is the condition; a negative condition keeps the item usable.
        CommandItem item = Config(settings::kSystemVoiceCharacter, row.Int(0));
        item.condition = row.Int(1);
        items.push_back(item);
    }
    for (size_t m = 0; m < mascots.RowCount(); ++m) {
        CommandItem item = Item(itemkind::kConfigButton, kConfigStates, kConfigScreen, 1,
                                {SettingArea::MascotSwitch, static_cast<uint32_t>(m)});
        // A mascot row's column 0 is the persistent integer that must be nonzero for its switch to
        // be usable.
        item.condition = mascots.rows[m].Int(0);
        items.push_back(item);
    }
    return items;
}

bool ApplyCommandItemLayout(std::vector<CommandItem>& items, const Table& layout) {
    // Rows match items by position, so any count difference fails before any item is changed.
    if (layout.RowCount() != items.size()) {
        log::Error("command item table has %zu rows; this game definition needs %zu",
                   layout.RowCount(), items.size());
        return false;
    }
    for (size_t i = 0; i < items.size(); ++i) {
        const TableRow& row = layout.rows[i];
        CommandItem& item = items[i];
        // Columns 0-4 are the engine-fixed ones and are not read here; the help text is the row's
        // first text column.
        item.x = row.Int(5);
        item.y = row.Int(6);
        item.width = row.Int(7);
        item.normalPicture = row.Int(8);
        item.secondPicture = row.Int(9);
        item.focusPicture = row.Int(10);
        item.help = row.Text(0);
    }
    return true;
}

void FillFixedColumns(const CommandItem& item, TableRow& row) {
    // Only a row shorter than five integers is grown, so the layout columns 5 onward stay in
    // place.
    if (row.ints.size() < 5) row.ints.resize(5);
    row.ints[0] = static_cast<int32_t>(item.kind);
    row.ints[1] = static_cast<int32_t>(item.allowedStates);
    row.ints[2] = static_cast<int32_t>(item.allowedModes);
    // Only a settings-block reference has a column value, its byte offset; the per-table areas and
    // no setting write -1.
    row.ints[3] =
        item.setting.area == SettingArea::Block ? static_cast<int32_t>(item.setting.index) : -1;
    row.ints[4] = item.value;
}

}  // namespace kovra
