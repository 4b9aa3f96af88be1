// Music streams on the frame-locked memory output, with a track whose 16-bit mono samples at
// the output's rate are their own frame numbers, so each mixed sample tells which frame of the
// track was heard.

#include "sound/CWaveStream.h"

#include <gtest/gtest.h>

#include "MixerSupport.h"
#include "platform/MemoryAudioOutput.h"
#include "sound/Mixer.h"
#include "sound/OggEncoder.h"
#include "sound/WavFile.h"
#include "support/TempFolder.h"

namespace kovra {
namespace {

constexpr int kTrackFrames = 30000;  // shorter than a half (a second)

struct StreamScene {
    test::TempFolder folder;
    CPack pack;
    platform::MemoryAudioOutput output{true};
    Mixer mixer{output};
    CWaveStream stream{mixer, pack};

    StreamScene() {
        std::vector<uint8_t> samples;
        for (int frame = 0; frame < kTrackFrames; ++frame) {
            samples.push_back(static_cast<uint8_t>(frame));
            samples.push_back(static_cast<uint8_t>(frame >> 8));
        }
        folder.Write("Track.wav", EncodeWav(test::Pcm(1, 16, 44100), samples));
        pack.AddFolder(folder.Path());
        output.Start(mixer);
        EXPECT_TRUE(stream.OpenStream("Track.wav"));
    }
    ~StreamScene() { stream.Release(); }

    /// The left samples of `updates` more game updates.
    std::vector<int> Heard(uint32_t updates) {
        const size_t from = output.Frames().size() / 2;
        output.Advance(updates);
        std::vector<int> left;
        for (size_t i = from; i < output.Frames().size() / 2; ++i) left.push_back(output.Frames()[2 * i]);
        return left;
    }
};

// What the listener should hear: the track from `start`, back to `loop` at its end (−1: then
// silence).
std::vector<int> Expected(size_t count, int start, int loop) {
    std::vector<int> out;
    for (int frame = start; out.size() < count;) {
        out.push_back(frame < kTrackFrames ? frame : 0);
        if (++frame == kTrackFrames && loop >= 0) frame = loop;
    }
    return out;
}

TEST(CWaveStream, OnceOnlyEndsInSilenceAndReportsTheTotal) {
    StreamScene scene;
    scene.stream.PlayFrom(0);
    EXPECT_EQ(scene.Heard(120), Expected(88200, 0, -1));
    EXPECT_EQ(scene.stream.State(), CWaveStream::kEnded);
    EXPECT_EQ(scene.stream.CurrentFrame(), kTrackFrames);
}

TEST(CWaveStream, LoopsRejoinSeamlesslyAsOftenAsAHalfNeeds) {
    for (int loop : {0, 20000}) {
        StreamScene scene;
        scene.stream.PlayLooping(loop, 0);
        EXPECT_EQ(scene.Heard(300), Expected(220500, 0, loop)) << loop;
        EXPECT_EQ(scene.stream.State(), CWaveStream::kPlaying);
    }
}

TEST(CWaveStream, AStartPastTheEndBeginsAtTheLoopStart) {
    StreamScene scene;
    scene.stream.PlayLooping(100, 50000);
    EXPECT_EQ(scene.Heard(60), Expected(44100, 100, 100));
    scene.stream.PlayFrom(50000);  // not looping: nothing plays
    EXPECT_EQ(scene.stream.State(), CWaveStream::kStopped);
}

TEST(CWaveStream, PauseAndResumeContinueFromTheFrameHeard) {
    StreamScene scene;
    scene.stream.PlayLooping(0, 0);
    scene.Heard(30);  // 22,050 frames
    EXPECT_EQ(scene.stream.CurrentFrame(), 22050);
    scene.stream.Pause();
    EXPECT_EQ(scene.stream.State(), CWaveStream::kPaused);
    EXPECT_EQ(scene.Heard(10), std::vector<int>(7350, 0));
    scene.stream.Resume();
    EXPECT_EQ(scene.Heard(60), Expected(44100, 22050, 0));
    scene.stream.Restart();
    EXPECT_EQ(scene.Heard(10), Expected(7350, 0, 0));
    scene.stream.Stop();
    EXPECT_EQ(scene.stream.CurrentFrame(), 0);
}

// The extension chooses the decoder: Ogg Vorbis for ".ogg" in any case, PCM otherwise.
TEST(CWaveStream, TheNameChoosesTheDecoder) {
    StreamScene scene;
    scene.folder.Write("Theme.OGG", EncodeOgg(std::vector<int16_t>(22050, 1000), 1, 22050, 0.3f));
    scene.folder.Write("Theme.wav", scene.folder.Read("Theme.OGG"));
    CPack pack;
    pack.AddFolder(scene.folder.Path());
    CWaveStream stream(scene.mixer, pack);
    EXPECT_TRUE(stream.OpenStream("Theme.OGG"));
    EXPECT_FALSE(stream.OpenStream("Theme.wav"));
    EXPECT_FALSE(stream.OpenStream("Missing.ogg"));
}

}  // namespace
}  // namespace kovra
