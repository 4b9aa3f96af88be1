// The three outputs: the memory one pulls exactly one update's frames per update and writes
// them to a WAV file that two runs make alike; the null one pulls as its clock moves; the SDL
// one calls its source from the device thread (on SDL's dummy driver).

#include <SDL.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <thread>
#include <vector>

#include "platform/MemoryAudioOutput.h"
#include "platform/NullAudioOutput.h"
#include "platform/SdlAudioOutput.h"
#include "support/TempFolder.h"

namespace kovra::platform {
namespace {

// Numbers every frame it makes: left = the frame's index (mod 2^15), right = its negation,
// so a lost, repeated or reordered frame shows.
class RampSource final : public IAudioSource {
public:
    void Mix(int16_t* stereoFrames, int frames) override {
        for (int i = 0; i < frames; ++i, ++frames_) {
            auto value = static_cast<int16_t>(frames_ & 0x7FFF);
            stereoFrames[2 * i] = value;
            stereoFrames[2 * i + 1] = static_cast<int16_t>(-value);
        }
        calls_.fetch_add(1);
    }
    uint64_t Frames() const { return frames_; }
    int Calls() const { return calls_.load(); }

private:
    uint64_t frames_ = 0;
    std::atomic<int> calls_{0};
};

uint32_t Read32(const std::vector<uint8_t>& bytes, size_t at) {
    return bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 |
           static_cast<uint32_t>(bytes[at + 3]) << 24;
}

TEST(MemoryAudioOutput, HoldsTheFramesOfEveryUpdateExactly) {
    MemoryAudioOutput output(true);
    RampSource source;
    ASSERT_TRUE(output.Start(source));
    uint64_t updates = 0;
    for (uint32_t step : {1u, 1u, 5u, 53u, 1u}) {
        step == 1 ? output.EndFrame() : output.Advance(step);
        updates += step;
        EXPECT_EQ(output.FramesMixed(), updates * 44100 / 60) << updates;
    }
    EXPECT_EQ(source.Frames(), output.FramesMixed());
    const std::vector<int16_t>& frames = output.Frames();
    ASSERT_EQ(frames.size(), 2 * output.FramesMixed());
    for (size_t i = 0; i < frames.size() / 2; ++i) {
        ASSERT_EQ(frames[2 * i], static_cast<int16_t>(i & 0x7FFF)) << i;
        ASSERT_EQ(frames[2 * i + 1], static_cast<int16_t>(-frames[2 * i])) << i;
    }
    // Stopped, time goes on in silence.
    output.Stop();
    output.EndFrame();
    EXPECT_EQ(output.FramesMixed(), 62u * 735);
    EXPECT_EQ(frames.back(), 0);
}

std::vector<uint8_t> RecordRun(const test::TempFolder& folder, const std::string& name) {
    MemoryAudioOutput output;
    RampSource source;
    output.Start(source);
    EXPECT_TRUE(output.WriteToFile(folder / name));
    output.Advance(3);
    // Nothing under the final name until the file is complete.
    EXPECT_FALSE(std::filesystem::exists(folder / name));
    EXPECT_TRUE(output.CloseFile());
    return folder.Read(name);
}

TEST(MemoryAudioOutput, WritesAWavFileThatRepeatsByteForByte) {
    test::TempFolder folder;
    std::vector<uint8_t> first = RecordRun(folder, "a.wav");
    std::vector<uint8_t> second = RecordRun(folder, "b.wav");
    constexpr uint32_t kData = 3 * 735 * 4;
    ASSERT_EQ(first.size(), 44 + kData);
    EXPECT_EQ(first, second);
    EXPECT_EQ(std::string(first.begin(), first.begin() + 4), "RIFF");
    EXPECT_EQ(Read32(first, 4), 36 + kData);
    EXPECT_EQ(std::string(first.begin() + 8, first.begin() + 16), "WAVEfmt ");
    struct Field {
        size_t at;
        uint32_t value;
    } fields[] = {
        {16, 16},    {20, 1 | 2 << 16},                      // PCM, stereo
        {24, 44100}, {28, 176400},      {32, 4 | 16 << 16},  // block align 4, 16 bits
        {40, kData},
    };
    for (const Field& f : fields) EXPECT_EQ(Read32(first, f.at), f.value) << f.at;
    EXPECT_EQ(std::string(first.begin() + 36, first.begin() + 40), "data");
    // Frame 1 (left 1, right −1) and frame 258 (left 258), little-endian.
    EXPECT_EQ(std::vector<uint8_t>(first.begin() + 48, first.begin() + 52),
              (std::vector<uint8_t>{1, 0, 0xFF, 0xFF}));
    EXPECT_EQ(first[44 + 258 * 4], 2);
    EXPECT_EQ(first[44 + 258 * 4 + 1], 1);
    // Only the two finished files remain: no temporary left behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()),
                            std::filesystem::directory_iterator()),
              2);
}

TEST(NullAudioOutput, PullsAsTheClockMoves) {
    ManualClock clock(0xFFFFFF00u);  // crosses the 32-bit wrap of the millisecond count
    NullAudioOutput output(clock);
    RampSource source;
    output.EndFrame();
    EXPECT_EQ(source.Frames(), 0u);  // not started yet
    ASSERT_TRUE(output.Start(source));
    struct Step {
        uint32_t milliseconds;
        uint64_t total;
    } steps[] = {{0, 0}, {10, 441}, {1, 485}, {1000, 44585}, {300, 57815}};
    for (const Step& s : steps) {
        clock.Advance(s.milliseconds);
        output.EndFrame();
        EXPECT_EQ(source.Frames(), s.total) << s.milliseconds;
    }
    output.Stop();
    clock.Advance(1000);
    output.EndFrame();
    EXPECT_EQ(source.Frames(), 57815u);
}

TEST(SdlAudioOutput, CallsTheSourceFromTheDevice) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    SdlAudioOutput output;
    ASSERT_TRUE(output.Open()) << SDL_GetError();
    RampSource source;
    ASSERT_TRUE(output.Start(source));
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (source.Calls() < 2 && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_GE(source.Calls(), 2);
    output.Stop();
    int calls = source.Calls();
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_EQ(source.Calls(), calls);
}

}  // namespace
}  // namespace kovra::platform
