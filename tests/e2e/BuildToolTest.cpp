// kovra-tool build: a game folder from a small source, remade only where the source changed;
// sources it refuses, with nothing written; and errors of the running game named at their
// source lines through the debug archive the build writes.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "support/DemoGame.h"
#include "support/RunProgram.h"
#include "support/TempFolder.h"

namespace kovra {
namespace {

namespace fs = std::filesystem;
using test::BuiltProgram;
using test::RunProgram;

const std::string kDemoSource = std::string(KOVRA_SOURCE_DIR) + "/games/demo";

test::ProgramResult Build(const std::string& source, const std::string& game) {
    return RunProgram(BuiltProgram("kovra-tool") + " build " + source + " -o " + game);
}

// The starter game kovra-tool new writes, with one more sound in a sub-folder and one more
// picture.
void WriteSmallSource(const test::TempFolder& source) {
    auto made = RunProgram(BuiltProgram("kovra-tool") + " new " + source.Path());
    ASSERT_EQ(made.exitCode, 0) << made.output;
    fs::create_directories(source / "se/sub");
    fs::copy(kDemoSource + "/se/SystemSE_Cursor.adpcm.score", source / "se/sub/Beep.adpcm.score");
    fs::copy(kDemoSource + "/visual/Star.png", source / "visual/Star.png");
}

TEST(BuildTool, WritesEveryArchiveAndRemakesOnlyWhatChanged) {
    test::TempFolder source, game;
    WriteSmallSource(source);

    auto first = Build(source.Path(), game.Path());
    ASSERT_EQ(first.exitCode, 0) << first.output;
    EXPECT_NE(first.output.find("rendering se/sub/Beep.adpcm.score"), std::string::npos) << first.output;
    for (const char* archive : {"Config", "Script", "Debug", "System", "Stand", "Face", "Visual", "Se", "Bgm", "Voice"})
        EXPECT_TRUE(fs::is_regular_file(game / (std::string(archive) + ".pac"))) << archive;
    EXPECT_FALSE(fs::exists(game / "Thumbnail.pac"));  // optional, and the source has none
    auto listed = RunProgram(BuiltProgram("kovra-tool") + " list " + game / "Se.pac");
    EXPECT_NE(listed.output.find("\nBeep.wav\t"), std::string::npos) << listed.output;

    auto again = Build(source.Path(), game.Path());
    EXPECT_NE(again.output.find("0 archives packed, 10 up to date"), std::string::npos) << again.output;
    EXPECT_EQ(again.output.find("rendering"), std::string::npos) << again.output;

    // A changed script remakes the script archive, and the debug archive when its lines moved;
    // the sounds are not rendered again.
    std::string story = test::ReadText(source / "scripts/Story.kvs");
    story.replace(story.find("どちらへ行きましょうか。"), 36, "どちらに行きましょう。");
    std::ofstream(source / "scripts/Story.kvs", std::ios::trunc) << story;
    auto retexted = Build(source.Path(), game.Path());
    EXPECT_NE(retexted.output.find("1 archive packed, 9 up to date"), std::string::npos) << retexted.output;
    std::ofstream(source / "scripts/Start.kvs", std::ios::app) << "entry 5 {\n    \"Hello.\"\n}\n";
    auto edited = Build(source.Path(), game.Path());
    EXPECT_NE(edited.output.find("packing Script.pac"), std::string::npos) << edited.output;
    EXPECT_NE(edited.output.find("2 archives packed, 8 up to date"), std::string::npos) << edited.output;
    EXPECT_EQ(edited.output.find("rendering"), std::string::npos) << edited.output;

    // A file gone from a folder leaves its archive.
    fs::remove(source / "visual/Star.png");
    auto removed = Build(source.Path(), game.Path());
    EXPECT_NE(removed.output.find("packing Visual.pac (2 entries)"), std::string::npos) << removed.output;
}

TEST(BuildTool, RefusesBrokenSourcesAndWritesNothing) {
    struct Case {
        const char* what;
        std::function<void(const test::TempFolder&)> breakIt;
        std::string message;  // with "SRC" for the source folder
    };
    const std::vector<Case> cases = {
        {"no definition", [](const auto& s) { fs::remove_all(s / "definition"); },
         "SRC/definition/System.def: no game definition"},
        {"a script error at its position",
         [](const auto& s) { std::ofstream(s / "scripts/Start.kvs") << "entry 0 {\n    Nonsense(1)\n}\n"; },
         "SRC/scripts/Start.kvs:2:5: "},
        {"an include out of the scripts' folder",
         [](const auto& s) { std::ofstream(s / "scripts/Start.kvs") << "include \"../definition/System.def\"\n"; },
         "SRC/scripts/Start.kvs:1:9: error: cannot read the included file ../definition/System.def (names it would declare are not reported as unknown); a game's includes are read only from inside its scripts folder"},
        {"a score without its format",
         [](const auto& s) { fs::rename(s / "se/sub/Beep.adpcm.score", s / "se/Beep.score"); },
         "SRC/se/Beep.score: a score is named"},
        {"one entry name twice in an archive",
         [](const auto& s) { fs::copy(s / "visual/Star.png", s / "se/sub/Star.png"), fs::copy(s / "visual/Star.png", s / "se/star.PNG"); },
         "makes the entry Star.png as"},
        {"a font without its cells", [](const auto& s) { fs::copy(s / "visual/Star.png", s / "visual/Font.fnt.png"); },
         "SRC/visual/Font.fnt.png: a bitmap font's glyph cells are named NAME.WxH.fnt.png"},
        {"a gaiji code that is no code", [](const auto& s) { fs::copy(s / "visual/Star.png", s / "visual/Heart.gaiji.png"); },
         "SRC/visual/Heart.gaiji.png: a gaiji is named CODE.gaiji.png"},
        {"a name without a Shift-JIS form", [](const auto& s) { fs::copy(s / "visual/Star.png", s / "visual/☃.png"); },
         "SRC/visual/☃.png: the name has no Shift-JIS form"},
    };
    for (const Case& c : cases) {
        test::TempFolder source, game;
        WriteSmallSource(source);
        c.breakIt(source);
        auto result = Build(source.Path(), game / "out");
        std::string message = c.message;
        if (message.starts_with("SRC")) message.replace(0, 3, source.Path());
        EXPECT_EQ(result.exitCode, 1) << c.what << "\n" << result.output;
        EXPECT_NE(result.output.find(message), std::string::npos) << c.what << "\n" << result.output;
        EXPECT_FALSE(fs::exists(game / "out")) << c.what;
    }
}

TEST(BuildTool, RunningErrorsNameSourceLinesWhileTheDebugArchiveIsThere) {
    test::TempFolder source, game;
    WriteSmallSource(source);
    // The boot script calls a helper whose jump goes to an entry its script lacks (a number
    // the checks cannot see before the game runs).
    std::ofstream(source / "scripts/Start.kvs", std::ios::trunc) << "entry 0 {\n    CallScript(\"Helper\", 0)\n}\n";
    std::ofstream(source / "scripts/Helper.kvs") << "// helps\nentry 0 {\n    var e = 7\n    JumpEntry(e)\n}\n";
    auto built = Build(source.Path(), game.Path());
    ASSERT_EQ(built.exitCode, 0) << built.output;

    const std::string output = test::RunGame(game, 10);
    EXPECT_NE(output.find("Helper.kvs:4:5: the script Helper has no entry 7"), std::string::npos) << output;

    // --verbose traces each engine call where the script makes it.
    const std::string traced = test::RunGame(game, 10, "--verbose");
    EXPECT_NE(traced.find("Start.kvs:2:5: 333 CallScript(\"Helper\", 0, -999"), std::string::npos) << traced;

    fs::remove(game / "Debug.pac");
    const std::string bare = test::RunGame(game, 10);
    EXPECT_EQ(bare.find("Helper.kvs:"), std::string::npos) << bare;
    EXPECT_NE(bare.find("the script Helper has no entry 7"), std::string::npos) << bare;
}

}  // namespace
}  // namespace kovra
