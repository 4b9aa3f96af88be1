/*
 * Holds the player's settings block and the arrays sized by the definition's tables. SetDefaults
 * sizes and fills everything from the definition. Read then lays a stored file (version,
 * compressed block, nine packed arrays) over those defaults, in the same order Write uses.
 * AccessSetting routes a command item's reference to a block offset or an array element. ReadFile
 * always sets defaults before Read, because Read decides from the current array lengths whether
 * each stored array still fits.
 */
#include "data/UserSettings.h"

#include "platform/TextCodec.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "data/SystemDefinition.h"
#include "fs/CAtomicFile.h"
#include "fs/PackedBlock.h"
#include "platform/Log.h"

namespace kovra {
namespace {

using namespace settings;

// The whole 4-byte value must lie inside the block: offset kBlockSize - 4 is the last one that
// passes, while kBlockSize itself or any offset not divisible by 4 fails.
bool ValidOffset(uint32_t offset) {
    return offset % 4 == 0 && offset + 4 <= kBlockSize;
}

template <typename T>
T* Element(std::vector<T>& values, uint32_t index) {
    // Bounds-checked access: an index past the end, as from a command item written for a longer
    // table, yields nullptr instead of reading outside the array.
    return index < values.size() ? &values[index] : nullptr;
}

// Read means the values were taken. Skipped means the array was stepped over and the file now
// stands after it. Damaged means the position can no longer be trusted, and Read stops taking
// arrays.
enum class ArrayResult { Read, Skipped, Damaged };

// Reads a packed array that must hold `count` records. One of another length does not fit
// the current tables: it is stepped over and the array keeps its defaults.
ArrayResult ReadArray(CFile& file, uint32_t recordSize, size_t count, std::vector<uint8_t>& bytes,
                      const char* what) {
    // A stored array starts with u32 unpacked size and, only when that is nonzero, u32 packed size
    // followed by the packed bytes.
    uint64_t remaining = file.Size() - file.Tell();
    if (remaining < 4) return ArrayResult::Damaged;
    // Kept so that ReadPackedArray can later be handed the record from its header on.
    uint32_t start = file.Tell();
    uint32_t unpacked = file.ReadU32();
    // For example, 1,000 persistent integers of 4 bytes expect 4,000; 64 bits keep the product
    // from overflowing.
    uint64_t expected = static_cast<uint64_t>(count) * recordSize;
    // An empty stored array is only the 4-byte size, with no packed length after it.
    if (unpacked == 0) {
        if (expected == 0) return ArrayResult::Read;
        log::Warning("settings: the stored %s is empty, the game has %zu; keeping defaults", what,
                     count);
        return ArrayResult::Skipped;
    }
    if (remaining < 8) return ArrayResult::Damaged;
    uint32_t packed = file.ReadU32();
    // The packed length must fit in the rest of the file and in the signed offset that Seek takes.
    if (packed > file.Size() - file.Tell() || packed > INT32_MAX) return ArrayResult::Damaged;
    // For example, a music list that grew from 30 to 32 rows stored 120 bytes but needs 128: the
    // packed bytes are jumped and the defaults stay.
    if (unpacked != expected) {
        log::Warning("settings: the stored %s has %u bytes, the game needs %llu; keeping defaults",
                     what, unpacked, static_cast<unsigned long long>(expected));
        file.Seek(SeekOrigin::Current, static_cast<int32_t>(packed));
        return ArrayResult::Skipped;
    }
    // Rewinds to the header, because ReadPackedArray reads the two sizes itself.
    file.Seek(SeekOrigin::Begin, static_cast<int32_t>(start));
    if (!ReadPackedArray(file, recordSize, static_cast<uint32_t>(count), bytes)) {
        return ArrayResult::Damaged;
    }
    return ArrayResult::Read;
}

template <typename T>
ArrayResult ReadInto(CFile& file, std::vector<T>& values, const char* what) {
    std::vector<uint8_t> bytes;
    ArrayResult result = ReadArray(file, sizeof(T), values.size(), bytes, what);
    // Bytes are copied only on Read, so Skipped and Damaged leave the vector's defaults untouched;
    // an empty result copies nothing.
    if (result == ArrayResult::Read && !bytes.empty())
        std::memcpy(values.data(), bytes.data(), bytes.size());
    return result;
}

uint32_t ScaleComponent(uint32_t value) {
    // Maps the stored range 0..15 in steps of 16 (7 gives 112, 15 gives 240), and caps anything
    // above 15 at 255.
    return value > 15 ? 255 : value * 16;
}

}  // namespace

int32_t UserSettings::Get(uint32_t offset) const {
    // A bad offset reads as 0; memcpy avoids an unaligned access into the byte array.
    if (!ValidOffset(offset)) return 0;
    uint32_t value;
    std::memcpy(&value, &block_[offset], 4);
    return static_cast<int32_t>(value);
}

void UserSettings::Set(uint32_t offset, int32_t value) {
    // A bad offset is ignored without notice.
    if (ValidOffset(offset)) std::memcpy(&block_[offset], &value, 4);
}

std::string UserSettings::FontFace() const {
    const char* face = reinterpret_cast<const char*>(&block_[kFontFace]);
    // strnlen stops at kFontFaceSize, so a field with no zero byte still yields at most that many
    // bytes.
    return std::string(face, strnlen(face, kFontFaceSize));
}

void UserSettings::SetFontFace(std::string_view face) {
    // Zero-filling first clears the tail of a longer previous face and leaves the last byte as the
    // terminator.
    std::fill_n(&block_[kFontFace], kFontFaceSize, 0);
    // At most 31 bytes, never half of a double-byte character.
    size_t length = text::FitPrefix(face, kFontFaceSize - 1);
    std::memcpy(&block_[kFontFace], face.data(), length);
}

void UserSettings::AdvancePlayClock() {
    // Frames, seconds and minutes carry at 60; hours grow without bound.
    for (uint32_t offset : {kPlayFrames, kPlaySeconds, kPlayMinutes}) {
        int32_t value = Get(offset) + 1;
        if (value < 60) {
            Set(offset, value);
            return;
        }
        // Reached 60: this unit goes back to 0 and the loop carries into the next. Frames 59,
        // seconds 59, minutes 59 and hours 2 become 0, 0, 0 and 3.
        Set(offset, 0);
    }
    // Reached only when minutes wrapped as well; the add is done unsigned, so it wraps instead of
    // overflowing a signed value.
    Set(kPlayHours, static_cast<int32_t>(static_cast<uint32_t>(Get(kPlayHours)) + 1));
}

bool UserSettings::GetSetting(const SettingRef& setting, int32_t& value) const {
    // Reading goes through the same lookup as writing; it changes nothing.
    return const_cast<UserSettings*>(this)->AccessSetting(setting, value, false);
}

std::vector<int32_t>* UserSettings::PersistentArray(int which) {
    // The numbering differs from the file order, where music heard comes second: here 1 is
    // pictures and 3 is music.
    switch (which) {
        case 0:
            return &persistent;
        case 1:
            return &pictureSeen;
        case 2:
            return &thumbnailValues;
        case 3:
            return &musicHeard;
        case 4:
            return &sceneSeen;
        default:
            return nullptr;
    }
}

bool UserSettings::SetSetting(const SettingRef& setting, int32_t value) {
    return AccessSetting(setting, value, true);
}

// One lookup serves both directions: with store set, value is written, otherwise value is filled
// in. Every path that finds no target returns false and leaves value unchanged.
bool UserSettings::AccessSetting(const SettingRef& setting, int32_t& value, bool store) {
    int32_t* element = nullptr;
    switch (setting.area) {
        case SettingArea::None:
            return false;
        case SettingArea::Block:
            // For the block, the index is the byte offset itself.
            if (!ValidOffset(setting.index)) return false;
            if (store) {
                Set(setting.index, value);
            } else {
                value = Get(setting.index);
            }
            return true;
        case SettingArea::VoiceColour: {
            // The index packs character and component: index 7 is character 2 (7 / 3), green (7 %
            // 3 == 1). The value is kept as given, without clamping to 0..15, and nameColours is
            // not recomputed here.
            VoiceCharacterRecord* record = Element(voiceCharacters, setting.index / 3);
            if (record == nullptr) return false;
            uint32_t* component = setting.index % 3 == 0   ? &record->red
                                  : setting.index % 3 == 1 ? &record->green
                                                           : &record->blue;
            if (store) {
                *component = static_cast<uint32_t>(value);
            } else {
                value = static_cast<int32_t>(*component);
            }
            return true;
        }
        case SettingArea::PerName:
            element = Element(perNameValues, setting.index);
            break;
        case SettingArea::MascotSwitch:
            element = Element(mascotSwitches, setting.index);
            break;
    }
    // Also covers any area not handled above, which leaves element null.
    if (element == nullptr) return false;
    if (store) {
        *element = value;
    } else {
        value = *element;
    }
    return true;
}

void UserSettings::SetDefaults(const SystemDefinition& definition) {
    // Every offset not set below defaults to 0.
    block_.fill(0);
    // The pad map starts as the identity: entry i holds i for 0..11.
    for (uint8_t i = 0; i < 12; ++i) block_[kPadMap + i] = i;
    static const uint8_t kKeys[] = {0xC8, 0, 0xCD, 0, 0xD0, 0, 0xCB, 0, 0x2C, 0x2D, 0x2E};
    // Only the first 11 key-map bytes are given; the rest stay 0, which is no key.
    std::memcpy(&block_[kKeyMap], kKeys, sizeof kKeys);
    SetFontFace(definition.Text(sysitem::kDefaultFontFace));

    struct Default {
        uint32_t offset;
        int32_t value;
    };
    // Fixed values, together with those the game chooses through its definition items.
    const Default defaults[] = {
        {kUseDirect3D, 1},
        {kUsePad, 1},
        {kControlBarKeepShown, 1},
        {kAutoBarKeepShown, 1},
        {kSaveBarEnabled, definition.Int(sysitem::kDefaultSaveBar)},
        {kSkipReadOnly, definition.Int(sysitem::kDefaultSkipReadOnly)},
        {kVoiceLowersMusic, definition.Int(sysitem::kDefaultVoiceLowersMusic)},
        {kVoiceLowersEffects, definition.Int(sysitem::kDefaultVoiceLowersEffects)},
        {kHelpChips, definition.Int(sysitem::kDefaultHelpChips)},
        {kShowNotices, definition.Int(sysitem::kDefaultNotices)},
        {kConfigSwitch568, 1},
        {kConfigSwitch572, 1},
        {kShowMusicTitle, definition.Int(sysitem::kDefaultMusicTitle)},
        {kPunctuationPause, 1},
        {kStopVoiceOnAdvance, 1},
        {kTextGradation, 1},
        {kAltMessageWindow, 1},
        {kRuledLines, 1},
        {kWindowLeft, -1},
        {kMusicVolume, 64},
        {kEffectVolume, 64},
        {kVoiceVolume, 64},
        {kSystemSoundVolume, 64},
        {kSystemVoiceVolume, 64},
        {kMouseCursor, definition.Int(sysitem::kDefaultMouseCursor)},
        {kTextSpeed, 16},
        {kAutoSpeed, 16},
        {kWindowOpacity, 64},
        {kLastSaveSlot, -1},
        {kTextOutline, 1},
        {kSystemVoiceCharacter, -1},
        {kWindowFadeFrames, 16},
        {kBacklogCapacity, 200},
        {kChoiceHistoryCapacity, 3},
    };
    for (const auto& entry : defaults) Set(entry.offset, entry.value);
    for (uint32_t k = 0; k < 8; ++k) Set(kFirstConfirmation + 4 * k, 1);
    static const int32_t kCommands[] = {1, 4, 1, 4, 4, 2};
    for (uint32_t k = 0; k < 6; ++k) Set(kFirstInputCommand + 4 * k, kCommands[k]);
    static const int32_t kFocus[] = {4, 15, 29, 31, 0, 119, 42, 48};
    for (uint32_t k = 0; k < 8; ++k) Set(kFirstLastFocus + 4 * k, kFocus[k]);
    // Each of 32 mascots starts at state -1, placed 100 apart from the right edge: with a game
    // width of 800, mascot 0 stands at 700, mascot 1 at 600 and mascot 31 at -2400.
    for (uint32_t i = 0; i < 32; ++i) {
        Set(kMascotStates + 4 * i, -1);
        Set(kMascotPositions + 4 * i, definition.GameWidth() - 100 * static_cast<int32_t>(i + 1));
    }

    auto rows = [&](int table) { return definition.GetTable(table).RowCount(); };
    // These lengths are the ones Read later demands of each stored array.
    persistent.assign(kPersistentIntegerCount, 0);
    musicHeard.assign(rows(tableno::kMusic), 0);
    pictureSeen.assign(rows(tableno::kPictures), 0);
    thumbnailValues.assign(rows(tableno::kThumbnails), 0);
    perNameValues.assign(rows(tableno::kSpeakerNames), 0);
    nameColours.assign(rows(tableno::kSpeakerNames), 0);
    sceneSeen.assign(rows(tableno::kScenes), 0);
    mascotSwitches.assign(rows(tableno::kMascots), 0);

    const Table& characters = definition.GetTable(tableno::kVoiceCharacters);
    voiceCharacters.assign(characters.RowCount(), VoiceCharacterRecord{});
    for (size_t c = 0; c < characters.RowCount(); ++c) {
        const TableRow& row = characters.rows[c];
        VoiceCharacterRecord& record = voiceCharacters[c];
        const std::string& name = row.Text(0);
        // Cut to 15 bytes so a zero stays in the 16-byte field; the cut counts bytes, not
        // characters.
        size_t length = std::min<size_t>(name.size(), sizeof record.name - 1);
        std::memcpy(record.name, name.data(), length);
        record.nameLength = static_cast<uint32_t>(length);
        record.red = static_cast<uint32_t>(row.Int(0));
        record.green = static_cast<uint32_t>(row.Int(1));
        record.blue = static_cast<uint32_t>(row.Int(2));
        // Called once each record's colour is filled, so every speaker name of that character gets
        // its colour.
        ApplyNameColour(definition, c);
    }
}

void UserSettings::ApplyNameColour(const SystemDefinition& definition, size_t character) {
    // A character number out of range is ignored.
    if (character >= voiceCharacters.size()) return;
    const VoiceCharacterRecord& record = voiceCharacters[character];
    uint32_t red = ScaleComponent(record.red);
    uint32_t green = ScaleComponent(record.green);
    uint32_t blue = ScaleComponent(record.blue);
    // Colour 0 means "no colour" to the text layer, so black is nudged to almost black.
    if (red == 0 && green == 0 && blue == 0) blue = 1;
    const Table& names = definition.GetTable(tableno::kSpeakerNames);
    for (size_t n = 0; n < names.RowCount() && n < nameColours.size(); ++n) {
        if (names.rows[n].Int(0) == static_cast<int32_t>(character)) {
            // Packs as 0x00RRGGBB into every speaker-name row whose first integer names this
            // character: components 15, 8, 0 give 240, 128, 0, which is 0xF08000.
            nameColours[n] = red << 16 | green << 8 | blue;
        }
    }
}

bool UserSettings::Read(CFile& file) {
    // A file under 4 bytes is refused before any read.
    if (file.Size() < 4 || file.ReadU32() != kSettingsVersion) {
        log::Warning("settings: not a version %u settings file", kSettingsVersion);
        return false;
    }
    // Read into a scratch block, so an unreadable block leaves block_ at the defaults set before
    // Read.
    Block stored{};
    if (!ReadCompressed(file, stored.data(), kBlockSize)) {
        log::Warning("settings: the settings block is damaged");
        return false;
    }
    uint32_t resetRequest;
    std::memcpy(&resetRequest, &stored[kResetRequest], 4);
    if (resetRequest != 0) {
        // Only the display and pad choices survive a reset; the arrays are not read.
        for (uint32_t offset : kKeptOnReset) std::memcpy(&block_[offset], &stored[offset], 4);
        return true;
    }
    block_ = stored;

    // A scratch array the size of the current list, so that the stored names never replace the
    // definition's.
    std::vector<VoiceCharacterRecord> storedCharacters(voiceCharacters.size());
    bool damaged = false;
    auto next = [&](auto& values, const char* what) {
        // After a damaged array the file position is unknown, so every later array keeps its
        // defaults; a skipped array does not stop the reading.
        if (damaged) return false;
        ArrayResult result = ReadInto(file, values, what);
        damaged = result == ArrayResult::Damaged;
        return result == ArrayResult::Read;
    };
    next(persistent, "persistent integers");
    next(musicHeard, "music-heard list");
    next(pictureSeen, "picture-seen list");
    next(thumbnailValues, "thumbnail values");
    next(perNameValues, "per-name values");
    next(nameColours, "name colours");
    if (next(storedCharacters, "voice characters")) {
        // Names stay those of the definition; only the player's colours are taken.
        for (size_t c = 0; c < voiceCharacters.size(); ++c) {
            voiceCharacters[c].red = storedCharacters[c].red;
            voiceCharacters[c].green = storedCharacters[c].green;
            voiceCharacters[c].blue = storedCharacters[c].blue;
        }
    }
    next(sceneSeen, "scene-seen list");
    next(mascotSwitches, "mascot switches");
    if (damaged)
        log::Warning("settings: the file ends early or is damaged; the rest keeps its defaults");
    // Still a success: the block was read, and only arrays were lost.
    return true;
}

bool UserSettings::Write(CFile& file) const {
    file.WriteU32(kSettingsVersion);
    // The block is written first and the arrays follow in the order Read takes them; changing one
    // order without the other shifts every later array.
    if (WriteCompressed(file, block_.data(), kBlockSize) == 0) return false;
    return WritePackedArray(file, persistent) && WritePackedArray(file, musicHeard) &&
           WritePackedArray(file, pictureSeen) && WritePackedArray(file, thumbnailValues) &&
           WritePackedArray(file, perNameValues) && WritePackedArray(file, nameColours) &&
           WritePackedArray(file, voiceCharacters) && WritePackedArray(file, sceneSeen) &&
           WritePackedArray(file, mascotSwitches) && !file.HasWriteError();
}

bool UserSettings::ReadFile(const std::string& folder, const SystemDefinition& definition) {
    SetDefaults(definition);
    CFile file;
    // A missing file returns false with the defaults already in place.
    if (!file.OpenDiskFile(SettingsFilePath(folder), false)) return false;
    if (Read(file)) return true;
    // Closed before its path is handed to KeepDamaged.
    file.Close();
    CAtomicFile::KeepDamaged(SettingsFilePath(folder));
    // Defaults are set again before returning false, so the caller keeps and later writes the
    // defaults.
    SetDefaults(definition);
    return false;
}

bool UserSettings::WriteFile(const std::string& folder) const {
    CAtomicFile file;
    if (!file.OpenDiskFile(SettingsFilePath(folder))) return false;
    // Commit is reached only after every part was written.
    if (!Write(file.File())) {
        log::Error("cannot write the settings to %s", folder.c_str());
        return false;
    }
    return file.Commit();
}

std::string SystemVoiceName(int character, int voice, const char* extension) {
    char name[48];
    // Character 3, voice 0 and ".ogg" give "SystemVoice0301.ogg"; snprintf cuts a longer result at
    // the 48-byte buffer.
    std::snprintf(name, sizeof name, "SystemVoice%02d%02d%s", character, voice + 1, extension);
    return name;
}

std::string SettingsFilePath(const std::string& folder) {
    // An empty folder gives the bare name; folder "saves" gives "saves/Config.dat".
    return folder.empty() ? kSettingsFileName : folder + "/" + kSettingsFileName;
}

}  // namespace kovra
