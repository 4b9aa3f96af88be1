// The wave decoders on files made in memory: plain PCM of every playable format, Microsoft
// ADPCM blocks worked out by hand, Ogg Vorbis from the encoder, and damaged copies of each.

#include "sound/DecodeWave.h"

#include <gtest/gtest.h>

#include "WaveFiles.h"
#include "sound/CWaveDecodeOgg.h"
#include "sound/CWaveDecodePCM.h"
#include "sound/AdpcmEncoder.h"

namespace kovra {
namespace {

using test::Bytes;
using test::Chunk;
using test::Format;
using test::Riff;

bool Decode(Bytes bytes, DecodedWave& out) {
    CFile file;
    file.OpenOwnedMemory(std::move(bytes));
    return DecodeWave(file, "test", out);
}

TEST(WaveDecode, PlainPcmComesOutAsItIs) {
    struct Case {
        uint16_t channels, bits;
    };
    for (const Case c : {Case{1, 8}, Case{2, 8}, Case{1, 16}, Case{2, 16}}) {
        const uint16_t align = static_cast<uint16_t>(c.channels * c.bits / 8);
        const Bytes samples{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
        // A chunk before the format is skipped by its exact size, odd or not.
        const Bytes file = Riff({Chunk("LIST", {9, 9, 9}), Chunk("fmt ", Format(1, c.channels, 22050, 22050 * align, align, c.bits)),
                                 Chunk("data", samples)});
        DecodedWave wave;
        ASSERT_TRUE(Decode(file, wave)) << c.channels << " " << c.bits;
        EXPECT_EQ(wave.format.channels, c.channels);
        EXPECT_EQ(wave.format.bitsPerSample, c.bits);
        EXPECT_EQ(wave.format.samplesPerSec, 22050u);
        EXPECT_EQ(wave.samples, samples);
    }
    // A data chunk longer than the file gives the whole frames present.
    DecodedWave wave;
    ASSERT_TRUE(Decode(Riff({Chunk("fmt ", Format(1, 2, 8000, 32000, 4, 16)), Chunk("data", {1, 2, 3, 4, 5, 6, 7}, 4000)}), wave));
    EXPECT_EQ(wave.samples, (Bytes{1, 2, 3, 4}));
}

// Formats the mixer cannot play, and broken headers, are refused by every decoder.
TEST(WaveDecode, UnplayableFormatsAreRefused) {
    const Bytes data = Chunk("data", Bytes(64, 0));
    struct Case {
        const char* name;
        Bytes file;
    };
    const Case cases[] = {
        {"not RIFF", Bytes{'R', 'I', 'F', 'X', 0, 0, 0, 0, 'W', 'A', 'V', 'E'}},
        {"format chunk of 14 bytes", Riff({Chunk("fmt ", Bytes(14, 1)), data})},
        {"tag 3", Riff({Chunk("fmt ", Format(3, 1, 8000, 16000, 2, 16)), data})},
        {"3 channels", Riff({Chunk("fmt ", Format(1, 3, 8000, 48000, 6, 16)), data})},
        {"24 bits", Riff({Chunk("fmt ", Format(1, 1, 8000, 24000, 3, 24)), data})},
        {"rate 50", Riff({Chunk("fmt ", Format(1, 1, 50, 100, 2, 16)), data})},
        {"rate 200,001", Riff({Chunk("fmt ", Format(1, 1, 200001, 400002, 2, 16)), data})},
        {"block align 0", Riff({Chunk("fmt ", Format(1, 1, 8000, 16000, 0, 16)), data})},
        {"byte rate off", Riff({Chunk("fmt ", Format(1, 1, 8000, 16001, 2, 16)), data})},
        {"no data chunk", Riff({Chunk("fmt ", Format(1, 1, 8000, 16000, 2, 16))})},
        {"a chunk running past the end", Riff({Chunk("LIST", {1}, 1000), Chunk("fmt ", Format(1, 1, 8000, 16000, 2, 16)), data})},
    };
    for (const Case& c : cases) {
        DecodedWave wave;
        EXPECT_FALSE(Decode(c.file, wave)) << c.name;
    }
}

// Three mono blocks of 9 bytes (a header and two bytes of codes), the last cut to one byte of
// codes. Each line of expected samples is worked out by hand:
//   block 1, predictor 0 (256, 0), step 16, samples 100 then 50 (the older first):
//     codes 1, 2, −1, −8 → 116, 148, 132, 4 (the step stays 16, then 768 × 16 ÷ 256 = 48)
//   block 2, predictor 5 (460, −208), step 16, samples −3, 1: divisions truncate toward 0:
//     (−3 × 460 + 1 × −208) ÷ 256 = −6 (not −7), then −8, −9, −9
//   block 3, cut short, predictor 1 (512, −256), step 20, samples 1000, 900: codes 1, 0
//     → (512,000 − 230,400) ÷ 256 + 20 = 1120, then (573,440 − 256,000) ÷ 256 = 1240
Bytes AdpcmBlock(uint8_t predictor, int16_t step, int16_t newer, int16_t older, Bytes codes) {
    Bytes out{predictor};
    PutLe16(out, static_cast<uint16_t>(step));
    PutLe16(out, static_cast<uint16_t>(newer));
    PutLe16(out, static_cast<uint16_t>(older));
    out.insert(out.end(), codes.begin(), codes.end());
    return out;
}

Bytes AdpcmFile(const Bytes& data) {
    // The format chunk of 50 bytes: the common part, the extra size, samples per block, the
    // seven coefficient pairs (the decoder uses the standard ones).
    Bytes extra;
    PutLe16(extra, 32);
    PutLe16(extra, 6);
    PutLe16(extra, 7);
    for (int i = 0; i < 28; ++i) extra.push_back(0);
    return Riff({Chunk("fmt ", Format(2, 1, 11025, 5000, 9, 4, extra)), Chunk("data", data)});
}

std::vector<int16_t> Samples(const DecodedWave& wave) {
    std::vector<int16_t> out(wave.samples.size() / 2);
    for (size_t i = 0; i < out.size(); ++i) out[i] = static_cast<int16_t>(wave.samples[2 * i] | wave.samples[2 * i + 1] << 8);
    return out;
}

TEST(WaveDecode, AdpcmBlocksDecodeAsWorkedOut) {
    Bytes data = AdpcmBlock(0, 16, 100, 50, {0x12, 0xF8});
    const Bytes second = AdpcmBlock(5, 16, -3, 1, {0x00, 0x00});
    const Bytes cut = AdpcmBlock(1, 20, 1000, 900, {0x10});
    Bytes all = data;
    all.insert(all.end(), second.begin(), second.end());
    all.insert(all.end(), cut.begin(), cut.end());
    DecodedWave wave;
    // The 50-byte format chunk is no plain PCM: it falls through to the ADPCM decoder.
    ASSERT_TRUE(Decode(AdpcmFile(all), wave));
    EXPECT_EQ(wave.format.formatTag, wave_tag::kPcm);
    EXPECT_EQ(wave.format.bitsPerSample, 16);
    EXPECT_EQ(wave.format.samplesPerSec, 11025u);
    EXPECT_EQ(Samples(wave), (std::vector<int16_t>{50, 100, 116, 148, 132, 4,    //
                                                   1, -3, -6, -8, -9, -9,        //
                                                   900, 1000, 1120, 1240}));

    // A predictor outside the seven ends the data before its block.
    Bytes bad = data;
    const Bytes seventh = AdpcmBlock(7, 16, 0, 0, {0x11, 0x11});
    bad.insert(bad.end(), seventh.begin(), seventh.end());
    bad.insert(bad.end(), data.begin(), data.end());
    ASSERT_TRUE(Decode(AdpcmFile(bad), wave));
    EXPECT_EQ(Samples(wave), (std::vector<int16_t>{50, 100, 116, 148, 132, 4}));
}

TEST(WaveDecode, OggComesOutAsWholeFramesOf16BitPcm) {
    const Bytes ogg = test::OggSine(2, 22050, 0.5, 441);
    DecodedWave wave;
    ASSERT_TRUE(Decode(ogg, wave));
    EXPECT_EQ(wave.format.channels, 2);
    EXPECT_EQ(wave.format.samplesPerSec, 22050u);
    EXPECT_EQ(wave.format.blockAlign, 4);
    EXPECT_EQ(wave.samples.size(), 11025u * 4) << "every frame the encoder took";
    // The sine survives: a half-scale amplitude on both sides.
    const std::vector<int16_t> samples = Samples(wave);
    int16_t peak = 0;
    for (int16_t v : samples) peak = std::max<int16_t>(peak, static_cast<int16_t>(std::abs(v)));
    EXPECT_NEAR(peak, 16384, 1500);

    // A seek lands on the frame asked for: decoding from frame 5,000 gives what the whole
    // decode has there.
    CFile file;
    file.OpenOwnedMemory(ogg);
    CWaveDecodeOgg decoder;
    ASSERT_TRUE(decoder.Open(file));
    ASSERT_TRUE(decoder.SeekOutput(5000 * 4));
    Bytes part(400);
    ASSERT_EQ(decoder.Decode(part.data(), 400), 400u);
    EXPECT_TRUE(std::equal(part.begin(), part.end(), wave.samples.begin() + 5000 * 4));
}

// What the encoder writes decodes to the input within ADPCM's precision, mono and stereo, in
// whole blocks and a last one cut short.
TEST(WaveDecode, EncodedAdpcmDecodesCloseToItsInput) {
    for (uint16_t channels : {1, 2}) {
        const size_t frames = 1234;  // two whole blocks of 500 frames and a short one
        std::vector<int16_t> input(frames * channels);
        for (size_t i = 0; i < frames; ++i) {
            for (uint16_t c = 0; c < channels; ++c) {
                input[i * channels + c] = static_cast<int16_t>(12000 * std::sin(i * (0.05 + 0.03 * c)));
            }
        }
        DecodedWave wave;
        ASSERT_TRUE(Decode(EncodeAdpcmWav(input, channels, 22050), wave)) << channels;
        const std::vector<int16_t> output = Samples(wave);
        ASSERT_EQ(output.size(), input.size());
        double error = 0, power = 0;
        for (size_t i = 0; i < input.size(); ++i) {
            error += std::pow(double(output[i]) - input[i], 2);
            power += std::pow(double(input[i]), 2);
        }
        EXPECT_GT(10 * std::log10(power / error), 25.0) << "signal to noise in dB, " << channels << " channels";
    }
}

// Every decoder on every cut and on flipped bytes: a clean refusal or whole frames, never a
// read past the data.
TEST(WaveDecode, DamagedFilesAreRefusedOrCutToWholeFrames) {
    const Bytes pcm = Riff({Chunk("fmt ", Format(1, 2, 8000, 32000, 4, 16)), Chunk("data", Bytes(40, 7))});
    Bytes adpcmData = AdpcmBlock(0, 16, 100, 50, {0x12, 0xF8});
    adpcmData.insert(adpcmData.end(), adpcmData.begin(), adpcmData.end());
    const Bytes adpcm = AdpcmFile(adpcmData);
    const Bytes ogg = test::OggSine(1, 8000, 0.2, 300);
    for (const Bytes* file : {&pcm, &adpcm, &ogg}) {
        for (size_t length = 0; length < file->size(); length += file == &ogg ? 97 : 1) {
            DecodedWave wave;
            if (Decode(Bytes(file->begin(), file->begin() + length), wave)) {
                EXPECT_EQ(wave.samples.size() % wave.format.blockAlign, 0u);
            }
        }
        for (size_t at = 0; at < file->size(); at += file == &ogg ? 13 : 1) {
            Bytes flipped = *file;
            flipped[at] ^= 0xA5;
            DecodedWave wave;
            if (Decode(flipped, wave)) {
                EXPECT_EQ(wave.samples.size() % wave.format.blockAlign, 0u);
            }
        }
    }
}

}  // namespace
}  // namespace kovra
