#include "script/GameStateRecord.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "script/UnitConversions.h"

namespace kovra {
namespace {

int32_t At(const GameStateRecord& record, size_t offset) {
    int32_t value;
    std::memcpy(&value, reinterpret_cast<const uint8_t*>(&record) + offset, 4);
    return value;
}

TEST(GameStateRecord, ResetKeepsTheScriptInUseAndSetsTheDefaults) {
    auto record = std::make_unique<GameStateRecord>();
    std::memset(static_cast<void*>(record.get()), 0x5A, sizeof *record);
    StoreText(record->currentScriptName, "start.bin");
    StoreText(record->definitionName, "System.dat");
    record->currentEntry = 12;
    record->Reset();

    EXPECT_EQ(TextOf(record->currentScriptName), "start.bin");
    EXPECT_EQ(TextOf(record->definitionName), "System.dat");
    EXPECT_EQ(record->currentEntry, 12);
    // Offsets as a save file holds them.
    struct Case {
        size_t offset;
        int32_t value;
    } cases[] = {
        {100, -1},                 // script object 0 unused
        {999 * 412 + 100, -1},     // script object 999 unused
        {0x64960 + 64, -1},        // group 0 unused
        {0x8E940 + 32, -1},        // buffer 0 unused
        {0x98800, -1},             // character 0 empty
        {0x98800 + 86 * 224, -1},  // character 86 empty
        {0xA10CC, -1},             // no background
        {0xA1108, -1}, {0xA1110, -1},  // no music on either channel
        {0xA11F8, -1},             // no message window
        {0xA0F24, -1},             // no current block
        {0xA120C, -1},             // no scene number
        {0xA10BC, -1},             // no call frame
        {0xA1240, -1},             // default layout for window-less text
        {0xA1234, 100},            // message text value
        {0xA1190, 256}, {0xA1194, 256}, {0xA1198, 400}, {0xA119C, 300},  // screen zoom
        {0xA11AC, 256},            // afterimage opacity
        {0x9FF74, 0},              // game variable 0
        {0xA1224, 0},              // skip label entry
        {0xA1444 - 4, 0},          // last reserved bytes
    };
    for (const Case& c : cases) EXPECT_EQ(At(*record, c.offset), c.value) << std::hex << c.offset;
    EXPECT_EQ(record->overlayNames[0][0], 0);
    EXPECT_EQ(record->characters[5].alpha, 0);  // only the markers are set
}

TEST(GameStateRecord, SlotsInUseFollowTheirMarkers) {
    auto record = std::make_unique<GameStateRecord>();
    record->Reset();
    EXPECT_FALSE(record->ScriptObjectInUse(5));
    record->ClearScriptObject(5);
    record->scriptObjects[5].objectFlags = 0x80;
    EXPECT_TRUE(record->ScriptObjectInUse(5));
    EXPECT_EQ(record->scriptObjects[5].pattern, -1);
    EXPECT_EQ(record->scriptObjects[5].scale[1], 256);
    EXPECT_EQ(record->scriptObjects[5].pivot[0], kCentreOfObject);
    EXPECT_EQ(record->scriptObjects[5].parallax[3], 100);

    // Deleting clears the slot: unused, everything else zero.
    std::memset(&record->scriptObjects[5], 0, sizeof(ScriptObjectRecord));
    record->scriptObjects[5].objectFlags = kSlotUnused;
    EXPECT_FALSE(record->ScriptObjectInUse(5));

    record->characters[3].number = 0;
    EXPECT_TRUE(record->CharacterInUse(3));
    record->buffers[2].kind = 0;
    EXPECT_TRUE(record->BufferInUse(2));
    EXPECT_FALSE(record->GroupInUse(2));
}

TEST(GameStateRecord, TextsAreCutWholeCharactersAndTerminated) {
    char field[6];
    std::memset(field, 'x', sizeof field);
    StoreText(field, "ab\x83\x5C\x83\x5C");  // "abソソ": the second ソ does not fit
    EXPECT_EQ(TextOf(field), "ab\x83\x5C");
    EXPECT_EQ(field[5], 0);
    StoreText(field, "abcdefgh");
    EXPECT_EQ(TextOf(field), "abcde");
    StoreText(field, "a\x83");  // a lead byte without its trail byte is dropped
    EXPECT_EQ(TextOf(field), "a");
}

TEST(UnitConversions, ScriptUnitsToEngineUnits) {
    EXPECT_EQ(units::TimeToFrames(1), 1);
    EXPECT_EQ(units::TimeToFrames(100), 60);
    EXPECT_EQ(units::TimeToFrames(0x00010064), 60);
    EXPECT_EQ(units::TimeCurve(0x00010064), 1);
    EXPECT_EQ(units::TimeToFrames(0), 0);
    EXPECT_EQ(units::TimeToFrames(2), 1);
    EXPECT_EQ(units::PercentToFixed(100), 256);
    EXPECT_EQ(units::PercentToFixed(-50), -128);
    EXPECT_EQ(units::DegreesToAngle(90), 16384);
    EXPECT_EQ(units::DegreesToAngle(-1), -182);
    EXPECT_EQ(units::CentidegreesToAngle(18000), 32768);
    const int32_t flags[] = {0, 16, 32, 128, 256, 512, 0x100000, 0};
    for (int32_t index = 0; index < 8; ++index) EXPECT_EQ(units::DrawingFlagFromIndex(index), flags[index]);
}

}  // namespace
}  // namespace kovra
