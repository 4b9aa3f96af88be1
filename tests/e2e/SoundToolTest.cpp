// kovra-tool sound: what the decoders make of a file, each decoder's reason for refusing one,
// a decoded copy that reads back as the same samples, and an ADPCM copy of it.

#include <gtest/gtest.h>

#include "sound/WaveFiles.h"
#include "support/RunProgram.h"
#include "support/TempFolder.h"

namespace kovra {
namespace {

using test::Bytes;

test::ProgramResult Sound(const std::string& arguments) {
    return test::RunProgram(test::BuiltProgram("kovra-tool") + " sound " + arguments);
}

TEST(SoundTool, TellsDecodesAndRefuses) {
    test::TempFolder folder;
    Bytes adpcmFormat = test::Format(2, 1, 11025, 5000, 9, 4, {32, 0, 6, 0, 7, 0});
    adpcmFormat.resize(50);
    const Bytes block{0, 16, 0, 100, 0, 50, 0, 0x12, 0xF8};
    folder.Write("voice.wav", test::Riff({test::Chunk("fmt ", adpcmFormat), test::Chunk("data", block)}));
    folder.Write("notes.txt", Bytes{'h', 'e', 'l', 'l', 'o'});

    auto info = Sound("--info " + folder / "voice.wav");
    EXPECT_EQ(info.exitCode, 0);
    EXPECT_EQ(info.output, folder / "voice.wav" + ": Microsoft ADPCM, 1 channel, 11025 Hz, 16 bits, 6 frames (0.001 s)\n");

    ASSERT_EQ(Sound("--decode " + folder / "voice.wav" + " -o " + folder / "pcm.wav").exitCode, 0);
    const Bytes pcm = folder.Read("pcm.wav");
    ASSERT_EQ(pcm.size(), 44u + 12);
    EXPECT_EQ(Bytes(pcm.begin() + 44, pcm.end()), (Bytes{50, 0, 100, 0, 116, 0, 148, 0, 132, 0, 4, 0}));
    EXPECT_EQ(Sound("--info " + folder / "pcm.wav").output,
              folder / "pcm.wav" + ": PCM, 1 channel, 11025 Hz, 16 bits, 6 frames (0.001 s)\n");

    // Back to ADPCM: the encoder's choice of step and codes for these six samples.
    ASSERT_EQ(Sound("--adpcm " + folder / "pcm.wav" + " -o " + folder / "again.wav").exitCode, 0);
    EXPECT_EQ(Sound("--info " + folder / "again.wav").output,
              folder / "again.wav" + ": Microsoft ADPCM, 1 channel, 11025 Hz, 16 bits, 6 frames (0.001 s)\n");

    auto refused = Sound("--info " + folder / "notes.txt");
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_NE(refused.output.find("Ogg Vorbis: not an Ogg Vorbis stream"), std::string::npos) << refused.output;
    EXPECT_EQ(Sound("--info").exitCode, 2);
    EXPECT_EQ(Sound("--decode " + folder / "voice.wav").exitCode, 2);
    EXPECT_EQ(Sound("--info a --adpcm b -o c").exitCode, 2);
}

test::ProgramResult Synth(const std::string& arguments) {
    return test::RunProgram(test::BuiltProgram("kovra-tool") + " synth " + arguments);
}

// A score of one note and a rest at 100 beats a minute (0.6 s a beat) with a loop mark
// between: 0.3 s and 0.15 s, 3,600 frames at 8,000 Hz, rendered as PCM, ADPCM and Ogg; mistakes
// name their lines.
TEST(SynthTool, RendersScoresAndNamesMistakes) {
    test::TempFolder folder;
    const std::string score = "# a square wave at full volume, no envelope to speak of\n"
                              "rate 8000\ntempo 100\nwave square\nvolume 1\n"
                              "envelope 0 0 1 0\nnote 1000 0.5\nloop\nrest 0.25\n";
    folder.Write("score.txt", Bytes(score.begin(), score.end()));
    auto pcm = Synth("-o " + folder / "out.wav " + folder / "score.txt");
    EXPECT_EQ(pcm.exitCode, 0) << pcm.output;
    EXPECT_EQ(pcm.output, folder / "out.wav" + ": loop start at frame 2400\n");
    const Bytes wav = folder.Read("out.wav");
    ASSERT_EQ(wav.size(), 44u + 3600 * 2);
    // 1,000 Hz at 8,000 Hz: four samples high, four low, then silence after the note.
    EXPECT_EQ(Bytes(wav.begin() + 44, wav.begin() + 44 + 8), (Bytes{0xFF, 0x7F, 0xFF, 0x7F, 0xFF, 0x7F, 0xFF, 0x7F}));
    EXPECT_EQ(Bytes(wav.begin() + 52, wav.begin() + 54), (Bytes{0x01, 0x80}));
    EXPECT_EQ(Bytes(wav.end() - 2, wav.end()), (Bytes{0, 0}));
    for (const char* format : {"adpcm", "ogg"}) {
        ASSERT_EQ(Synth(std::string("--format ") + format + " -o " + folder / "out." + format + " " + folder / "score.txt").exitCode, 0);
        auto info = Sound("--info " + folder / "out." + format);
        EXPECT_NE(info.output.find(", 1 channel, 8000 Hz, 16 bits, 3600 frames"), std::string::npos) << info.output;
    }

    const std::string bad = "wave sin\nnote H4 1\nrest\nfoo 1\n";
    folder.Write("bad.txt", Bytes(bad.begin(), bad.end()));
    auto errors = Synth("-o " + folder / "bad.wav " + folder / "bad.txt");
    EXPECT_EQ(errors.exitCode, 1);
    for (const char* line : {"bad.txt:1: a wave of", "bad.txt:2: 'H4' is not a pitch", "bad.txt:3: 'rest' takes 1 value",
                             "bad.txt:4: unknown word 'foo'"}) {
        EXPECT_NE(errors.output.find(line), std::string::npos) << errors.output;
    }
    EXPECT_EQ(Synth(folder / "bad.txt").exitCode, 2);
}

}  // namespace
}  // namespace kovra
