#pragma once
// The player's settings and everything kept across runs outside the save slots: the
// 1,628-byte settings block (addressed by the byte offsets of SettingOffsets.h) and the
// arrays whose lengths follow the game definition's tables. Stored in "Config.dat" in the
// save folder: u32 version 100, the packed block, then nine packed arrays.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "data/CommandItem.h"
#include "data/SettingOffsets.h"
#include "fs/CFile.h"

namespace kovra {

class SystemDefinition;

/// One voice character as stored: the name from the definition and the name colour the
/// player chose, each component 0..15.
struct VoiceCharacterRecord {
    uint32_t unused = 0;
    char name[16] = {};
    uint32_t nameLength = 0;
    uint32_t fifteen = 15;
    uint32_t red = 0;
    uint32_t green = 0;
    uint32_t blue = 0;
};
static_assert(sizeof(VoiceCharacterRecord) == 40);

inline constexpr uint32_t kSettingsVersion = 100;
inline constexpr uint32_t kPersistentIntegerCount = 1000;
inline constexpr char kSettingsFileName[] = "Config.dat";

class UserSettings {
public:
    using Block = std::array<uint8_t, settings::kBlockSize>;

    /// The block as stored.
    const Block& Bytes() const { return block_; }
    Block& Bytes() { return block_; }

    /// A 32-bit value of the block at a byte offset (a multiple of 4 below 1,628).
    int32_t Get(uint32_t offset) const;
    void Set(uint32_t offset, int32_t value);

    std::string FontFace() const;
    void SetFontFace(std::string_view face);  // cut to 31 bytes, zero-filled

    /// Key code (0 none) for logical bit 0..31, and pad button for logical button 8..19.
    uint8_t KeyMapEntry(int bit) const {
        return block_[settings::kKeyMap + static_cast<size_t>(bit)];
    }
    void SetKeyMapEntry(int bit, uint8_t code) {
        block_[settings::kKeyMap + static_cast<size_t>(bit)] = code;
    }
    uint8_t PadMapEntry(int index) const {
        return block_[settings::kPadMap + static_cast<size_t>(index)];
    }
    void SetPadMapEntry(int index, uint8_t button) {
        block_[settings::kPadMap + static_cast<size_t>(index)] = button;
    }

    bool RunInBackground() const { return Get(settings::kRunInBackground) != 0; }
    bool RefreshSyncMode() const { return Get(settings::kRefreshSyncMode) != 0; }
    int32_t WindowLeft() const { return Get(settings::kWindowLeft); }
    int32_t WindowTop() const { return Get(settings::kWindowTop); }
    void SetWindowPosition(int32_t left, int32_t top) {
        Set(settings::kWindowLeft, left);
        Set(settings::kWindowTop, top);
    }

    /// The total play time: one more 60th of a second.
    void AdvancePlayClock();

    /// The value a command item changes. False when the item changes none or its index lies
    /// outside the block or the current arrays.
    bool GetSetting(const SettingRef& setting, int32_t& value) const;
    bool SetSetting(const SettingRef& setting, int32_t value);

    // The arrays; their lengths follow the definition's tables (see SetDefaults).
    std::vector<int32_t> persistent;                    // A: 1,000 persistent integers
    std::vector<int32_t> musicHeard;                    // D: one per music-list row
    std::vector<int32_t> pictureSeen;                   // B: one per picture-list row
    std::vector<int32_t> thumbnailValues;               // C: one per thumbnail-layout row
    std::vector<int32_t> perNameValues;                 // one per speaker-name row
    std::vector<uint32_t> nameColours;                  // one per speaker-name row, 0x00RRGGBB
    std::vector<VoiceCharacterRecord> voiceCharacters;  // one per voice-character row
    std::vector<int32_t> sceneSeen;                     // E: one per scene row
    std::vector<int32_t> mascotSwitches;                // one per mascot row

    /// The five persistent arrays the scripts read and write: 0 (A) the persistent integers,
    /// 1 (B) pictures seen, 2 (C) thumbnail values, 3 (D) music heard, 4 (E) scenes seen.
    /// nullptr for another number.
    std::vector<int32_t>* PersistentArray(int which);

    /// Everything to its default, the arrays sized from the definition's tables.
    void SetDefaults(const SystemDefinition& definition);
    /// The name colours of every speaker name of voice character `character`.
    void ApplyNameColour(const SystemDefinition& definition, size_t character);

    /// Reads a settings file over the defaults (which must be set). False when the version
    /// is not 100 or the block is unreadable; then the caller keeps (and writes) defaults.
    /// A stored array whose length differs from its table is skipped and keeps its defaults.
    bool Read(CFile& file);
    bool Write(CFile& file) const;

    /// Defaults, then "Config.dat" in `folder` (a disk path); false when the file is
    /// missing or unreadable.
    bool ReadFile(const std::string& folder, const SystemDefinition& definition);
    /// Writes "Config.dat" in `folder` atomically.
    bool WriteFile(const std::string& folder) const;

private:
    bool AccessSetting(const SettingRef& setting, int32_t& value, bool store);

    Block block_{};
};

/// Entry name of system voice `voice` (0-based) of system-voice character `character`:
/// "SystemVoiceCCNN" with NN = voice + 1, followed by `extension` (".ogg", else ".wav").
std::string SystemVoiceName(int character, int voice, const char* extension);

/// Path of the settings file in a save folder (a disk path).
std::string SettingsFilePath(const std::string& folder);

}  // namespace kovra
