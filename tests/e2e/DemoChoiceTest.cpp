// The demo's choice played headless: taken with the pointer in a first run and with the keys
// in a second, which shows the choice taken before in its own colour; the result variable,
// the backlog's summary and the choice memory that outlives the runs.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "script/CDecode.h"
#include "script/PersistentScriptData.h"
#include "support/DemoMoments.h"

namespace kovra {
namespace {

using test::ReadText;

// Clicks through the greeting (a second start has one message more) in the middle of the
// screen, away from the menu.
std::string Greeting(int last) {
    std::string input;
    for (int frame = 150; frame <= last; frame += 40) {
        input += std::to_string(frame) + " mouse down left 400 300\n";
        input += std::to_string(frame + 1) + " mouse up left 400 300\n";
    }
    return input;
}

void ExpectInState(const test::TempFolder& folder, std::initializer_list<const char*> lines) {
    const std::string state = ReadText(folder / "state.txt");
    for (const char* line : lines) EXPECT_NE(state.find(line), std::string::npos) << line << state;
}

// The options of the Start script's choice picked so far, as "Script.dat" keeps them.
std::string PickedInStart(const test::TempFolder& folder) {
    const std::string image = ReadText(std::string(KOVRA_BINARY_DIR) + "/demo/.kovra-build/script/Start");
    CDecode runner;
    EXPECT_TRUE(runner.Load(
        "Start", std::span(reinterpret_cast<const uint8_t*>(image.data()), image.size())));
    PersistentScriptData data(folder / "Save/Script.dat");
    data.MergeRecord(runner);
    std::string picked;
    for (const ScriptRecord& record : data.Records()) {
        if (record.name != "Start") continue;
        for (const ChoiceMemory& memory : record.choiceMemory) {
            for (size_t option = 0; option < memory.picked.size(); ++option) {
                if (memory.picked[option] != 0) picked += std::to_string(option);
            }
        }
    }
    return picked;
}

TEST(DemoChoice, TakenByPointerThenByKeysAndRemembered) {
    test::TempFolder folder;
    test::CopyDemo(folder);

    // The menu is open by frame 700, above the message window. The pointer rests on the
    // second button (y 185..224) and clicks it.
    test::ExpectMomentsMatchGoldens(folder, "Start", 800, {{749, "demo-choice-hover"}},
                                    Greeting(550) +
                                        "740 mouse move 400 200\n"
                                        "770 mouse down left 400 200\n"
                                        "771 mouse up left 400 200\n");
    ExpectInState(folder,
                  {"variable 99 1\n", "backlog -1 -1 【選択肢】@n　数を数える@n＞次の台本へ@n\n"});
    EXPECT_EQ(PickedInStart(folder), "1");

    // The second start: the second choice now shows in the taken colour. Down selects the
    // first, Return takes it.
    test::ExpectMomentsMatchGoldens(folder, "Start", 860, {{800, "demo-choice-taken"}},
                                    Greeting(590) +
                                        "810 key down Down\n811 key up Down\n"
                                        "830 key down Return\n831 key up Return\n");
    ExpectInState(folder, {"entry 20\n", "variable 10 25\n",
                           "backlog -1 -1 【選択肢】@n＞数を数える@n　次の台本へ@n\n"});
    EXPECT_EQ(ReadText(folder / "state.txt").find("variable 99 "), std::string::npos);  // 0 now
    EXPECT_EQ(PickedInStart(folder), "01");
}

}  // namespace
}  // namespace kovra
