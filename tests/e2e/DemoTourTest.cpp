// The demo's scripts played headless from boot to the exit screen: jumps, calls and returns
// within and across script images, waits, game variables, and what outlives the run.

#include <gtest/gtest.h>

#include <fstream>

#include "data/SystemDefinition.h"
#include "data/SettingOffsets.h"
#include "data/UserSettings.h"
#include "platform/FileSystem.h"
#include "script/CDecode.h"
#include "script/PersistentScriptData.h"
#include "support/DemoGame.h"

namespace kovra {
namespace {

using test::ReadText;

// Long enough for a skipped tour, which still waits three seconds into the music at its end
// and for the player to take the choice (skipping stops while a menu is open, whose buttons
// open at the window fade pace).
constexpr int kShortRun = 360;

// The definition and settings of the game in `folder`, read as the engine reads them.
void ReadDefinitionAndSettings(const test::TempFolder& folder, SystemDefinition& definition,
                               UserSettings& settings) {
    std::string previous = platform::CurrentFolder();
    bool read = platform::SetCurrentFolder(folder.Path()) && ReadGameDefinition(definition);
    platform::SetCurrentFolder(previous);
    EXPECT_TRUE(read);
    EXPECT_TRUE(settings.ReadFile(folder / "Save", definition));
}

// The first persistent value of the game in `folder`.
int32_t StartCount(const test::TempFolder& folder) {
    SystemDefinition definition;
    UserSettings settings;
    ReadDefinitionAndSettings(folder, definition, settings);
    return (*settings.PersistentArray(0))[0];
}

// How many blocks of the compiled script `name` the game in `folder` recorded as read.
int ReadBlocks(const test::TempFolder& folder, const std::string& name) {
    std::string image = ReadText(std::string(KOVRA_BINARY_DIR) + "/demo/.kovra-build/script/" + name);
    CDecode runner;
    EXPECT_TRUE(runner.Load(name, std::span(reinterpret_cast<const uint8_t*>(image.data()), image.size())));
    PersistentScriptData data(folder / "Save/Script.dat");
    data.MergeRecord(runner);
    int read = 0;
    for (uint8_t flag : runner.BlockReadFlags()) read += flag;
    return read;
}

// A player who clicks every ten frames from `first` to `last`, in the middle of the screen.
void WriteClicks(const std::string& path, int first, int last) {
    std::ofstream input(path);
    for (int frame = first; frame <= last; frame += 10) {
        input << frame << " mouse down left 400 150\n" << frame + 1 << " mouse up left 400 150\n";
    }
}

TEST(DemoTour, BootScriptRunsToTheExitScreenAndKeepsWhatItLearnt) {
    test::TempFolder folder, startFolder;
    test::CopyDemo(folder);
    WriteClicks(startFolder / "clicks.txt", 100, 2000);
    for (int run = 1; run <= 2; ++run) {
        std::string output =
            test::RunGame(folder, 2000, "--input clicks.txt --dump-state state.txt", startFolder.Path());
        EXPECT_EQ(output.find("damaged"), std::string::npos) << output;
        // Relative to where kovra was started, not to the game folder it moved into.
        std::string state = ReadText(startFolder / "state.txt");
        for (const char* line : {
                 "script Chapter1\n", "entry 3\n",
                 "state 1 (stopped)\n",  // stopped by the quit
                 "call-depth -1\n",      // every call returned
                 "variable 10 25\n",     // the sum of the odd numbers below ten
                 "variable 11 50\n",     // doubled by the script it called
                 "variable 12 1\n",      // the tour's end reached
                 "variable 100 25\n",    // the parameter of that call, as the definition names it
             }) {
            EXPECT_NE(state.find(line), std::string::npos) << line << state;
        }
        EXPECT_EQ(StartCount(folder), run);  // written at once by the script, kept by the file
    }
    EXPECT_GT(ReadBlocks(folder, "Start"), 0);
    EXPECT_GT(ReadBlocks(folder, "Chapter1"), 0);
}

// An author starts one scene at once, with the game variables the story would have set.
TEST(DemoTour, WarpStartsAnEntryWithVariablesSet) {
    test::TempFolder folder;
    test::CopyDemo(folder);
    test::RunGame(folder, 30, "--warp Start:20 --set 5=7 --set 999=-3 --dump-state state.txt", folder.Path());
    const std::string state = ReadText(folder / "state.txt");
    for (const char* line : {"script Start\n", "variable 5 7\n", "variable 999 -3\n", "variable 10 25\n"}) {
        EXPECT_NE(state.find(line), std::string::npos) << line << state;
    }
    auto wrong = test::RunProgram(test::BuiltProgram("kovra") + " --set 1000=1");
    EXPECT_EQ(wrong.exitCode, 2);
    EXPECT_NE(wrong.output.find("--set needs VAR=N with a game variable 0..999"), std::string::npos) << wrong.output;
}

TEST(DemoTour, HoldingCtrlSkipsTheWaitsUnlessOnlyReadTextMaySkip) {
    test::TempFolder folder;
    test::CopyDemo(folder);
    // Skipping stops at the choice: the player holding Ctrl also takes its first option.
    {
        std::ofstream ctrl(folder / "ctrl.txt");
        ctrl << "1 key down LeftControl\n";
        for (int frame = 2; frame < kShortRun; frame += 4) {
            ctrl << frame << " mouse down left 400 150\n"
                 << frame + 1 << " mouse up left 400 150\n";
        }
    }
    auto tourEnded = [&](bool ctrl) {
        test::RunGame(folder, kShortRun, std::string(ctrl ? "--input ctrl.txt " : "") + "--dump-state state.txt",
                      folder.Path());
        return ReadText(folder / "state.txt").find("variable 12 1\n") != std::string::npos;
    };
    // The tour's waits take longer than a short run; the demo lets only read text be skipped,
    // and nothing has been read yet.
    EXPECT_FALSE(tourEnded(false));
    EXPECT_FALSE(tourEnded(true));

    SystemDefinition definition;
    UserSettings settings;
    ReadDefinitionAndSettings(folder, definition, settings);
    settings.Set(settings::kSkipReadOnly, 0);
    ASSERT_TRUE(settings.WriteFile(folder / "Save"));
    EXPECT_TRUE(tourEnded(true)) << ReadText(folder / "state.txt");
    EXPECT_FALSE(tourEnded(false));
}

}  // namespace
}  // namespace kovra
