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

}  // namespace
}  // namespace kovra
