// The demo's scripts played headless from boot to the exit screen: jumps, calls and returns
// within and across script images, waits, game variables, and what outlives the run.

#include <gtest/gtest.h>

#include "data/SystemDefinition.h"
#include "data/UserSettings.h"
#include "platform/FileSystem.h"
#include "script/CDecode.h"
#include "script/PersistentScriptData.h"
#include "support/DemoGame.h"

namespace kovra {
namespace {

using test::ReadText;

// The first persistent value of the game in `folder`, read as the engine reads it.
int32_t StartCount(const test::TempFolder& folder) {
    std::string previous = platform::CurrentFolder();
    SystemDefinition definition;
    bool read = platform::SetCurrentFolder(folder.Path()) && ReadGameDefinition(definition);
    platform::SetCurrentFolder(previous);
    EXPECT_TRUE(read);
    UserSettings settings;
    EXPECT_TRUE(settings.ReadFile(folder / "Save", definition));
    return (*settings.PersistentArray(0))[0];
}

// How many blocks of the compiled script `name` the game in `folder` recorded as read.
int ReadBlocks(const test::TempFolder& folder, const std::string& name) {
    std::string image = ReadText(std::string(KOVRA_BINARY_DIR) + "/demo-scripts/" + name);
    CDecode runner;
    EXPECT_TRUE(runner.Load(name, std::span(reinterpret_cast<const uint8_t*>(image.data()), image.size())));
    PersistentScriptData data(folder / "Save/Script.dat");
    data.MergeRecord(runner);
    int read = 0;
    for (uint8_t flag : runner.BlockReadFlags()) read += flag;
    return read;
}

TEST(DemoTour, BootScriptRunsToTheExitScreenAndKeepsWhatItLearnt) {
    test::TempFolder folder, startFolder;
    test::CopyDemo(folder);
    for (int run = 1; run <= 2; ++run) {
        std::string output = test::RunGame(folder, 600, "--dump-state state.txt", startFolder.Path());
        EXPECT_EQ(output.find("damaged"), std::string::npos) << output;
        // Relative to where kovra was started, not to the game folder it moved into.
        std::string state = ReadText(startFolder / "state.txt");
        for (const char* line : {
                 "script Chapter1\n", "entry 1\n",
                 "state 1\n",            // stopped by the quit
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

}  // namespace
}  // namespace kovra
