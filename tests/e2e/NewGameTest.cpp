// kovra-tool new: from nothing to a running game in two commands. The starter game is
// written, built, and played headless to each of its endings; a folder that is not empty
// and a title the engine cannot hold are refused before anything is written.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "support/DemoGame.h"
#include "support/RunProgram.h"
#include "support/TempFolder.h"

namespace kovra {
namespace {

using test::BuiltProgram;
using test::ReadText;
using test::RunProgram;

test::ProgramResult Tool(const std::string& arguments) {
    return RunProgram(BuiltProgram("kovra-tool") + " " + arguments);
}

size_t EntriesIn(const std::string& folder) {
    return static_cast<size_t>(std::distance(std::filesystem::directory_iterator(folder),
                                             std::filesystem::directory_iterator()));
}

// Clicks at `y` in the middle of the screen, every 20 frames from `first` to `last`: each
// ends a message (or finishes its typing), and one over a choice button takes it.
std::string Clicks(int first, int last, int y) {
    std::string input;
    for (int frame = first; frame <= last; frame += 20) {
        const std::string at = " 400 " + std::to_string(y) + "\n";
        input += std::to_string(frame) + " mouse move" + at;
        input += std::to_string(frame + 1) + " mouse down left" + at;
        input += std::to_string(frame + 2) + " mouse up left" + at;
    }
    return input;
}

TEST(NewGame, WrittenBuiltAndPlayedToEachEnding) {
    test::TempFolder work, game;
    const std::string source = work / "mygame";
    auto made = Tool("new " + source + " --title 'はじめての Game'");
    ASSERT_EQ(made.exitCode, 0) << made.output;
    auto built = Tool("build " + source + " -o " + game.Path() + " --quiet");
    ASSERT_EQ(built.exitCode, 0) << built.output;

    // The buttons of a two-option choice over the message window: the first at y 135..174,
    // the second at 185..224. Clicks over the first start the story from the title and
    // bring its three messages to the choice by frame 340.
    struct Run {
        std::string input;
        int frames;
        const char* expected;  // in the state at the end of the run
    };
    const Run runs[] = {
        {Clicks(60, 340, 155), 420, "script Story\nentry 0\nstate 65536 (choice menu)\n"},
        // The first option: the sea. Its ending leads back to the title.
        {Clicks(60, 700, 155), 760, "variable 20 1\n"},
        // The second option: the town; back at the title, the clicks take its second
        // option, which quits.
        {Clicks(60, 340, 155) + Clicks(360, 700, 205), 760, "variable 20 2\n"},
    };
    for (const Run& run : runs) {
        std::filesystem::remove_all(game / "Save");  // the choice memory of the run before
        test::TempFolder files;
        std::ofstream(files / "input.txt") << run.input;
        test::RunGame(game, run.frames,
                      "--input " + files / "input.txt" + " --dump-state " + files / "state.txt");
        const std::string state = ReadText(files / "state.txt");
        EXPECT_NE(state.find(run.expected), std::string::npos) << run.expected << "\n" << state;
        EXPECT_NE(state.find("backlog 1 1 【ミナ】@nどちらへ行きましょうか。\n"), std::string::npos)
            << state;
    }
}

TEST(NewGame, RefusesAFolderThatIsNotEmpty) {
    test::TempFolder work;
    std::ofstream(work / "notes.txt") << "mine\n";
    auto made = Tool("new " + work.Path());
    EXPECT_EQ(made.exitCode, 1) << made.output;
    EXPECT_NE(made.output.find("is not empty"), std::string::npos) << made.output;
    EXPECT_EQ(EntriesIn(work.Path()), 1u);
    EXPECT_EQ(ReadText(work / "notes.txt"), "mine\n");
}

TEST(NewGame, RefusesATitleTheEngineCannotHold) {
    test::TempFolder work;
    for (const char* title : {"'Game 🎲'", "''", "\"$(printf 'a\\tb')\""}) {
        auto made = Tool("new " + work / "mygame" + " --title " + title);
        EXPECT_EQ(made.exitCode, 2) << title << "\n" << made.output;
        EXPECT_FALSE(std::filesystem::exists(work / "mygame")) << title;
    }
    EXPECT_NE(Tool("new " + work / "mygame" + " --title 'Game 🎲'").output.find("Shift-JIS"),
              std::string::npos);
}

// The window title as given, quotes and all; the instance name from its ASCII letters and
// digits, else from the folder's name.
TEST(NewGame, TitleAndInstanceNameInTheDefinition) {
    struct Case {
        const char* folder;
        const char* title;  // as the shell passes it
        const char* windowTitle;
        const char* instance;
    };
    const Case cases[] = {
        {"story", "", "WindowTitle = \"My Game\"", "InstanceName = \"MyGame\""},
        {"story", "'Say \"hi\" \\o/ 2'", "WindowTitle = \"Say \\\"hi\\\" \\\\o/ 2\"",
         "InstanceName = \"Sayhio2\""},
        {"my-novel/", "'春の丘'", "WindowTitle = \"春の丘\"", "InstanceName = \"mynovel\""},
        {"春", "'春の丘'", "WindowTitle = \"春の丘\"", "InstanceName = \"KovraGame\""},
    };
    for (const Case& c : cases) {
        test::TempFolder work;
        const std::string source = work / c.folder;
        auto made = Tool("new " + source + (*c.title ? std::string(" --title ") + c.title : ""));
        ASSERT_EQ(made.exitCode, 0) << made.output;
        // The definition compiles, and the dump shows what the engine reads.
        auto compiled = Tool("defs -o " + work / "out" + " " + source + "/definition/System.def");
        ASSERT_EQ(compiled.exitCode, 0) << compiled.output;
        auto dump = Tool("defs --dump " + work / "out/System.dat");
        for (const char* expected : {c.windowTitle, c.instance})
            EXPECT_NE(dump.output.find(expected), std::string::npos) << expected << "\n"
                                                                     << dump.output;
    }
}

}  // namespace
}  // namespace kovra
