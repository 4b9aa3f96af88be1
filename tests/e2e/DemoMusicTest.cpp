// The demo's music through the whole engine, heard exactly: the demo is run with its sounds
// swapped for plain ones (the waltz a constant sample, every other sound silent), so every
// block of --audio-out shows the music's volume as the mixer's arithmetic gives it. The waltz
// fades in over two seconds at the music list's 80 %, and F9's cheer lowers it to half within
// 32 frames; it comes back as fast once the cheer ends.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "fs/PacWriter.h"
#include "scene/Tween.h"
#include "sound/GainTable.h"
#include "sound/MixerSupport.h"
#include "sound/WavFile.h"
#include "sound/WaveVolume.h"
#include "support/DemoGame.h"

namespace kovra {
namespace {

constexpr int16_t kMusicSample = 10000;
constexpr int kFramesPerUpdate = 735;
constexpr int kCheerFrame = 300;

std::vector<uint8_t> ConstantWav(double seconds, int16_t value) {
    std::vector<uint8_t> samples;
    for (size_t i = 0; i < static_cast<size_t>(seconds * 44100); ++i) {
        samples.push_back(static_cast<uint8_t>(value));
        samples.push_back(static_cast<uint8_t>(static_cast<uint16_t>(value) >> 8));
    }
    return EncodeWav(test::Pcm(1, 16, 44100), samples);
}

void WritePac(const std::string& path, const std::vector<std::pair<std::string, std::vector<uint8_t>>>& entries) {
    PacWriter writer;
    ASSERT_TRUE(writer.Open(path, PacMethod::Stored));
    for (const auto& [name, bytes] : entries) ASSERT_TRUE(writer.Add(name, bytes.data(), bytes.size()));
    ASSERT_TRUE(writer.Commit());
}

// What the mixer makes of the constant sample at the engine volume `volume` (0..256).
int Level(int32_t volume) {
    const int64_t gain = GainTable::Gain(VolumeToMillibels(volume));
    return static_cast<int>((kMusicSample * gain + 32768) >> 16);
}

// The music object's volume at `percent` with the duck at `duck`, the player's music volume
// full and the row's own 80 %.
int MusicLevel(int32_t percent, int32_t duck) {
    const int64_t scaled = int64_t{percent} * 256 / 100 * 64 / 64;
    return Level(static_cast<int32_t>(duck * scaled / 256 * 80 / 100));
}

// The left sample of every update's block of sound.
std::vector<int> BlockLevels(const std::string& wav) {
    std::vector<int> levels;
    for (size_t at = 44; at + 4 <= wav.size(); at += kFramesPerUpdate * 4) {
        levels.push_back(static_cast<int16_t>(static_cast<uint8_t>(wav[at]) | static_cast<uint8_t>(wav[at + 1]) << 8));
    }
    return levels;
}

// Runs of `tween` steps 1..steps, each mapped through `level`.
template <class LevelOf>
std::vector<int> Ramp(Tween tween, int steps, LevelOf level) {
    std::vector<int> ramp;
    for (int i = 0; i < steps; ++i) {
        tween.Advance();
        ramp.push_back(level(tween.Value()));
    }
    return ramp;
}

TEST(DemoMusic, FadesInAndDucksUnderTheCheerFrameByFrame) {
    test::TempFolder folder;
    test::CopyDemo(folder);
    const std::vector<uint8_t> silence = ConstantWav(0.1, 0);
    std::vector<std::pair<std::string, std::vector<uint8_t>>> effects;
    for (const char* name : {"Cursor", "Select", "Cancel", "Fail", "Menu", "Save", "Start", "Mascot"}) {
        effects.emplace_back(std::string("SystemSE_") + name + ".wav", silence);
    }
    effects.emplace_back("Se_Water.wav", silence);
    effects.emplace_back("Se_Chime.wav", silence);
    WritePac(folder / "Se.pac", effects);
    WritePac(folder / "Bgm.pac", {{"Bgm_Lake.wav", ConstantWav(2, kMusicSample)}});
    WritePac(folder / "Voice.pac", {{"Ganbare.wav", ConstantWav(2, 0)}});
    std::ofstream(folder / "cheer.txt") << kCheerFrame << " key down F9\n" << kCheerFrame + 1 << " key up F9\n";

    test::RunGame(folder, 600, "--input cheer.txt --audio-out sound.wav --dump-state state.txt", folder.Path());
    EXPECT_NE(test::ReadText(folder / "state.txt").find("music 0 100\n"), std::string::npos)
        << "GetBGM: the waltz at 100 %";
    const std::vector<int> levels = BlockLevels(test::ReadText(folder / "sound.wav"));
    ASSERT_EQ(levels.size(), 600u);

    // The fade-in: 200 hundredths of a second are 120 frames, reaching full on the last.
    Tween fadeIn;
    fadeIn.SetLinear(120, 0, 100);
    const std::vector<int> rising = Ramp(fadeIn, 120, [](int32_t v) { return MusicLevel(v, 256); });
    const auto full = static_cast<size_t>(std::find(levels.begin(), levels.end(), MusicLevel(100, 256)) - levels.begin());
    ASSERT_GE(full, 119u);
    EXPECT_EQ(std::vector<int>(levels.begin() + static_cast<long>(full) - 119, levels.begin() + static_cast<long>(full) + 1),
              rising);

    // The cheer: half the volume, about −6 dB, in 32 frames...
    Tween duck;
    duck.SetLinear(32, 256, 128);
    const std::vector<int> falling = Ramp(duck, 32, [](int32_t d) { return MusicLevel(100, d); });
    const auto drop = static_cast<size_t>(
        std::find_if(levels.begin() + static_cast<long>(full), levels.end(), [&](int l) { return l < rising.back(); }) -
        levels.begin());
    ASSERT_LE(drop + 40, levels.size());
    EXPECT_EQ(drop, static_cast<size_t>(kCheerFrame - 1)) << "the frame F9 is pressed";
    EXPECT_EQ(std::vector<int>(levels.begin() + static_cast<long>(drop), levels.begin() + static_cast<long>(drop) + 32),
              falling);
    EXPECT_EQ(falling.back(), MusicLevel(100, 128));

    // ...and back as fast once its two seconds are over.
    const auto rise = static_cast<size_t>(
        std::find_if(levels.begin() + static_cast<long>(drop) + 32, levels.end(), [&](int l) { return l > falling.back(); }) -
        levels.begin());
    ASSERT_LE(rise + 32, levels.size());
    EXPECT_GE(rise, drop + 120);
    std::vector<int> recovering(falling.rbegin() + 1, falling.rend());
    recovering.push_back(rising.back());
    EXPECT_EQ(std::vector<int>(levels.begin() + static_cast<long>(rise), levels.begin() + static_cast<long>(rise) + 32),
              recovering);
}

}  // namespace
}  // namespace kovra
