// kovra-tool defs: the definition compiler and its dump, on the demo and on small sources.

#include <gtest/gtest.h>

#include <fstream>

#include "support/DemoGame.h"
#include "support/RunProgram.h"
#include "support/TempFolder.h"

namespace kovra {
namespace {

using test::BuiltProgram;
using test::CopyDemo;
using test::ReadText;
using test::RunGame;
using test::RunProgram;

std::string DemoSource() {
    return std::string(KOVRA_SOURCE_DIR) + "/games/demo/definition/System.def";
}

// Binary mode keeps the bytes exactly as given, with no newline translation. The stream is a
// temporary, so the file is flushed and closed when the statement ends.
void WriteText(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// Turns ReadText's characters into a byte vector, the form TempFolder::Write takes.
std::vector<uint8_t> ReadBytes(const std::string& path) {
    std::string text = test::ReadText(path);
    return {text.begin(), text.end()};
}

// Compiles the demo into a fresh folder, then dumps System.dat and searches the dump for pieces of
// its layout. These are a quoted text item, integer items followed by a space, an item's numbered
// description line, and table headers giving file and row count.
TEST(DefsTool, DemoDefinitionCompilesAndDumpsAsTheEngineReadsIt) {
    test::TempFolder out;
    auto compiled =
        RunProgram(BuiltProgram("kovra-tool") + " defs -o " + out.Path() + " " + DemoSource());
    ASSERT_EQ(compiled.exitCode, 0) << compiled.output;
    auto dump = RunProgram(BuiltProgram("kovra-tool") + " defs --dump " + out / "System.dat");
    ASSERT_EQ(dump.exitCode, 0) << dump.output;
    // The last fragment spans several lines, so it also checks that a table's header, its column
    // names and its first row follow one another, separated by tabs.
    for (const char* expected :
         {"WindowTitle = \"Kovra デモ\"", "GameWidth = 800 ", "# 9: game screen width",
          "SystemColour1Green = 150 ", "# table #5 CommandItems: CommandList.dat, 163 rows",
          "# table #7 VoiceCharacters: VoiceChara.dat, 3 "
          "rows\nName\tRed\tGreen\tBlue\n葵\t15\t8\t10\n"}) {
        EXPECT_NE(dump.output.find(expected), std::string::npos) << expected;
    }
}

// A copy of the demo's sources with one file changed, compiled.
class DefsErrors : public ::testing::Test {
protected:
    test::TempFolder source_;
    test::TempFolder out_;

    // The test body also calls SetUp before each case, so the seven files are copied afresh each
    // time.
    void SetUp() override {
        std::string folder = std::string(KOVRA_SOURCE_DIR) + "/games/demo/definition/";
        for (const char* name : {"System.def", "CommandList.tsv", "NameList.tsv", "VoiceChara.tsv",
                                 "ConfigLabel.tsv", "Pictures.tsv", "Faces.tsv"}) {
            WriteText(source_ / name, ReadText(folder + name));
        }
    }
    // Only the first occurrence of `from` is replaced. If `from` is missing, the ASSERT records a
    // fatal failure and returns from this helper only, so the caller still compiles.
    void Replace(const std::string& file, const std::string& from, const std::string& to) {
        std::string text = ReadText(source_ / file);
        size_t at = text.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        text.replace(at, from.size(), to);
        WriteText(source_ / file, text);
    }
    // The output, compiler messages included, is what the cases search for their expected
    // fragment.
    test::ProgramResult Compile() {
        return RunProgram(BuiltProgram("kovra-tool") + " defs -o " + out_.Path() + " " +
                          source_ / "System.def");
    }
};

TEST_F(DefsErrors, MistakesAreReportedWithFileLineAndColumn) {
    struct Case {
        const char* file;
        const char* from;
        const char* to;
        const char* message;
    };
    // Each case names the file to edit, the text to find, its replacement and a fragment the
    // output must contain. Where a position applies, the fragment carries file:line:column;
    // messages about items that are missing or about whole-game limits carry none.
    const Case cases[] = {
        {"System.def", "GameWidth = 800", "GameWidht = 800",
         "System.def:15:1: no item is named 'GameWidht'; did you mean 'GameWidth'?"},
        {"System.def", "GameWidth = 800", "GameWidth = \"800\"",
         "System.def:15:13: GameWidth is an integer, not a text"},
        {"System.def", "GameWidth = 800", "GameWidth = 8x0",
         "System.def:15:13: '8x0' is not a 32-bit integer"},
        {"System.def", "GameWidth = 800", "# gone", "item GameWidth is not given"},
        {"System.def", "StartScriptName = \"Start\"", "# gone", "item StartScriptName is not given"},
        {"System.def", "InstanceName = \"KovraDemo\"", "InstanceName = Kovra",
         "System.def:6:16: InstanceName is a text"},
        {"System.def", "ThumbnailHeight = 100", "ThumbnailHeight = 101",
         "bytes, at most 53200 fit in a save"},
        {"System.def", "MascotCount = 0", "MascotCount = 33", "MascotCount must be 0..32"},
        {"System.def", "UpdateArchiveName8 = \"Patch8\"", "UpdateArchiveName8 = \"\"",
         "every update archive must be named"},
        {"System.def", "ExtraCommandItems = 0", "ExtraCommandItems = 1",
         "CommandList.tsv:4:1: 163 command item rows; the game needs 164"},
        {"VoiceChara.tsv", "蓮\t6\t10\t15\n", "蓮\t6\t10\t15\n鈴\t1\t1\t1\n", "the game needs 167"},
        {"VoiceChara.tsv", "Name\tRed", "Name\tRouge",
         "VoiceChara.tsv:2:1: table #7 has the columns: Name Red Green Blue"},
        {"VoiceChara.tsv", "葵\t15\t8\t10", "葵\t15\t8",
         "VoiceChara.tsv:3:1: 3 values, the header has 4 columns"},
        {"NameList.tsv", "店員\t-1\t0", "店員\tnone\t0",
         "NameList.tsv:9:4: column 2: 'none' is not an integer"},
    };
    for (const Case& c : cases) {
        // Restoring every source before the edit keeps one case's change from carrying into the
        // next.
        SetUp();
        Replace(c.file, c.from, c.to);
        auto result = Compile();
        EXPECT_EQ(result.exitCode, 1) << c.message;
        EXPECT_NE(result.output.find(c.message), std::string::npos) << c.message << "\n"
                                                                    << result.output;
        // A message printed with a zero line would show ':0:' after the file name.
        EXPECT_EQ(result.output.find(":0:"), std::string::npos) << "every error has its line\n" << result.output;
    }
}

// Items left out are 0 or an empty text, except the few no game starts without (above); a
// command table without rows gives every item no widget.
TEST_F(DefsErrors, ItemsLeftOutAreZeroAndACommandTableWithoutRowsDrawsNoWidgets) {
    // Deleting these lines leaves both items out; the dump below shows them as 0 and an empty
    // text.
    Replace("System.def", "BottomBand = 40", "");
    Replace("System.def", "BacklogFacePrefix = \"Log\"", "");
    // The command table keeps only a comment and its header, with no rows.
    WriteText(source_ / "CommandList.tsv", "# no widgets\nX\tY\tWidth\tNormal\tSecond\tFocus\tHelp\n");
    auto result = Compile();
    ASSERT_EQ(result.exitCode, 0) << result.output;
    auto dump = RunProgram(BuiltProgram("kovra-tool") + " defs --dump " + out_ / "System.dat");
    ASSERT_EQ(dump.exitCode, 0) << dump.output;
    // The dump still reports 163 rows. The row count comes from what the game needs, not from the
    // source, as the case that adds ExtraCommandItems shows with its 'needs 164'.
    for (const char* expected : {"BottomBand = 0 ", "BacklogFacePrefix = \"\" ", "CommandList.dat, 163 rows"})
        EXPECT_NE(dump.output.find(expected), std::string::npos) << expected << "\n" << dump.output;
    // Each row: the engine's five columns, then X, Y, width, three pictures and the help text.
    size_t withoutWidget = 0;
    // Each match is one row's tail: X, Y and width 0, three pictures at -1 and an empty help text.
    // Moving `at` one past each match keeps a match from being counted twice.
    for (size_t at = 0; (at = dump.output.find("\t0\t0\t0\t-1\t-1\t-1\t\n", at)) != std::string::npos; ++at)
        ++withoutWidget;
    EXPECT_EQ(withoutWidget, 163u) << dump.output;
}

TEST_F(DefsErrors, TextsAreStoredAsShiftJis) {
    auto result = Compile();
    ASSERT_EQ(result.exitCode, 0) << result.output;
    std::string table = ReadText(out_ / "VoiceChara.dat");
    // The explicit length of 3 lets the search include the zero byte after the name. A plain
    // literal would stop at the embedded NUL.
    EXPECT_NE(table.find("\x88\xa8\x00", 0, 3), std::string::npos);  // 葵 in Shift-JIS
}

TEST(DefsTool, UsageMistakes) {
    for (const char* arguments :
         {"defs", "defs -o", "defs -o out", "defs --dump", "defs --bogus x", "defs -o out a b"}) {
        // Each argument list is malformed: a missing operand, a missing output folder, an unknown
        // option or too many inputs. Usage mistakes exit with 2, apart from the 1 that compile
        // errors give.
        EXPECT_EQ(RunProgram(BuiltProgram("kovra-tool") + " " + arguments).exitCode, 2)
            << arguments;
    }
}

}  // namespace
}  // namespace kovra

namespace kovra {
namespace {

using test::BuiltProgram;
using test::CopyDemo;
using test::ReadText;
using test::RunGame;
using test::RunProgram;

TEST(DemoConfiguration, DumpOfTheBuiltArchive) {
    // The dump also reads the packed Config.pac, not only a loose System.dat.
    auto dump = RunProgram(BuiltProgram("kovra-tool") + " defs --dump " + test::DemoFolder() + "/Config.pac");
    ASSERT_EQ(dump.exitCode, 0) << dump.output;
    EXPECT_NE(dump.output.find("InstanceName = \"KovraDemo\""), std::string::npos);
    EXPECT_NE(dump.output.find("CommandList.dat, 163 rows"), std::string::npos);
}

TEST(DemoConfiguration, StartsPastTheDefinitionAndTheMountAndKeepsSettings) {
    test::TempFolder folder;
    CopyDemo(folder);
    // Runs the demo for 30 updates. If the engine's message for a failed settings load is absent,
    // the definition was read and the archive mounted.
    std::string output = RunGame(folder, 30);
    EXPECT_EQ(output.find("設定ファイルの読み込みに失敗しました。"), std::string::npos) << output;
    auto settings = folder.Read("Save/Config.dat");
    ASSERT_GE(settings.size(), 4u);
    EXPECT_EQ(settings[0], 100);
    // A second run must rewrite Save/Config.dat with different bytes, so the file is kept and
    // updated between runs.
    RunGame(folder, 30);
    EXPECT_NE(folder.Read("Save/Config.dat"), settings);  // the play time went on
}

TEST(DemoConfiguration, CommandItemsNotMatchingTheCharactersStopTheGame) {
    test::TempFolder source, built, game;
    std::string definition = std::string(KOVRA_SOURCE_DIR) + "/games/demo/definition/";
    for (const char* name : {"System.def", "CommandList.tsv", "NameList.tsv", "ConfigLabel.tsv"}) {
        source.Write(name, ReadBytes(definition + name));
    }
    // A third voice character without its four command items.
    std::vector<uint8_t> voices = ReadBytes(definition + "VoiceChara.tsv");
    std::string extra = "鈴\t1\t2\t3\n";
    voices.insert(voices.end(), extra.begin(), extra.end());
    source.Write("VoiceChara.tsv", voices);
    CopyDemo(game);
    // The compiler refuses it; the engine must too, so the files are written without it.
    ASSERT_EQ(RunProgram(BuiltProgram("kovra-tool") + " defs -o " + built.Path() + " " +
                         source / "System.def")
                  .exitCode,
              1);
    ASSERT_EQ(RunProgram(BuiltProgram("kovra-tool") + " defs -o " + built.Path() + " " +
                         definition + "System.def")
                  .exitCode,
              0);
    std::vector<uint8_t> table = built.Read("VoiceChara.dat");
    // The row holds two name bytes and a zero terminator, then three 32-bit little-endian
    // integers: 1, 2 and 3.
    const uint8_t row[] = {0x97, 0xe9, 0, 1, 0, 0, 0, 2, 0, 0, 0, 3, 0, 0, 0};  // 鈴, 1, 2, 3
    table.insert(table.end(), std::begin(row), std::end(row));
    built.Write("VoiceChara.dat", table);
    // Repacking the altered tables over the copy's Config.pac puts the invalid definition where
    // the engine loads it.
    ASSERT_EQ(RunProgram(BuiltProgram("kovra-tool") + " pack -o " + game / "Config.pac" + " " +
                         built.Path())
                  .exitCode,
              0);
    // Five headless updates are enough. The run must exit with 1 and print both the general load
    // failure and the count the definition needs, 167.
    auto run = RunProgram(BuiltProgram("kovra") + " --headless --fast --frames 5 --game " + game.Path());
    EXPECT_EQ(run.exitCode, 1) << "the game cannot start";
    const std::string& output = run.output;
    EXPECT_NE(output.find("設定ファイルの読み込みに失敗しました。"), std::string::npos) << output;
    EXPECT_NE(output.find("this game definition needs 167"), std::string::npos) << output;
}

}  // namespace
}  // namespace kovra
