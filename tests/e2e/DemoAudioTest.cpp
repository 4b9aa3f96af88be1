// The demo's sound, mixed headless frame by frame into --audio-out: the start sound it plays
// at boot is there, the file holds exactly the frames of the updates run, and two runs write
// the same bytes.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "support/DemoGame.h"

namespace kovra {
namespace {

constexpr int kFrames = 120;

TEST(DemoAudio, TheStartSoundIsMixedAndRunsRepeatByteForByte) {
    test::TempFolder folder;
    test::CopyDemo(folder);
    std::string first;
    for (int run = 1; run <= 2; ++run) {
        test::RunGame(folder, kFrames, "--audio-out sound.wav", folder.Path());
        const std::string wav = test::ReadText(folder / "sound.wav");
        // 44,100 ÷ 60 stereo 16-bit frames an update, after a 44-byte header.
        ASSERT_EQ(wav.size(), 44u + kFrames * 735 * 4);
        EXPECT_EQ(wav.substr(0, 4), "RIFF");
        EXPECT_EQ(wav.substr(8, 4), "WAVE");
        // The start sound: something louder than a whisper in the first second.
        int peak = 0;
        for (size_t at = 44; at + 1 < wav.size(); at += 2) {
            const auto sample = static_cast<int16_t>(static_cast<uint8_t>(wav[at]) | static_cast<uint8_t>(wav[at + 1]) << 8);
            peak = std::max(peak, std::abs(int{sample}));
        }
        EXPECT_GT(peak, 2000);
        if (run == 1) {
            first = wav;
        } else {
            EXPECT_TRUE(wav == first) << "the second run's sound differs";
        }
    }
}

}  // namespace
}  // namespace kovra
