// The demo's greeting played headless with a player who clicks: the message window typing,
// the guide's message with her name plate, face, ruby, the heart glyph and the ruled lines,
// and the backlog opened with the wheel; each moment against its reference picture, twice.

#include <gtest/gtest.h>

#include <string>

#include "support/DemoMoments.h"

namespace kovra {
namespace {

// Clicks after each message has typed out, then the wheel turned away from the player.
std::string Player() {
    std::string input;
    for (int frame = 150; frame <= 350; frame += 40) {
        input += std::to_string(frame) + " mouse down left 400 300\n";
        input += std::to_string(frame + 1) + " mouse up left 400 300\n";
    }
    return input + "400 wheel 1\n";
}

TEST(DemoMessages, TheGreetingTypesWaitsAndGoesToTheBacklog) {
    test::TempFolder folder;
    test::CopyDemo(folder);
    // A second start plays the same frames: the greeting differs only after them.
    for (int run = 1; run <= 2; ++run) {
        SCOPED_TRACE(run);
        test::ExpectMomentsMatchGoldens(folder, "Start", 440, {
            {100, "demo-message-typing"},   // the narration typing out in the window
            {380, "demo-message-guide"},    // 葵's message with plate, face, ruby and the heart
            {430, "demo-message-backlog"},  // the backlog over the hidden windows
        }, Player());
        const std::string state = test::ReadText(folder / "state.txt");
        for (const char* line : {
                 "window 0\n",
                 "backlog-count 3\n",
                 "backlog 0 -1 Kovra のデモへようこそ。@pクリックすると、続きが同じ窓に出てきます。\n",
                 "backlog 3 1 【案内人】@nわたしが@r案内人@あんないにん@を務めます。",
             }) {
            EXPECT_NE(state.find(line), std::string::npos) << line << state;
        }
    }
}

}  // namespace
}  // namespace kovra
