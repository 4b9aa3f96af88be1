// kovra-tool check SRC on a tiny game source written here: clean as written, and with one
// mistake at a time, each reported at its file, line and column.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "support/RunProgram.h"
#include "support/TempFolder.h"

namespace kovra {
namespace {

using test::BuiltProgram;
using test::RunProgram;

// Runs the check from the test's own working directory, so the arguments must carry full paths;
// the wrong-use test below depends on this.
test::ProgramResult Check(const std::string& arguments) {
    return RunProgram(BuiltProgram("kovra-tool") + " check " + arguments);
}

// The check run inside the source folder, so that problems name files from there.
test::ProgramResult CheckInside(const test::TempFolder& source, const std::string& more = "") {
    // `more` is appended to the command after the folder; the tests pass " 2>/dev/null" there to
    // drop the tool's standard error before the output is compared.
    return RunProgram("cd " + source.Path() + " && " + BuiltProgram("kovra-tool") + " check ." + more);
}

// The demo's definition with small tables of its own; empty asset files (the check looks at
// names only) and two scripts that use each kind of name once.
const std::map<std::string, std::string> kSource = {
    {"definition/Pictures.tsv",
     "TintRed\tTintGreen\tTintBlue\tOffsetX\tOffsetY\tParallaxX\tParallaxY\tPicture\tOverlay\t"
     "OverlayX\tOverlayY\n"
     "255\t255\t255\t0\t0\t100\t100\tHills.png\t\t0\t0\n"
     "255\t255\t255\t0\t0\t100\t100\tPark.png\tParkBlossom.png\t440\t0\n"},
    {"definition/Faces.tsv",
     "Group\tName\tPicture\tStandAnimation\tStandPattern\n"
     "0\t葵\tFaceAoi0.png\tStandAoi\t0\n"},
    {"definition/Music.tsv",
     "# Music\n"
     "File\tTitle\tLoopStart\tVolume\n"
     "Bgm_Lake\t湖\t0\t80\n"},
    {"definition/MusicOrder.tsv", "Track\n0\n"},
    {"definition/NameList.tsv", "Name\tCharacter\tValue\n地の文\t-1\t0\n葵\t0\t0\n"},
    {"visual/Hills.png", ""},
    {"visual/Park.png", ""},
    {"visual/ParkBlossom.png", ""},
    {"face/FaceAoi0.png", ""},
    {"stand/StandAoi.anim", ""},
    {"bgm/Bgm_Lake.ogg.score", ""},
    {"se/Water.wav", ""},
    {"system/FadeFilter01.fil", ""},
    {"scripts/common.kvh",
     "speaker 葵 = 1, \"葵\", 0\n"
     "const 湖 = 0\n"},
    {"scripts/Start.kvs",
     "include \"common.kvh\"\n"
     "var 好感度\n"
     "entry 0 {\n"
     "    ShowBackground(1, 0, 0, 0, 0)\n"
     "    AddBackgroundOverlay(\"ParkBlossom.png\", 440, 0)\n"
     "    ShowCharacter(0, 10, 0, 0, 0, 0, 0, 0, 0)\n"
     "    葵: \"こんにちは\"\n"
     "    PlayBGM(湖, 100, 0)\n"
     "    PlaySEOnce(\"Water\", 100, 0)\n"
     "    CRuleFade[0](100, 0, 0)\n"
     "    好感度 = 好感度 + 1\n"
     "    CallEntry(10)\n"
     "    JumpScript(\"Chapter1\", 1, 好感度)\n"
     "}\n"
     "entry 10 {\n"
     "    ReturnFromCall()\n"
     "}\n"},
    {"scripts/Chapter1.kvs",
     "include \"common.kvh\"\n"
     "entry 1 {\n"
     "    葵: \"またね\"\n"
     "}\n"},
};

/// Writes the source into `folder`, with `text` in place of `from` in `file` when given.
void WriteSource(const test::TempFolder& folder, const std::string& file = "",
                 const std::string& from = "", const std::string& text = "") {
    // The demo's definition is copied first, so that kSource's tables written after it replace the
    // files that share their names.
    const std::string demo = std::string(KOVRA_SOURCE_DIR) + "/games/demo/definition";
    std::filesystem::create_directories(folder / "definition");
    // Every caller passes a fresh folder, so none of the copied files exists there yet.
    for (const auto& entry : std::filesystem::directory_iterator(demo))
        std::filesystem::copy_file(entry.path(),
                                   folder / ("definition/" + entry.path().filename().string()));
    // Writes each file of kSource, truncating any demo copy of the same name.
    for (const auto& [name, content] : kSource) {
        // Creates the asset and script folders (visual, scripts, and so on) that each path needs.
        std::filesystem::create_directories(std::filesystem::path(folder / name).parent_path());
        std::ofstream(folder / name, std::ios::trunc) << content;
    }
    // With no file given, the source stays as written.
    if (file.empty()) return;
    std::ifstream in(folder / file);
    std::stringstream read;
    read << in.rdbuf();
    std::string content = read.str();
    // Only the first occurrence of `from` is replaced; for example "\"common.kvh\"" appears once
    // in Chapter1.kvs.
    const size_t at = content.find(from);
    // An ASSERT returns from this helper and leaves the file as it was; the test still fails, with
    // the file and text that were looked for.
    ASSERT_NE(at, std::string::npos) << file << " has no " << from;
    content.replace(at, from.size(), text);
    // The edited text replaces the whole file.
    std::ofstream(folder / file, std::ios::trunc) << content;
}

/// "definition/System.def:N:1" for the line of the demo's System.def that starts with `start`;
/// with an empty `start`, the line after the last.
std::string DefinitionLine(const std::string& start) {
    // Counts the lines of System.def from 1 and stops at the first one that begins with `start`.
    // With an empty `start` the loop runs to the end, so a 40-line file gives 41. The column is
    // always 1.
    std::ifstream in(std::string(KOVRA_SOURCE_DIR) + "/games/demo/definition/System.def");
    int number = 1;
    for (std::string line; std::getline(in, line); ++number) {
        if (!start.empty() && line.starts_with(start)) break;
    }
    return "definition/System.def:" + std::to_string(number) + ":1";
}

/// The rows of a table of the demo's definition: its lines less comments and the header.
size_t DemoTableRows(const std::string& table) {
    std::ifstream in(std::string(KOVRA_SOURCE_DIR) + "/games/demo/definition/" + table);
    size_t rows = 0;
    // Each non-empty line that does not begin with '#' adds 1, the bool counting as 0 or 1.
    for (std::string line; std::getline(in, line);) rows += !line.empty() && line[0] != '#';
    // The header is one of the counted lines, so it is taken off.
    return rows - 1;
}

// Two scripts are counted, Start and Chapter1; common.kvh is only included. Seven is the sum of
// the rows in kSource's tables: Pictures 2, Faces 1, Music 1, MusicOrder 1 and NameList 2.
TEST(SourceCheckTool, TheSourceAsWrittenIsClean) {
    test::TempFolder source;
    WriteSource(source);
    const auto result = CheckInside(source);
    EXPECT_EQ(result.exitCode, 0) << result.output;
    EXPECT_EQ(result.output, "checked 2 scripts and 7 table rows: no problems\n");
}

// One case of the table below: a single edit made to the clean source, with the report that edit
// must produce.
struct Mistake {
    // The trace label shown when the case fails.
    const char* what;
    // Path of the edited file, relative to the source folder.
    const char* file;
    // The text whose first occurrence is replaced.
    const char* from;
    // The text put in its place.
    const char* to;
    std::string report;  // the problem lines check prints
};

// clang-format off
TEST(SourceCheckTool, ReportsEachMistakeWhereItStands) {
    // Each case changes one spot of the clean source, so every report line comes from that change
    // alone. A constant or a speaker is reported where it is used, so a single edit in common.kvh
    // yields one line in each script, sorted by file name.
    const Mistake mistakes[] = {
        {"a script that does not exist", "scripts/Start.kvs", "\"Chapter1\", 1", "\"Chapter2\", 1",
         "scripts/Start.kvs:13:16: error: no script is named 'Chapter2'; did you mean 'Chapter1'?\n"},
        {"an entry another script lacks", "scripts/Start.kvs", "\"Chapter1\", 1", "\"Chapter1\", 2",
         "scripts/Start.kvs:13:28: error: the script Chapter1 has no entry 2 (its entries: 1)\n"},
        {"an entry the script itself lacks", "scripts/Start.kvs", "CallEntry(10)", "CallEntry(11)",
         "scripts/Start.kvs:12:15: error: the script Start has no entry 11 (its entries: 0, 10)\n"},
        {"a scene the game has no list for", "scripts/Start.kvs", "CallEntry(10)", "JumpScene(0)",
         "scripts/Start.kvs:12:15: error: scene 0 is not in the scene list: the game definition "
         "names no file for table #16\n"},
        // Both scripts speak with the speaker; each line is told at the speaker's name.
        {"a speaker the name list lacks", "scripts/common.kvh", "葵 = 1", "葵 = 2",
         "scripts/Chapter1.kvs:3:5: error: speaker 2 is not in the name list: NameList.tsv has 2 "
         "rows (0 to 1)\n"
         "scripts/Start.kvs:7:5: error: speaker 2 is not in the name list: NameList.tsv has 2 rows "
         "(0 to 1)\n"},
        {"a speaker's usual face the face list lacks", "scripts/common.kvh", "\"葵\", 0",
         "\"葵\", 4",
         "scripts/Chapter1.kvs:3:5: error: face 4 is not in the face list: Faces.tsv has 1 row (0 to 0)\n"
         "scripts/Start.kvs:7:5: error: face 4 is not in the face list: Faces.tsv has 1 row (0 to 0)\n"},
        {"a face row the face list lacks", "scripts/Start.kvs", "ShowCharacter(0,", "ShowCharacter(1,",
         "scripts/Start.kvs:6:19: error: face 1 is not in the face list: Faces.tsv has 1 row (0 to 0)\n"},
        {"a background row the picture list lacks", "scripts/Start.kvs", "ShowBackground(1,",
         "ShowBackground(2,",
         "scripts/Start.kvs:4:20: error: picture 2 is not in the picture list: Pictures.tsv has 2 "
         "rows (0 to 1)\n"},
        // A constant is told where it is used.
        {"a music row the music list lacks", "scripts/common.kvh", "湖 = 0", "湖 = 3",
         "scripts/Start.kvs:8:13: error: music track 3 is not in the music list: Music.tsv has 1 "
         "row (0 to 0)\n"},
        {"a picture named in a call", "scripts/Start.kvs", "\"ParkBlossom.png\"", "\"ParkBlosom.png\"",
         "scripts/Start.kvs:5:26: error: the picture 'ParkBlosom.png' is not among the game's "
         "assets; did you mean 'ParkBlossom.png'?\n"},
        // Effects are NAME.ogg, else NAME.wav.
        {"a sound effect named in a call", "scripts/Start.kvs", "\"Water\"", "\"Wate\"",
         "scripts/Start.kvs:9:16: error: the sound effect 'Wate' is not among the game's assets "
         "(neither Wate.ogg nor Wate.wav); did you mean 'Water'?\n"},
        {"a rule", "scripts/Start.kvs", "(100, 0, 0)", "(100, 0x10001, 0)",
         "scripts/Start.kvs:10:23: error: rule 1 is the picture FadeFilter02.fil, which is not "
         "among the game's assets\n"},
        {"a table row naming a missing picture", "definition/Pictures.tsv", "\tPark.png", "\tParks.png",
         "definition/Pictures.tsv:3:25: error: the picture 'Parks.png' is not among the game's "
         "assets; did you mean 'Park.png'?\n"},
        {"a table row naming a missing overlay", "definition/Pictures.tsv", "ParkBlossom.png\t",
         "Blossom.png\t",
         "definition/Pictures.tsv:3:34: error: the overlay picture 'Blossom.png' is not among the "
         "game's assets\n"},
        {"a face row naming a missing animation", "definition/Faces.tsv", "StandAoi", "StandAio",
         "definition/Faces.tsv:2:18: error: the animation 'StandAio' is not among the game's "
         "assets; did you mean 'StandAoi'?\n"},
        // Music is NAME.wav, else NAME.ogg.
        {"a music file", "definition/Music.tsv", "Bgm_Lake", "Bgm_Lak",
         "definition/Music.tsv:3:1: error: the music file 'Bgm_Lak' is not among the game's assets "
         "(neither Bgm_Lak.wav nor Bgm_Lak.ogg); did you mean 'Bgm_Lake'?\n"},
        {"a play order row the music list lacks", "definition/MusicOrder.tsv", "0\n", "1\n",
         "definition/MusicOrder.tsv:2:1: error: music track 1 is not a row of Music.tsv (1 row)\n"},
        {"a name list row naming a missing voice character", "definition/NameList.tsv", "葵\t0",
         "葵\t99",
         "definition/NameList.tsv:3:3: error: voice character 99 is not a row of VoiceChara.tsv (" +
             std::to_string(DemoTableRows("VoiceChara.tsv")) + " rows)\n"},
        {"a misspelt variable", "scripts/Start.kvs", "= 好感度 +", "= 好感 +",
         "scripts/Start.kvs:11:11: error: undefined variable '好感'; did you mean '好感度'?\n"},
        {"a misspelt call", "scripts/Start.kvs", "PlaySEOnce", "PlaySEOnse",
         "scripts/Start.kvs:9:5: error: unknown engine call 'PlaySEOnse'; did you mean "
         "'PlaySEOnce'?\n"},
        {"a missing include", "scripts/Chapter1.kvs", "\"common.kvh\"", "\"comon.kvh\"",
         "scripts/Chapter1.kvs:1:9: error: cannot read the included file comon.kvh (names "
         "it would declare are not reported as unknown); did you mean 'common.kvh'?\n"},
        {"an include outside the scripts folder", "scripts/Chapter1.kvs", "\"common.kvh\"",
         "\"../definition/System.def\"",
         "scripts/Chapter1.kvs:1:9: error: cannot read the included file "
         "../definition/System.def (names it would declare are not reported as unknown); "
         "a game's includes are read only from inside its scripts folder\n"},
        {"a misspelt definition item", "definition/System.def", "GameWidth =", "GameWidht =",
         DefinitionLine("GameWidth =") +
             ": error: no item is named 'GameWidht'; did you mean 'GameWidth'?\n" +
             DefinitionLine("") + ": error: item GameWidth is not given\n"},
    };
    // Each case gets a fresh folder, so no edit carries over into the next case.
    for (const Mistake& mistake : mistakes) {
        // Puts the case's label on every failure inside this loop.
        SCOPED_TRACE(mistake.what);
        test::TempFolder source;
        WriteSource(source, mistake.file, mistake.from, mistake.to);
        // Standard error is dropped, so only the report lines and the summary are compared.
        const auto result = CheckInside(source, " 2>/dev/null");
        EXPECT_EQ(result.exitCode, 1);
        // The summary is the last thing printed, so searching from the end finds it even if a
        // report line contains "checked ".
        const size_t summary = result.output.rfind("checked ");
        ASSERT_NE(summary, std::string::npos) << result.output;
        // Everything before the summary must equal the expected report exactly: no extra problems
        // and no other order.
        EXPECT_EQ(result.output.substr(0, summary), mistake.report);
    }
}
// clang-format on

// Problems come sorted by file and place, whichever check found them, and the summary counts
// them; a table the definition names but the source lacks is only a warning.
TEST(SourceCheckTool, SortsProblemsAndCountsWarningsApart) {
    // One source with three errors in two files and one warning, to show that problems are sorted
    // and counted apart.
    test::TempFolder source;
    WriteSource(source, "scripts/Start.kvs", "CallEntry(10)",
                "CallEntry(11)\n    ShowBackground(7, 0, 0, 0, 0)");
    std::ofstream(source / "definition/Music.tsv", std::ios::app) << "Bgm_None\tX\t0\t80\n";
    // With ConfigLabel.tsv gone, the warning is reported at the System.def line that starts with
    // TableFileName6.
    std::filesystem::remove(source / "definition/ConfigLabel.tsv");
    const auto result = CheckInside(source);
    EXPECT_EQ(result.exitCode, 1);
    // Paths sort definition/Music.tsv before definition/System.def before scripts/Start.kvs, and
    // problems in one file sort by line. The summary counts errors and warnings apart.
    EXPECT_EQ(result.output,
              "definition/Music.tsv:4:1: error: the music file 'Bgm_None' is not among the game's "
              "assets (neither Bgm_None.wav nor Bgm_None.ogg)\n" +
                  DefinitionLine("TableFileName6 =") +
                  ": warning: ConfigLabel.tsv is missing; table #6 stays empty\n"
                  "scripts/Start.kvs:12:15: error: the script Start has no entry 11 (its entries: "
                  "0, 10)\n"
                  "scripts/Start.kvs:13:20: error: picture 7 is not in the picture list: "
                  "Pictures.tsv has 2 rows (0 to 1)\n"
                  "checked 2 scripts and 8 table rows: 3 errors and 1 warning\n");

    // A second source whose only problem is the missing table.
    test::TempFolder warned;
    WriteSource(warned);
    std::filesystem::remove(warned / "definition/ConfigLabel.tsv");
    const auto onlyWarned = CheckInside(warned);
    // A warning alone does not fail the check.
    EXPECT_EQ(onlyWarned.exitCode, 0) << onlyWarned.output;
}

// A file of an asset folder whose name asks for a conversion it cannot have is told among the
// other problems, by its name alone.
TEST(SourceCheckTool, ReportsTheLayoutsMistakesWithTheRest) {
    // The script edit gives a second, ordinary problem that the layout problem must be sorted
    // among.
    test::TempFolder source;
    WriteSource(source, "scripts/Start.kvs", "CallEntry(10)", "CallEntry(11)");
    // A score whose name lacks .ogg, .wav or .adpcm before .score; it is reported by path alone,
    // with no line or column.
    std::ofstream(source / "bgm/Broken.score") << "";
    const auto result = CheckInside(source);
    EXPECT_EQ(result.exitCode, 1);
    // The bgm/ path sorts before scripts/, and the summary counts 2 errors over the usual 7 table
    // rows.
    EXPECT_EQ(
        result.output,
        "bgm/Broken.score: error: a score is named NAME.ogg.score, NAME.wav.score or "
        "NAME.adpcm.score\n"
        "scripts/Start.kvs:12:15: error: the script Start has no entry 11 (its entries: 0, 10)\n"
        "checked 2 scripts and 7 table rows: 2 errors\n");
}

// Whatever bytes the sources hold, the check reports and ends; it reads nothing outside the
// source folder.
TEST(SourceCheckTool, SurvivesDamagedSources) {
    test::TempFolder source;
    WriteSource(source);
    std::string bytes;
    // 2048 bytes made by a fixed rule, so every run tests the same input. The multiplier is odd,
    // so each of the 256 byte values appears 8 times.
    for (int i = 0; i < 2048; ++i) bytes += static_cast<char>((i * 7919 + 13) % 256);
    std::ofstream(source / "scripts/Start.kvs", std::ios::trunc) << bytes;
    // Includes by absolute path, by an empty name and by a path that climbs out of the scripts
    // folder, plus a jump to a script named with a backslash and dots and a negative entry.
    std::ofstream(source / "scripts/Chapter1.kvs", std::ios::trunc)
        << "include \"/etc/passwd\"\ninclude \"\"\ninclude \"sub/../../x\"\nentry 1 { "
           "JumpScript(\"\\\\..\", -1) }\n";
    // The face table gets the same bytes, so table reading is damaged too.
    std::ofstream(source / "definition/Faces.tsv", std::ios::trunc) << bytes;
    const auto result = CheckInside(source, " 2>/dev/null");
    // Exit code 1 means the check reported problems and finished, rather than crashing.
    EXPECT_EQ(result.exitCode, 1) << result.output;
    EXPECT_NE(result.output.find(
                  "scripts/Chapter1.kvs:1:9: error: cannot read the included file /etc/passwd"),
              std::string::npos)
        << result.output;
    // "root:" begins the usual first line of /etc/passwd, so its absence shows that the file's
    // content never reached the output.
    EXPECT_EQ(result.output.find("root:"), std::string::npos);
}

// Exit code 2 is for wrong use: a --game option, two source folders, or a --frames option.
TEST(SourceCheckTool, RefusesWrongUse) {
    test::TempFolder source;
    WriteSource(source);
    EXPECT_EQ(Check(source.Path() + " --game " + source.Path()).exitCode, 2);
    EXPECT_EQ(Check(source.Path() + " " + source.Path()).exitCode, 2);
    EXPECT_EQ(Check("--frames 3 " + source.Path()).exitCode, 2);
    // A folder with no game definition is a problem found in the source, so the exit code is 1,
    // not 2.
    const auto notSource = Check(source / "scripts");
    EXPECT_EQ(notSource.exitCode, 1);
    EXPECT_NE(notSource.output.find("no game definition"), std::string::npos) << notSource.output;
}

}  // namespace
}  // namespace kovra
