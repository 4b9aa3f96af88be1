// The mixer checked sample for sample against values worked out by hand from its arithmetic:
// gain = round(65,536 × 10^(mB ÷ 2,000)), side = clamp((Σ sample × gain + 32,768) >> 16),
// linear interpolation (a × (65,536 − f) + b × f) >> 16 at a 16.16 step of rate × 65,536 ÷ 44,100.

#include "sound/Mixer.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "MixerSupport.h"
#include "platform/MemoryAudioOutput.h"
#include "sound/GainTable.h"

namespace kovra {
namespace {

using test::Pcm;

const WaveFormat kMono16 = Pcm(1, 16, 44100);
const WaveFormat kStereo16 = Pcm(2, 16, 44100);

class MixerTest : public ::testing::Test {
protected:
    /// Mixes `frames` output frames: left, right, left, right...
    std::vector<int16_t> Run(int frames) {
        std::vector<int16_t> out(static_cast<size_t>(frames) * 2);
        mixer_.Mix(out.data(), frames);
        return out;
    }
    /// The left side only (the right one equals it for centred mono).
    std::vector<int16_t> RunLeft(int frames) {
        std::vector<int16_t> both = Run(frames), left;
        for (size_t i = 0; i < both.size(); i += 2) left.push_back(both[i]);
        return left;
    }
    std::unique_ptr<SoundBuffer> Make(const WaveFormat& format, std::vector<uint8_t> samples) {
        auto buffer = mixer_.CreateBuffer(format, std::move(samples));
        EXPECT_NE(buffer, nullptr);
        return buffer;
    }

