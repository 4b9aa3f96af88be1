// The user settings block, its arrays and the settings file.

#include <gtest/gtest.h>

#include "data/SystemDefinition.h"
#include "data/UserSettings.h"
#include "fs/PackedBlock.h"
#include "platform/FileSystem.h"
#include "support/TempFolder.h"

namespace kovra {
namespace {

using namespace settings;

// Builds a table row from its text and integer columns, leaving the third member empty.
TableRow Row(std::vector<std::string> texts, std::vector<int32_t> ints) {
    return TableRow{std::move(texts), std::move(ints), {}};
}

// A definition with a few rows in the tables the arrays follow.
SystemDefinition MakeDefinition() {
    SystemDefinition definition;
    // The width of 800 feeds the default second mascot position, which the first-start test
    // expects as 800 - 3200.
    definition.SetInt(sysitem::kGameWidth, 800);
    // The face is longer than 31 bytes, so the defaults must cut it; the first-start test expects
    // only its first 31 bytes.
    definition.SetText(sysitem::kDefaultFontFace,
                       "\x82\x6c\x82\x72 Gothic with a name far longer than 31 bytes");
    // Items 12 to 19 get 112 to 119, so defaults copied from them show up as those numbers (mouse
    // cursor 112, save bar 113, through voice-lowers-effects 119).
    for (int item = 12; item <= 19; ++item) definition.SetInt(item, item + 100);
    // Two music rows give musicHeard two entries.
    definition.GetTable(tableno::kMusic).rows = {Row({"bgm01", ""}, {0, 100}),
                                                 Row({"bgm02", ""}, {0, 100})};
    // Three picture rows give pictureSeen three entries; one test later adds a fourth row to make
    // a stored array the wrong length.
    definition.GetTable(tableno::kPictures).rows = {Row({}, {}), Row({}, {}), Row({}, {})};
    // Two voice characters with three colour components each give six voice-colour settings, so
    // VoiceColour index 5 is the last reachable one.
    definition.GetTable(tableno::kVoiceCharacters).rows = {Row({"Aoi"}, {15, 0, 8}),
                                                           Row({"Ren"}, {0, 0, 0})};
    // The first integer picks a voice character whose colour gives the name colour: Aoi takes {15,
    // 0, 8} as 0xF00080, Ren takes black and becomes 0x000001, and Crowd's -1 gives 0.
    definition.GetTable(tableno::kSpeakerNames).rows = {Row({"Aoi"}, {0, 0}), Row({"Ren"}, {1, 0}),
                                                        Row({"Crowd"}, {-1, 0})};
    // One mascot row gives mascotSwitches one entry and mascot defaults of -1.
    definition.GetTable(tableno::kMascots).rows = {Row({"m"}, {-1})};
    return definition;
}

// Each test gets a fresh temporary folder, the definition above and settings that no one has
// filled in yet.
class UserSettingsFile : public ::testing::Test {
protected:
    test::TempFolder folder_;
    SystemDefinition definition_ = MakeDefinition();
    UserSettings settings_;
};

TEST_F(UserSettingsFile, FirstStartHasTheDefaultsAndWritesVersion100) {
    // An empty folder has no Config.dat, so the read fails, yet every check below expects the
    // defaults to be in place.
    EXPECT_FALSE(settings_.ReadFile(folder_.Path(), definition_));
    struct Case {
        uint32_t offset;
        int32_t value;
    };
    // Numeric offsets are fields without a named constant; entries 124 bytes past the mascot
    // offsets check the second mascot.
    for (const Case& c : {Case{kResetRequest, 0},
                          Case{kUseDirect3D, 1},
                          Case{kUsePad, 1},
                          Case{kControlBarKeepShown, 1},
                          Case{kSaveBarKeepShown, 0},
                          Case{kAutoBarKeepShown, 1},
                          Case{kFullScreen, 0},
                          Case{kSaveBarEnabled, 113},
                          Case{kSkipReadOnly, 117},
                          Case{kVoiceLowersMusic, 118},
                          Case{kVoiceLowersEffects, 119},
                          Case{kHelpChips, 114},
                          Case{kShowNotices, 115},
                          Case{kConfigSwitch568, 1},
                          Case{kShowMusicTitle, 116},
                          Case{kPunctuationPause, 1},
                          Case{kStopVoiceOnAdvance, 1},
                          Case{kBoldText, 0},
                          Case{kTextGradation, 1},
                          Case{kConfirmSaveOnScreen, 1},
                          Case{kConfirmQuit, 1},
                          Case{kAltMessageWindow, 1},
                          Case{kRuledLines, 1},
                          Case{kWindowLeft, -1},
                          Case{kWindowTop, 0},
                          Case{kMusicVolume, 64},
                          Case{kSystemVoiceVolume, 64},
                          Case{kMouseCursor, 112},
                          Case{kTextSpeed, 16},
                          Case{kAutoSpeed, 16},
                          Case{kWindowOpacity, 64},
                          Case{kLastSaveSlot, -1},
                          Case{kTextOutline, 1},
                          Case{788, 1},
                          Case{792, 4},
                          Case{808, 2},
                          Case{812, 4},
                          Case{832, 119},
                          Case{840, 48},
                          Case{kSystemVoiceCharacter, -1},
                          Case{kWindowFadeFrames, 16},
                          Case{kMascotStates, -1},
                          Case{kMascotStates + 124, -1},
                          Case{kMascotPositions, 700},
                          Case{kMascotPositions + 124, 800 - 3200},
                          Case{kBacklogCapacity, 200},
                          Case{kChoiceHistoryCapacity, 3},
                          Case{1116, 0}}) {
        // The offset is printed so that a failure names the field.
        EXPECT_EQ(settings_.Get(c.offset), c.value) << "offset " << c.offset;
    }
    EXPECT_EQ(settings_.FontFace(), definition_.Text(sysitem::kDefaultFontFace).substr(0, 31));
    // Default key map bytes are indexed by bit position, with zero for unmapped bits.
    const uint8_t keys[] = {0xC8, 0, 0xCD, 0, 0xD0, 0, 0xCB, 0, 0x2C, 0x2D, 0x2E, 0};
    for (int bit = 0; bit < 12; ++bit) EXPECT_EQ(settings_.KeyMapEntry(bit), keys[bit]) << bit;
    // The pad map defaults to the identity, with entry i holding i.
    for (int i = 0; i < 12; ++i) EXPECT_EQ(settings_.PadMapEntry(i), i);
    // persistent is fixed at 1000 entries, while the arrays below take their lengths from the
    // definition's row counts.
    EXPECT_EQ(settings_.persistent.size(), 1000u);
    EXPECT_EQ(settings_.musicHeard.size(), 2u);
    EXPECT_EQ(settings_.pictureSeen.size(), 3u);
    EXPECT_EQ(settings_.mascotSwitches.size(), 1u);
    // Name colours: components × 16, above 15 capped at 255; black becomes blue 1.
    EXPECT_EQ(settings_.nameColours, (std::vector<uint32_t>{0xF00080, 0x000001, 0}));
    EXPECT_STREQ(settings_.voiceCharacters[1].name, "Ren");
    EXPECT_EQ(settings_.voiceCharacters[1].nameLength, 3u);

    // The written file starts with a little-endian 32-bit version of 100.
    ASSERT_TRUE(settings_.WriteFile(folder_.Path()));
    auto bytes = folder_.Read("Config.dat");
    ASSERT_GE(bytes.size(), 4u);
    EXPECT_EQ(bytes[0] | bytes[1] << 8 | bytes[2] << 16 | bytes[3] << 24, 100);
    // A fresh object reading that file must rebuild the same block.
    UserSettings again;
    ASSERT_TRUE(again.ReadFile(folder_.Path(), definition_));
    EXPECT_EQ(again.Bytes(), settings_.Bytes());
}

// Changes block fields, the font face, a key map entry and every array, then checks that the file
// brings each one back.
TEST_F(UserSettingsFile, WrittenFileReadsBackIdentically) {
    settings_.SetDefaults(definition_);
    settings_.Set(kTextSpeed, 30);
    settings_.Set(kPlayHours, 12);
    settings_.SetFontFace("Face");
    settings_.SetKeyMapEntry(8, 0x1C);
    // The last persistent index with a negative value checks both the bound and the sign.
    settings_.persistent[999] = -5;
    settings_.musicHeard = {1, 0};
    settings_.pictureSeen = {0, 1, 1};
    settings_.nameColours[2] = 0x123456;
    settings_.voiceCharacters[0].green = 9;
    settings_.mascotSwitches[0] = 1;
    ASSERT_TRUE(settings_.WriteFile(folder_.Path()));

    UserSettings read;
    ASSERT_TRUE(read.ReadFile(folder_.Path(), definition_));
    EXPECT_EQ(read.Bytes(), settings_.Bytes());
    EXPECT_EQ(read.persistent, settings_.persistent);
    EXPECT_EQ(read.musicHeard, settings_.musicHeard);
    EXPECT_EQ(read.pictureSeen, settings_.pictureSeen);
    EXPECT_EQ(read.nameColours, settings_.nameColours);
    EXPECT_EQ(read.voiceCharacters[0].green, 9u);
    EXPECT_EQ(read.mascotSwitches, settings_.mascotSwitches);
}

// With the reset request set, reading keeps only the kKeptOnReset offsets from the file and takes
// defaults for every other field.
TEST_F(UserSettingsFile, ResetRequestKeepsOnlyDisplayAndPadChoices) {
    settings_.SetDefaults(definition_);
    // Every 4-byte field is set to 7, so any field that comes from the file is easy to tell apart
    // from a default.
    for (uint32_t offset = 0; offset < kBlockSize; offset += 4) settings_.Set(offset, 7);
    settings_.Set(kResetRequest, 1);
    // Stored arrays set to all ones show that a reset read leaves the arrays at their defaults.
    settings_.musicHeard = {1, 1};
    ASSERT_TRUE(settings_.WriteFile(folder_.Path()));

    UserSettings read;
    ASSERT_TRUE(read.ReadFile(folder_.Path(), definition_));
    UserSettings defaults;
    defaults.SetDefaults(definition_);
    for (uint32_t offset = 0; offset < kBlockSize; offset += 4) {
        bool kept = false;
        for (uint32_t k : kKeptOnReset) kept = kept || k == offset;
        EXPECT_EQ(read.Get(offset), kept ? 7 : defaults.Get(offset)) << "offset " << offset;
    }
    EXPECT_EQ(read.musicHeard, (std::vector<int32_t>{0, 0}));  // arrays are not read
}

TEST_F(UserSettingsFile, StoredArrayOfAnotherLengthKeepsItsDefaults) {
    // Written while the picture list had three rows; the game now has four.
    settings_.SetDefaults(definition_);
    settings_.musicHeard = {1, 1};
    settings_.pictureSeen = {1, 1, 1};
    // sceneSeen is written with no elements.
    settings_.sceneSeen = {};
    settings_.mascotSwitches = {1};
    ASSERT_TRUE(settings_.WriteFile(folder_.Path()));

    // The definition now has four picture rows against the three stored, so only pictureSeen falls
    // back to its defaults.
    definition_.GetTable(tableno::kPictures).rows.emplace_back();
    UserSettings read;
    ASSERT_TRUE(read.ReadFile(folder_.Path(), definition_));
    EXPECT_EQ(read.pictureSeen, (std::vector<int32_t>{0, 0, 0, 0}));
    EXPECT_EQ(read.musicHeard, (std::vector<int32_t>{1, 1}));   // before it
    EXPECT_EQ(read.mascotSwitches, (std::vector<int32_t>{1}));  // after it
}

// A wrong version, an empty file or a truncated block each make the read fail, restore the
// defaults and move the file aside.
TEST_F(UserSettingsFile, UnreadableFilesLeaveTheDefaults) {
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
    };
    const Case cases[] = {
        {"other version", {99, 0, 0, 0}},
        {"empty", {}},
        {"block cut off", {100, 0, 0, 0, 0x5C, 6, 0, 0, 50, 0, 0, 0, 1, 2}},
    };
    for (const Case& c : cases) {
        folder_.Write("Config.dat", c.bytes);
        UserSettings read;
        // Text speed is set to 3 first, so a failed read must put back the default 16 rather than
        // keep earlier values.
        read.Set(kTextSpeed, 3);
        EXPECT_FALSE(read.ReadFile(folder_.Path(), definition_)) << c.what;
        EXPECT_EQ(read.Get(kTextSpeed), 16) << c.what;
        // What the file held is kept beside it before anything writes over it.
        EXPECT_EQ(folder_.Read("Config.dat.damaged"), c.bytes) << c.what;
        // Config.dat itself is gone, so the next start reads like a first start.
        EXPECT_FALSE(platform::IsFile(folder_ / "Config.dat")) << c.what;
    }
}

TEST(UserSettings, LongFontFaceIsCutBetweenCharacters) {
    UserSettings settings;
    // 30 bytes plus a 2-byte character make 32, which is over 31, so the whole character is
    // dropped and 30 bytes remain.
    std::string face(30, 'a');
    settings.SetFontFace(face + "\x82\xA0");  // a double-byte character across the limit
    EXPECT_EQ(settings.FontFace(), face);
    // 29 bytes plus 2 make exactly 31, so the character stays and only the trailing b is cut.
    settings.SetFontFace(std::string(29, 'a') +
                         "\x82\xA0"
                         "b");
    EXPECT_EQ(settings.FontFace(), std::string(29, 'a') + "\x82\xA0");
}

TEST(UserSettings, PersistentArraysAndSystemVoiceNames) {
    SystemDefinition definition = MakeDefinition();
    UserSettings settings;
    settings.SetDefaults(definition);
    // Indices 0 to 4 map to the five arrays in this order, and any index past them gives nullptr.
    EXPECT_EQ(settings.PersistentArray(0), &settings.persistent);
    EXPECT_EQ(settings.PersistentArray(1), &settings.pictureSeen);
    EXPECT_EQ(settings.PersistentArray(2), &settings.thumbnailValues);
    EXPECT_EQ(settings.PersistentArray(3), &settings.musicHeard);
    EXPECT_EQ(settings.PersistentArray(4), &settings.sceneSeen);
    EXPECT_EQ(settings.PersistentArray(5), nullptr);
    // The name is two digits for the first argument and two digits for the second plus one: (2, 0)
    // gives 0201 and (12, 16) gives 1217.
    EXPECT_EQ(SystemVoiceName(2, 0, ".ogg"), "SystemVoice0201.ogg");
    EXPECT_EQ(SystemVoiceName(12, 16, ".wav"), "SystemVoice1217.wav");
}

// Frames, seconds and minutes each wrap at 60: frame 58 becomes 59 with no carry, then 59 carries
// through 59 seconds and 59 minutes to turn hour 7 into hour 8.
TEST(UserSettings, PlayClockCarriesIntoHours) {
    UserSettings settings;
    settings.Set(kPlayHours, 7);
    settings.Set(kPlayMinutes, 59);
    settings.Set(kPlaySeconds, 59);
    settings.Set(kPlayFrames, 58);
    settings.AdvancePlayClock();
    EXPECT_EQ(settings.Get(kPlayFrames), 59);
    EXPECT_EQ(settings.Get(kPlayHours), 7);
    settings.AdvancePlayClock();
    EXPECT_EQ(settings.Get(kPlayFrames), 0);
    EXPECT_EQ(settings.Get(kPlaySeconds), 0);
    EXPECT_EQ(settings.Get(kPlayMinutes), 0);
    EXPECT_EQ(settings.Get(kPlayHours), 8);
}

TEST(UserSettings, CommandItemSettingsReachBlockAndArrays) {
    SystemDefinition definition = MakeDefinition();
    UserSettings settings;
    settings.SetDefaults(definition);
    struct Case {
        SettingRef ref;
        bool reachable;
    };
    // Block offsets 2 and 1626 are refused; VoiceColour 6 and PerName 3 are one past the six
    // colour components and three names; None never reaches a setting.
    const Case cases[] = {
        {{SettingArea::Block, kTextSpeed}, true}, {{SettingArea::Block, 1626}, false},
        {{SettingArea::Block, 2}, false},         {{SettingArea::VoiceColour, 5}, true},
        {{SettingArea::VoiceColour, 6}, false},   {{SettingArea::PerName, 2}, true},
        {{SettingArea::PerName, 3}, false},       {{SettingArea::MascotSwitch, 0}, true},
        {{SettingArea::None, 0}, false},
    };
    for (const Case& c : cases) {
        int32_t value = 0;
        // Set and Get must agree on reachability, and a refused set must not make a later get
        // succeed.
        EXPECT_EQ(settings.SetSetting(c.ref, 11), c.reachable) << c.ref.index;
        EXPECT_EQ(settings.GetSetting(c.ref, value), c.reachable) << c.ref.index;
        if (c.reachable) {
            EXPECT_EQ(value, 11);
        }
    }
    // VoiceColour 5 lands on the second character's blue component, and PerName 2 on the third
    // per-name value.
    EXPECT_EQ(settings.voiceCharacters[1].blue, 11u);
    EXPECT_EQ(settings.perNameValues[2], 11);
}

}  // namespace
}  // namespace kovra
