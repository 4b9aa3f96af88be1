// The built programs, run as a player or author would run them.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "support/DemoGame.h"
#include "support/RunProgram.h"
#include "support/TempFolder.h"

namespace kovra {
namespace {

using test::BuiltProgram;
using test::RunProgram;

// An empty temporary folder has no configuration to read, so the run exits 1 with the
// configuration message; --headless, --fast and --frames 10 keep the run short and without a
// window.
TEST(StartUp, FolderWithoutAGameShowsTheConfigurationMessage) {
    test::TempFolder folder;
    auto result = RunProgram(BuiltProgram("kovra") + " --headless --fast --frames 10 --game " + folder.Path());
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_NE(result.output.find("設定ファイルの読み込みに失敗しました。"), std::string::npos) << result.output;
}

TEST(StartUp, CommandLineMistakes) {
    // An unknown option exits 2 and prints both the complaint and the usage line.
    auto unknown = RunProgram(BuiltProgram("kovra") + " --frobnicate");
    EXPECT_EQ(unknown.exitCode, 2);
    EXPECT_NE(unknown.output.find("unknown option '--frobnicate'"), std::string::npos);
    EXPECT_NE(unknown.output.find("usage: kovra"), std::string::npos);

    // A game folder that does not exist exits 1, and the message names the path as given.
    auto missing = RunProgram(BuiltProgram("kovra") + " --headless --game /nonexistent/kovra-game");
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_NE(missing.output.find("'/nonexistent/kovra-game' does not exist"), std::string::npos);

    test::TempFolder folder;
    // env -u removes DISPLAY, WAYLAND_DISPLAY and SDL_VIDEODRIVER, so no display is named; without
    // --headless the run must fail with exit code 1.
    auto noDisplay = RunProgram("env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER " +
                                BuiltProgram("kovra") + " --game " + folder.Path());
    EXPECT_EQ(noDisplay.exitCode, 1);
    EXPECT_NE(noDisplay.output.find("--headless"), std::string::npos);
    // Counting newline characters checks that the advice to use --headless is printed as exactly
    // one line.
    EXPECT_EQ(std::count(noDisplay.output.begin(), noDisplay.output.end(), '\n'), 1) << noDisplay.output;
}

// A second copy of a running game says why it does not start and exits 3; a game whose start
// fails after its message box (here an archive the mount needs is missing) exits 1.
TEST(StartUp, RefusedAndFailedStartsExitWithTheirCodes) {
    test::TempFolder folder;
    test::CopyDemo(folder);
    // Each run gets XDG_RUNTIME_DIR set to the test's own folder rather than the user's session
    // folder.
    const std::string run = "env XDG_RUNTIME_DIR=" + folder.Path() + " " + BuiltProgram("kovra") +
                            " --headless --game " + folder.Path();
    // The first copy runs in the background for 600 frames under an 8-second timeout, with its
    // output discarded; the 3-second sleep gives it time to start before the second copy is
    // launched and refused with exit code 3.
    auto second = RunProgram("(timeout 8 " + run + " --frames 600 >/dev/null 2>&1 &) ; sleep 3; " + run +
                             " --fast --frames 1");
    EXPECT_EQ(second.exitCode, 3) << second.output;
    EXPECT_NE(second.output.find("another copy of this game is running"), std::string::npos) << second.output;

    test::TempFolder broken;
    test::CopyDemo(broken);
    // Removing Se.pac from an otherwise complete copy of the demo lets the start reach the mount
    // and then fail with exit code 1.
    std::filesystem::remove(broken / "Se.pac");
    auto failed = RunProgram("env XDG_RUNTIME_DIR=" + broken.Path() + " " + BuiltProgram("kovra") +
                             " --headless --fast --frames 10 --game " + broken.Path());
    EXPECT_EQ(failed.exitCode, 1) << failed.output;
}

// kovra-tool exits 0 for help and version, and exits 2 with no command, with an unknown command,
// or when a command gets an extra argument.
TEST(StartUp, ToolDispatchesAndReportsUsage) {
    EXPECT_EQ(RunProgram(BuiltProgram("kovra-tool") + " help").exitCode, 0);
    EXPECT_EQ(RunProgram(BuiltProgram("kovra-tool") + " version").exitCode, 0);
    EXPECT_EQ(RunProgram(BuiltProgram("kovra-tool")).exitCode, 2);
    EXPECT_EQ(RunProgram(BuiltProgram("kovra-tool") + " no-such-command").exitCode, 2);
    EXPECT_EQ(RunProgram(BuiltProgram("kovra-tool") + " version extra").exitCode, 2);
}

}  // namespace
}  // namespace kovra
