// An inactive window pauses the demo, yet scripted input keeps arriving on the frames it
// names, so a deactivation followed by an activation resumes the game and every run ends.

#include <gtest/gtest.h>

#include <fstream>

#include "support/DemoGame.h"

namespace kovra {
namespace {

using test::ReadText;

// The state of the demo after `frames` frames of the scripted `input`.
std::string StateAfter(const test::TempFolder& folder, int frames, const std::string& input,
                       test::GameClock clock = test::GameClock::Fast) {
    std::ofstream(folder / "input.txt") << input;
    test::RunGame(folder, frames, "--input input.txt --dump-state state.txt", folder.Path(), clock);
    return ReadText(folder / "state.txt");
}

TEST(Pause, AnActivationResumesTheGameAndEveryRunEnds) {
    test::TempFolder folder;
    test::CopyDemo(folder);
    // By frame 120 the demo shows its first message and waits for a click; paused from frame
    // 10 it is still fading the picture in.
    const std::string resumed = "backlog-count 1\n";
    std::string paused = StateAfter(folder, 130, "10 window deactivate\n");
    EXPECT_EQ(paused.find(resumed), std::string::npos) << paused;
    EXPECT_NE(paused.find("script Start\n"), std::string::npos) << paused;

    // Ten frames paused: 120 updates in 130 frames, with the fast clock and the real one.
    const std::string pair = "10 window deactivate\n20 window activate\n";
    EXPECT_NE(StateAfter(folder, 130, pair).find(resumed), std::string::npos);
    EXPECT_NE(StateAfter(folder, 130, pair, test::GameClock::Real).find(resumed), std::string::npos);
}

}  // namespace
}  // namespace kovra
