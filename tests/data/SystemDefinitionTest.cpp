// The game-definition record, its tables and the command-item check.

#include <gtest/gtest.h>

#include <map>

#include "data/DefinitionBytes.h"
#include "data/SettingOffsets.h"
#include "data/SystemDefinition.h"
#include "data/TypeCodes.h"

namespace kovra {
namespace {

using test::Bytes;
using test::OpenBytes;
// SKIP stands for a type code that consumes no value bytes: the item or column it covers keeps the
// value it already had.
constexpr uint32_t T = typecode::kText, I = typecode::kInteger, B = typecode::kByte, SKIP = 4;

// Items are numbered 1 to 446 in list order, each name finds its own entry, every item has a
// comment, and 51 of them are texts.
TEST(SystemItems, ListHas446NamedItemsOf51TextsInFileOrder) {
    const auto& items = SystemItems();
    ASSERT_EQ(items.size(), 446u);
    int texts = 0;
    for (size_t i = 0; i < items.size(); ++i) {
        EXPECT_EQ(items[i].number, static_cast<int>(i) + 1);
        EXPECT_EQ(FindSystemItem(items[i].name), &items[i]) << items[i].name;  // names are unique
        EXPECT_FALSE(items[i].comment.empty());
        texts += items[i].type == T;
    }
    EXPECT_EQ(texts, 51);
    struct Case {
        const char* name;
        int number;
        uint32_t type;
    };
    // Spot checks of the number and type behind names across the list, including the first and
    // last colour items, the font slots and the final reserved item.
    for (const Case& c : {Case{"InstanceName", 2, T}, Case{"GameHeight", 10, I},
                          Case{"TableFileName20", 68, T}, Case{"ExtraScreenPicture6", 78, T},
                          Case{"SystemColour0Red", 306, I}, Case{"SystemColour18Blue", 362, I},
                          Case{"FontSlot1Width", 363, I}, Case{"FontSlot16PitchY", 426, I},
                          Case{"ExtraCommandItems", 435, I}, Case{"Reserved446", 446, I}}) {
        const SystemItemInfo* item = FindSystemItem(c.name);
        ASSERT_NE(item, nullptr) << c.name;
        EXPECT_EQ(item->number, c.number) << c.name;
        EXPECT_EQ(item->type, c.type) << c.name;
    }
}

// Ten codes cover items 1 to 10. The values land on 1, 3, 4, 5, 6, 7, 8 and 10 in that order,
// while the SKIP positions, items 2 and 9, keep "kept" and 123. Item 10 is GameHeight, so 600 is
// stored there.
TEST(SystemDefinitionRecord, ValuesFillItemsInOrderAndASkippedCodeKeepsItsItem) {
    SystemDefinition definition;
    definition.SetText(2, "kept");
    definition.SetInt(9, 123);
    CFile file;
    // Items 1..10: T, (skip), T, T, T, T, I, I, (skip), I.
    OpenBytes(file, Bytes{}
                        .Types({T, SKIP, T, T, T, T, I, I, SKIP, I})
                        .Text("one")
                        .Text("three")
                        .Text("")
                        .Text("disc")
                        .Text("msg")
                        .U32(7)
                        .U32(8)
                        .U32(600));
    ASSERT_TRUE(ReadSystemDefinition(file, definition, "System.dat"));
    EXPECT_EQ(definition.Text(1), "one");
    EXPECT_EQ(definition.Text(2), "kept");
    EXPECT_EQ(definition.Text(3), "three");
    EXPECT_EQ(definition.Text(5), "disc");
    EXPECT_EQ(definition.Int(8), 8);
    EXPECT_EQ(definition.Int(9), 123);
    EXPECT_EQ(definition.GameHeight(), 600);
    // The file lists only ten codes, so item 11 is never touched.
    EXPECT_EQ(definition.Int(11), 0);  // beyond the file: as it was
}

TEST(SystemDefinitionRecord, RefusesFilesThatCannotBeStored) {
    std::vector<uint32_t> tooMany(447, T);
    Bytes longList;
    longList.U32(447);
    for (uint32_t code : tooMany) longList.U32(code);
    struct Case {
        const char* what;
        Bytes bytes;
    };
    // Item 1 is a text, so an integer there is refused; byte values cannot be stored at all; and
    // the seventh item, an integer, gets only the two bytes of "x" and its zero.
    const Case cases[] = {
        {"integer where the record has a text", Bytes{}.Types({I}).U32(1)},
        {"byte value", Bytes{}.Types({T, B}).Text("a").Text("")},
        {"integer cut off", Bytes{}
                                .Types({T, T, T, T, T, T, I})
                                .Text("")
                                .Text("")
                                .Text("")
                                .Text("")
                                .Text("")
                                .Text("")
                                .Text("x")},
        {"empty file", Bytes{}},
    };
    for (const Case& c : cases) {
        SystemDefinition definition;
        definition.SetText(1, "before");
        CFile file;
        OpenBytes(file, c.bytes);
        EXPECT_FALSE(ReadSystemDefinition(file, definition, "System.dat")) << c.what;
        // A refused file leaves the record exactly as it was, even when earlier values in that
        // file were valid.
        EXPECT_EQ(definition.Text(1), "before") << c.what;  // nothing taken from a refused file
    }
}

// The zero that ends a text may be missing when the text runs to the end of the file.
TEST(SystemDefinitionRecord, LastTextMayEndWithTheFile) {
    SystemDefinition definition;
    CFile file;
    OpenBytes(file, Bytes{}.Types({T}).Text("unended", false));
    ASSERT_TRUE(ReadSystemDefinition(file, definition, "System.dat"));
    EXPECT_EQ(definition.Text(1), "unended");
}

// Each row reads its columns in the order of the type list, and a text followed by three integers
// repeats twice here. Texts, integers and bytes each go into their own list within the row.
TEST(DefinitionTable, RowsFollowTheTypeList) {
    Table table;
    CFile file;
    OpenBytes(file, Bytes{}
                        .Types({T, I, I, I})
                        .Text("Aoi")
                        .U32(15)
                        .U32(0)
                        .U32(7)
                        .Text("Ren")
                        .U32(1)
                        .U32(2)
                        .U32(3));
    ASSERT_TRUE(ReadTable(file, {T, I, I, I}, table, "Voice.dat"));
    ASSERT_EQ(table.RowCount(), 2u);
    EXPECT_EQ(table.rows[0], (TableRow{{"Aoi"}, {15, 0, 7}, {}}));
    EXPECT_EQ(table.rows[1], (TableRow{{"Ren"}, {1, 2, 3}, {}}));
}

// The stale rows are discarded, and a file with a header but no data still gives one row of empty
// and zero values.
TEST(DefinitionTable, HeaderOnlyFileYieldsOneEmptyRow) {
    Table table;
    table.rows.resize(3);  // cleared before reading
    CFile file;
    OpenBytes(file, Bytes{}.Types({T, I, I, I}));
    ASSERT_TRUE(ReadTable(file, {T, I, I, I}, table, "Voice.dat"));
    ASSERT_EQ(table.RowCount(), 1u);
    EXPECT_EQ(table.rows[0], (TableRow{{""}, {0, 0, 0}, {}}));
}

// The file's SKIP column is accepted where an integer is expected, and the row gets 0 for it. An
// empty expected list skips the type check, and byte columns take one byte each, stored in the
// row's third list.
TEST(DefinitionTable, SkippedColumnKeepsItsPlaceAndBytesAreRead) {
    Table table;
    CFile file;
    OpenBytes(file, Bytes{}.Types({SKIP, T}).Text("name"));
    ASSERT_TRUE(ReadTable(file, {I, T}, table, "t"));
    EXPECT_EQ(table.rows[0], (TableRow{{"name"}, {0}, {}}));

    Bytes rows = Bytes{}.Types({B, I});
    rows.data.push_back(1);
    rows.U32(0x05040302);
    rows.data.push_back(6);
    rows.U32(7);
    OpenBytes(file, rows);
    ASSERT_TRUE(ReadTable(file, {}, table, "t"));
    ASSERT_EQ(table.RowCount(), 2u);
    EXPECT_EQ(table.rows[0], (TableRow{{}, {0x05040302}, {1}}));
    EXPECT_EQ(table.rows[1], (TableRow{{}, {7}, {6}}));
}

// The header claims one more column than kMaxTableColumns and lists that many integer codes.
TEST(DefinitionTable, RefusesDamagedOrMismatchedFiles) {
    Bytes wide;
    wide.U32(kMaxTableColumns + 1);
    for (uint32_t i = 0; i <= kMaxTableColumns; ++i) wide.U32(I);
    struct Case {
        const char* what;
        Bytes bytes;
        std::vector<uint32_t> expected;
    };
    // The mismatch cases compare the file's types with the expected list. The damage cases include
    // a second row whose text "b" has no integer after it, a count of 100 with no codes, and a
    // file with no header at all.
    const Case cases[] = {
        {"other column types", Bytes{}.Types({I, I}).U32(1).U32(2), {T, I}},
        {"fewer columns", Bytes{}.Types({T}).Text("a"), {T, I}},
        {"more columns", Bytes{}.Types({T, I, I}).Text("a").U32(1).U32(2), {T, I}},
        {"row cut off in an integer", Bytes{}.Types({T, I}).Text("a").U32(1).Text("b"), {T, I}},
        {"no column takes bytes, yet data follows", Bytes{}.Types({SKIP, 9}).U32(1), {}},
        {"type count past the end", Bytes{}.U32(100), {}},
        {"more columns than any table has", wide, {}},
        {"no header", Bytes{}, {}},
    };
    for (const Case& c : cases) {
        Table table;
        CFile file;
        OpenBytes(file, c.bytes);
        EXPECT_FALSE(ReadTable(file, c.expected, table, "t")) << c.what;
        // Every refusal leaves the table empty, with no partly read rows.
        EXPECT_EQ(table.RowCount(), 0u) << c.what;
    }
}

// A header whose codes take no bytes, with nothing after it, still makes one row.
TEST(DefinitionTable, HeaderWithoutByteColumnsAndNoDataIsOneRow) {
    Table table;
    CFile file;
    OpenBytes(file, Bytes{}.Types({SKIP}));
    ASSERT_TRUE(ReadTable(file, {}, table, "t"));
    EXPECT_EQ(table.RowCount(), 1u);
}

// A configuration archive held in memory: entry name to bytes.
class DefinitionLoad : public ::testing::Test {
protected:
    // Maps entry names to the bytes that the opener serves.
    std::map<std::string, Bytes> entries_;
    SystemDefinition definition_;