    platform::MemoryAudioOutput output_;
    Mixer mixer_{output_};
};

TEST(GainTable, HundredthsOfADecibelToSixteenBitGain) {
    struct Case {
        int32_t millibels;
        uint32_t gain;
    } cases[] = {
        {0, 65536}, {-1, 65461}, {-602, 32770}, {-1204, 16386}, {-4816, 256},
        {-9999, 1}, {-10000, 0}, {-20000, 0},   {500, 65536},  // clamped to the range
    };
    for (const Case& c : cases) EXPECT_EQ(GainTable::Gain(c.millibels), c.gain) << c.millibels;
}

TEST_F(MixerTest, VolumeAndPanAttenuateEachSide) {
    struct Case {
        int32_t volume, pan;
        int16_t sample, left, right;
    } cases[] = {
        {0, 0, 10000, 10000, 10000},    {-602, 0, 10000, 5000, 5000},
        {0, 602, 10000, 5000, 10000},    // a pan to the right lowers the left side
        {0, -1204, 10000, 10000, 2500},  // and one to the left the right side
        {-602, 602, 10000, 2500, 5000},  // volume and pan add up in mB before the table
        {-8000, -3000, 30000, 3, 0},     // −11,000 mB is silence
    };
    auto buffer = Make(kMono16, test::Samples16({0}));
    for (const Case& c : cases) {
        buffer->Samples()[0] = static_cast<uint8_t>(c.sample);
        buffer->Samples()[1] = static_cast<uint8_t>(static_cast<uint16_t>(c.sample) >> 8);
        ASSERT_TRUE(buffer->SetVolume(c.volume));
        ASSERT_TRUE(buffer->SetPan(c.pan));
        buffer->Play(true);
        EXPECT_EQ(Run(1), (std::vector<int16_t>{c.left, c.right})) << c.volume << " " << c.pan;
    }
    EXPECT_FALSE(buffer->SetVolume(1));
    EXPECT_FALSE(buffer->SetVolume(-10001));
    EXPECT_FALSE(buffer->SetPan(10001));
    EXPECT_EQ(buffer->Volume(), -8000);
    EXPECT_EQ(buffer->Pan(), -3000);
}

TEST_F(MixerTest, VoicesSumInSixtyFourBitsAndClampOnceAtTheEnd) {
    auto loud = Make(kStereo16, test::Samples16({30000, -30000}));
    auto louder = mixer_.Duplicate(*loud);
    loud->Play(true);
    louder->Play(true);
    EXPECT_EQ(Run(1), (std::vector<int16_t>{32767, -32768}));
    // A third voice pulling back: clamping each partial sum would give 2,767 and −2,768.
    auto opposite = Make(kStereo16, test::Samples16({-30000, 30000}));
    opposite->Play(true);
    EXPECT_EQ(Run(1), (std::vector<int16_t>{30000, -30000}));
}

TEST_F(MixerTest, EightBitSamplesAreUnsignedAndMonoFeedsBothSides) {
    auto mono = Make(Pcm(1, 8, 44100), {0, 128, 255, 1});
    mono->Play(false);
    EXPECT_EQ(Run(4), (std::vector<int16_t>{-32768, -32768, 0, 0, 32512, 32512, -32512, -32512}));
    auto stereo = Make(Pcm(2, 8, 44100), {0, 255});
    stereo->Play(false);
    EXPECT_EQ(Run(1), (std::vector<int16_t>{-32768, 32512}));
    auto stereo16 = Make(kStereo16, test::Samples16({100, -200}));
    stereo16->Play(false);
    EXPECT_EQ(Run(1), (std::vector<int16_t>{100, -200}));
}

TEST_F(MixerTest, DuplicateSharesSamplesWithItsOwnPositionAndVolume) {
    auto source = Make(kMono16, test::Samples16({1000, -2000, 3000, -4000}));
    ASSERT_TRUE(source->SetVolume(-602));
    auto copy = mixer_.Duplicate(*source);
    EXPECT_EQ(copy->Volume(), -602);
    EXPECT_EQ(copy->Position(), 0u);
    EXPECT_EQ(copy->Status(), 0u);

    source->Play(false);
    EXPECT_EQ(RunLeft(2), (std::vector<int16_t>{500, -1000}));
    source->Stop();
    copy->Play(false);
    ASSERT_TRUE(copy->SetVolume(0));
    EXPECT_EQ(RunLeft(1), (std::vector<int16_t>{1000}));
    EXPECT_EQ(source->Position(), 4u);
    EXPECT_EQ(copy->Position(), 2u);
    EXPECT_EQ(source->Volume(), -602);

    // One sample memory: a change is heard through both, and it outlives the source.
    source->Samples()[2] = 0x10;
    source->Samples()[3] = 0x00;
    source.reset();
    EXPECT_EQ(RunLeft(1), (std::vector<int16_t>{16}));
}

// Without the window's focus only buffers with global focus stay audible; the others play on
// silently, so they are where they should be when the focus comes back.
TEST_F(MixerTest, AnInactiveWindowSilencesBuffersWithoutGlobalFocus) {
    auto local = Make(kMono16, test::Samples16({10, 20, 30, 40}));
    mixer_.SetGlobalFocus(true);
    auto global = Make(kMono16, test::Samples16({1, 2, 3, 4}));
    local->Play(false);
    global->Play(false);
    mixer_.SetFocused(false);
    EXPECT_EQ(RunLeft(2), (std::vector<int16_t>{1, 2}));
    mixer_.SetFocused(true);
    EXPECT_EQ(RunLeft(2), (std::vector<int16_t>{33, 44}));
}

TEST_F(MixerTest, OnceStopsAtTheEndAndLoopingWraps) {
    auto buffer = Make(kMono16, test::Samples16({10, 20, 30}));
    buffer->Play(false);
    EXPECT_EQ(buffer->Status(), SoundBuffer::kStatusPlaying);
    EXPECT_EQ(RunLeft(5), (std::vector<int16_t>{10, 20, 30, 0, 0}));
    EXPECT_EQ(buffer->Status(), 0u);
    EXPECT_EQ(buffer->Position(), 0u);

    buffer->Play(true);
    EXPECT_EQ(RunLeft(5), (std::vector<int16_t>{10, 20, 30, 10, 20}));
    EXPECT_EQ(buffer->Status(), SoundBuffer::kStatusPlaying | SoundBuffer::kStatusLooping);
    // Stopping keeps the position; playing again goes on from there.
    buffer->Stop();
    EXPECT_EQ(buffer->Status(), 0u);
    EXPECT_EQ(RunLeft(1), (std::vector<int16_t>{0}));
    buffer->Play(false);
    EXPECT_EQ(RunLeft(2), (std::vector<int16_t>{30, 0}));
}

TEST_F(MixerTest, PlayPositionIsSetAndReadInWholeFrames) {
    auto buffer = Make(kStereo16, test::Samples16({1, -1, 2, -2, 3, -3, 4, -4}));
    EXPECT_TRUE(buffer->SetPosition(9));  // inside frame 2
    EXPECT_EQ(buffer->Position(), 8u);
    EXPECT_FALSE(buffer->SetPosition(16));
    EXPECT_EQ(buffer->Position(), 8u);
    buffer->Play(false);
    EXPECT_EQ(Run(1), (std::vector<int16_t>{3, -3}));
    EXPECT_EQ(buffer->Position(), 12u);
}

TEST_F(MixerTest, OtherRatesAreInterpolatedLinearly) {
    struct Case {
        uint32_t rate;       // the samples' own rate
        uint32_t frequency;  // set on the buffer, 0 for the own rate
        bool looping;
        std::vector<int16_t> expected;
    } cases[] = {
        // Step 32,768: every second frame halfway between two samples; the one after the last
        // of a one-shot play lies halfway to silence.
        {22050,
         0,
         false,
         {600, 800, 1000, -500, -2000, 500, 3000, -500, -4000, 500, 5000, 2500, 0}},
        {44100,
         22050,
         false,
         {600, 800, 1000, -500, -2000, 500, 3000, -500, -4000, 500, 5000, 2500, 0}},
        // Step 71,331: frame 1 at 1 + 5,795/65,536 gives (1,000 × 59,741 − 2,000 × 5,795) >> 16.
        {48000, 0, false, {600, 734, -1116, 1143, -817, 2789, 0}},
        // Looping, the last frame leans towards the first: (5,000 × 36,561 + 600 × 28,975) >> 16.
        {48000, 0, true, {600, 734, -1116, 1143, -817, 3054, 812, -857, 1536}},
    };
    for (const Case& c : cases) {
        auto buffer =
            Make(Pcm(1, 16, c.rate), test::Samples16({600, 1000, -2000, 3000, -4000, 5000}));
        ASSERT_TRUE(buffer->SetFrequency(c.frequency));
        buffer->Play(c.looping);
        EXPECT_EQ(RunLeft(static_cast<int>(c.expected.size())), c.expected)
            << c.rate << " " << c.frequency;
    }
    auto buffer = Make(kMono16, test::Samples16({0}));
    EXPECT_FALSE(buffer->SetFrequency(99));
    EXPECT_FALSE(buffer->SetFrequency(200001));
    EXPECT_TRUE(buffer->SetFrequency(200000));
    EXPECT_TRUE(buffer->SetFrequency(0));
    EXPECT_EQ(buffer->Frequency(), 44100u);
}

TEST_F(MixerTest, MutedBufferPlaysOnSilently) {
    auto buffer = Make(kMono16, test::Samples16({7, 8, 9}));
    buffer->SetMuted(true);
    buffer->Play(false);
    EXPECT_EQ(RunLeft(2), (std::vector<int16_t>{0, 0}));
    buffer->SetMuted(false);
    EXPECT_EQ(RunLeft(1), (std::vector<int16_t>{9}));
}

TEST_F(MixerTest, FormatsOutsideTheRangeAreRefused) {
    struct Case {
        WaveFormat format;
        size_t bytes;
    } cases[] = {
        {Pcm(3, 16, 44100), 6},  {Pcm(1, 12, 44100), 2}, {Pcm(1, 16, 99), 2},
        {Pcm(1, 16, 200001), 2}, {Pcm(2, 16, 44100), 6}, {Pcm(1, 16, 44100), 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(mixer_.CreateBuffer(c.format, std::vector<uint8_t>(c.bytes)), nullptr)
            << c.format.channels << " " << c.format.bitsPerSample << " " << c.format.samplesPerSec
            << " " << c.bytes;
    }
    EXPECT_NE(mixer_.CreateBuffer(Pcm(1, 8, 100), {0}), nullptr);
    EXPECT_NE(mixer_.CreateBuffer(Pcm(2, 16, 200000), std::vector<uint8_t>(4)), nullptr);
}

TEST_F(MixerTest, NotificationsFireWhenThePlayPositionCrossesThem) {
    // Eight mono frames: 16 bytes, notified at the start, the middle and on stopping.
    auto buffer = Make(kMono16, std::vector<uint8_t>(16));
    const uint32_t positions[] = {0, 8, PositionNotifier::kOnStop};
    ASSERT_TRUE(buffer->SetNotificationPositions(positions));
    PositionNotifier& notifier = buffer->Notifier();
    buffer->Play(true);
    Run(3);  // bytes 0..6: the start it began at does not count
    EXPECT_EQ(notifier.Take(), 0u);
    Run(1);  // reaches byte 8
    EXPECT_EQ(notifier.Take(), 0b010u);
    Run(4);  // wraps to byte 0
    EXPECT_EQ(notifier.Take(), 0b001u);
    Run(16);  // twice round
    EXPECT_EQ(notifier.Take(), 0b011u);

    const uint32_t moved[] = {4};
    EXPECT_FALSE(buffer->SetNotificationPositions(moved));  // only while stopped
    buffer->Stop();
    EXPECT_EQ(notifier.Take(), 0b100u);
    const uint32_t outside[] = {16};
    EXPECT_FALSE(buffer->SetNotificationPositions(outside));

    // A one-shot play that runs out goes back to byte 0 and stops by itself, and says so.
    buffer->Play(false);
    Run(9);
    EXPECT_EQ(notifier.Take(), 0b111u);
}

TEST_F(MixerTest, RingRefilledOnNotificationsPlaysWithoutAGap) {
    // Eight frames in two halves; whenever the play position enters one half, the producer
    // writes the next four values of a count into the other. The output must count on.
    auto ring = Make(kMono16, test::Samples16({0, 1, 2, 3, 4, 5, 6, 7}));
    const uint32_t halves[] = {0, 8};
    ASSERT_TRUE(ring->SetNotificationPositions(halves));
    int16_t next = 8;
    auto refill = [&](size_t offset) {
        for (size_t i = 0; i < 4; ++i, ++next) {
            ring->Samples()[offset + 2 * i] = static_cast<uint8_t>(next);
            ring->Samples()[offset + 2 * i + 1] = 0;
        }
    };
    ring->Play(true);
    std::vector<int16_t> heard, expected;
    for (int16_t value = 0; value < 32; ++value) expected.push_back(value);
    while (heard.size() < expected.size()) {
        for (int16_t sample : RunLeft(2)) heard.push_back(sample);
        uint32_t bits = ring->Notifier().Take();
        if (bits & 0b10) refill(0);  // the second half plays: the first is free
        if (bits & 0b01) refill(8);
    }
    EXPECT_EQ(heard, expected);
}

TEST_F(MixerTest, WaiterWakesWhenTheMixerCrossesAPosition) {
    auto buffer = Make(kMono16, std::vector<uint8_t>(16));
    const uint32_t positions[] = {8};
    ASSERT_TRUE(buffer->SetNotificationPositions(positions));
    buffer->Play(true);
    uint32_t woken = 0;
    std::thread producer([&] { woken = buffer->Notifier().Wait(); });
    // Mixed through the output, as the engine's update does.
    output_.Start(mixer_);
    output_.EndFrame();
    producer.join();
    EXPECT_EQ(woken, 1u);
}

}  // namespace
}  // namespace kovra