    EntryOpener Opener() {
        // Returns false for a name with no entry, so a table file that was named but never added
        // reads as missing.
        return [this](std::string_view name, CFile& file) {
            auto found = entries_.find(std::string(name));
            if (found == entries_.end()) return false;
            OpenBytes(file, found->second);
            return true;
        };
    }
    void NameTable(int number, const std::string& file) {
        // Table file names are text items, counted on from kFirstTableFileName by the table's
        // number.
        definition_.SetText(sysitem::kFirstTableFileName + number, file);
    }
    // Each row has eleven integers and a help text. Column 5 holds the row index and the others
    // are 0, so item 7 gets x = 7 and the help text "help 7".
    void CommandRows(size_t count) {
        Bytes bytes;
        bytes.Types({I, I, I, I, I, I, I, I, I, I, I, T});
        for (size_t i = 0; i < count; ++i) {
            for (int c = 0; c < 11; ++c) bytes.U32(c == 5 ? static_cast<uint32_t>(i) : 0);
            bytes.Text("help " + std::to_string(i));
        }
        entries_["Command.dat"] = bytes;
    }
    // No characters is no file: a file with only its header holds one row.
    void VoiceCharacters(size_t count) {
        if (count == 0) {
            entries_.erase("Voice.dat");
            return;
        }
        Bytes bytes;
        bytes.Types({T, I, I, I});
        for (size_t i = 0; i < count; ++i) bytes.Text("c").U32(1).U32(2).U32(3);
        entries_["Voice.dat"] = bytes;
    }
    // All four tables are named. The system voice table has two rows, (3, -1) and (5, 12), the
    // mascot table has one row, and two extra command items are asked for.
    void SetUp() override {
        NameTable(tableno::kCommandItems, "Command.dat");
        NameTable(tableno::kVoiceCharacters, "Voice.dat");
        NameTable(tableno::kSystemVoices, "SysVoice.dat");
        NameTable(tableno::kMascots, "Mascot.dat");
        entries_["SysVoice.dat"] = Bytes{}.Types({I, I}).U32(3).U32(0xFFFFFFFF).U32(5).U32(12);
        entries_["Mascot.dat"] = Bytes{}.Types({T, I}).Text("Mascot01").U32(40);
        definition_.SetInt(sysitem::kExtraCommandItems, 2);
    }
};

TEST_F(DefinitionLoad, CommandItemCountMustMatchTheTables) {
    // 151 fixed + 4 × 2 characters + 2 extra + 2 system voices + 1 mascot.
    const size_t needed = 151 + 8 + 2 + 2 + 1;
    struct Case {
        size_t characters;
        size_t rows;
        bool loads;
    };
    // Two characters load with 164 rows. A third character needs four more, so 164 fails for it
    // and 168 loads, while 163 rows fail for two characters.
    for (const Case& c : {Case{2, needed, true}, Case{3, needed, false}, Case{2, needed - 1, false},
                          Case{3, needed + 4, true}}) {
        VoiceCharacters(c.characters);
        CommandRows(c.rows);
        // Each case loads a copy, so every case starts from the definition that SetUp built.
        SystemDefinition definition = definition_;
        EXPECT_EQ(LoadDefinitionTables(Opener(), definition), c.loads)
            << c.characters << " characters, " << c.rows << " rows";
    }
}

TEST_F(DefinitionLoad, MissingCommandTableFailsOtherMissingTablesDoNot) {
    // With no voice characters, 151 + 2 extra + 2 system voices + 1 mascot = 156 command rows are
    // needed. The first load fails only because the command table has not been added yet.
    VoiceCharacters(0);
    NameTable(tableno::kPictures, "Missing.dat");
    EXPECT_FALSE(LoadDefinitionTables(Opener(), definition_));
    CommandRows(151 + 2 + 2 + 1);
    EXPECT_TRUE(LoadDefinitionTables(Opener(), definition_));
    // The missing picture table does not stop the load; it is simply left with no rows.
    EXPECT_EQ(definition_.GetTable(tableno::kPictures).RowCount(), 0u);
}

// One character gives 160 items: 151 fixed ones, then 151–154 for the character, 155 on per-name
// settings, 157–158 from the system voice rows and 159 from the mascot row.
TEST_F(DefinitionLoad, BuiltItemsTakeTheirLayoutFromTheTable) {
    VoiceCharacters(1);
    CommandRows(151 + 4 + 2 + 2 + 1);
    ASSERT_TRUE(LoadDefinitionTables(Opener(), definition_));
    const auto& items = definition_.CommandItems();
    ASSERT_EQ(items.size(), 160u);
    EXPECT_EQ(items[7].x, 7);
    EXPECT_EQ(items[7].help, "help 7");
    // Voice character 0: three colour sliders and a reset button.
    EXPECT_EQ(items[151].setting, (SettingRef{SettingArea::VoiceColour, 0}));
    EXPECT_EQ(items[153].setting, (SettingRef{SettingArea::VoiceColour, 2}));
    EXPECT_EQ(items[153].kind, itemkind::kConfigSlider);
    EXPECT_EQ(items[154].kind, itemkind::kConfigButton);
    EXPECT_EQ(items[155].setting, (SettingRef{SettingArea::PerName, 0}));
    // System voices: value and condition from their rows.
    EXPECT_EQ(items[157].setting,
              (SettingRef{SettingArea::Block, settings::kSystemVoiceCharacter}));
    EXPECT_EQ(items[157].value, 3);
    // The system voice row (3, 0xFFFFFFFF) reads back as value 3 and condition -1.
    EXPECT_EQ(items[157].condition, -1);
    EXPECT_EQ(items[158].value, 5);
    EXPECT_EQ(items[158].condition, 12);
    EXPECT_EQ(items[159].setting, (SettingRef{SettingArea::MascotSwitch, 0}));
    EXPECT_EQ(items[159].condition, 40);
    // The table keeps the fixed columns the engine decided, not the file's.
    EXPECT_EQ(definition_.GetTable(tableno::kCommandItems).rows[3].Int(3),
              static_cast<int32_t>(settings::kControlBarKeepShown));
}

// A negative extra count is refused even though the row count has been adjusted to match it: 151 +
// 2 + 1 - 2 = 152.
TEST_F(DefinitionLoad, NegativeExtraItemCountIsRefused) {
    VoiceCharacters(0);
    definition_.SetInt(sysitem::kExtraCommandItems, -2);
    CommandRows(151 + 2 + 1 - 2);
    EXPECT_FALSE(LoadDefinitionTables(Opener(), definition_));
}

// Colour n uses items 306 + 3n to 308 + 3n for red, green and blue. Colour 1 is (255, 128, 0),
// which packs to 0xFF8000. For colour 18, red 0x1AB gives 0xAB and blue -1 gives 0xFF, so the
// result is 0xAB00FF. Colour 0 was never set, so it stays 0.
TEST_F(DefinitionLoad, SystemColoursArePackedFromTheLowBytes) {
    VoiceCharacters(0);
    CommandRows(151 + 2 + 2 + 1);
    definition_.SetInt(309, 255);
    definition_.SetInt(310, 128);
    definition_.SetInt(311, 0);
    definition_.SetInt(360, 0x1AB);  // colour 18 red: only the low byte counts
    definition_.SetInt(362, -1);
    ASSERT_TRUE(LoadDefinitionTables(Opener(), definition_));
    EXPECT_EQ(definition_.SystemColour(1), 0xFF8000u);
    EXPECT_EQ(definition_.SystemColour(18), 0xAB00FFu);
    EXPECT_EQ(definition_.SystemColour(0), 0u);
}

TEST(CommandItems, FixedItemsCarryTheEngineDefaults) {
    // With no characters, no extra items and empty tables, only the 151 fixed items are built.
    auto items = BuildCommandItems(0, 0, Table{}, Table{});
    ASSERT_EQ(items.size(), 151u);
    struct Case {
        int item;
        uint32_t kind;
        uint32_t setting;
        int32_t value;
    };
    // Marks items whose setting is left as a default SettingRef rather than a Block setting.
    const uint32_t none = UINT32_MAX;
    for (const Case& c : {Case{0, itemkind::kScrollBar, none, 0},
                          Case{3, itemkind::kControlBar, settings::kControlBarKeepShown, 1},
                          Case{13, itemkind::kControlBar, none, 0},
                          Case{14, itemkind::kSaveBar, none, 0},
                          Case{24, itemkind::kSaveSlot, none, 0},
                          Case{26, itemkind::kSaveBar, settings::kSaveBarKeepShown, 1},
                          Case{29, itemkind::kSystemBar, none, 0},
                          Case{32, itemkind::kAutoModeSlider, settings::kAutoSpeed, 32},
                          Case{41, itemkind::kTabBar, none, 0},
                          Case{47, itemkind::kSoundBar, none, 0},
                          Case{52, itemkind::kExtraModeBar, none, 0},
                          Case{55, itemkind::kCheckWindow, none, 1},
                          Case{57, itemkind::kConfigButton, settings::kFullScreen, 0},
                          Case{60, itemkind::kConfigButton, settings::kMouseCursor, 2},
                          Case{72, itemkind::kConfigButton, settings::kSoundInBackground, 1},
                          Case{95, itemkind::kConfigButton, settings::kConfirmQuit, 1},
                          Case{96, itemkind::kConfigButton, settings::kConfirmQuit, 0},
                          Case{97, itemkind::kConfigSlider, settings::kTextSpeed, 32},
                          Case{100, itemkind::kConfigButton, settings::kSkipReadOnly, 1},
                          Case{112, itemkind::kConfigButton, settings::kTextOutline, 2},
                          Case{117, itemkind::kConfigSlider, settings::kWindowOpacity, 64},
                          Case{123, itemkind::kConfigSlider, settings::kSystemVoiceVolume, 64},
                          Case{126, itemkind::kConfigButton, settings::kStopVoiceOnAdvance, 1},
                          Case{132, itemkind::kConfigButton, none, 0},
                          Case{133, itemkind::kConfigButton, settings::kFirstInputCommand, 1},
                          Case{150, itemkind::kConfigButton, 808, 4}}) {
        const CommandItem& item = items[static_cast<size_t>(c.item)];
        EXPECT_EQ(item.kind, c.kind) << "item " << c.item;
        SettingRef expected =
            c.setting == none ? SettingRef{} : SettingRef{SettingArea::Block, c.setting};
        EXPECT_EQ(item.setting, expected) << "item " << c.item;
        EXPECT_EQ(item.value, c.value) << "item " << c.item;
    }
    // Spot checks of the allowed state and mode masks of fixed items; item 53 allows no states at
    // all.
    EXPECT_EQ(items[3].allowedStates, 1u | 4u | 0x10000u | 0x20000u);
    EXPECT_EQ(items[3].allowedModes, 1u);
    EXPECT_EQ(items[26].allowedModes, 1u | 0x4000u);
    EXPECT_EQ(items[80].allowedModes, 8192u);
    EXPECT_EQ(items[53].allowedStates, 0u);
}

}  // namespace
}  // namespace kovra
