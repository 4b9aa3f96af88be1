// Mixing may run on the device's thread, where allocating could stall the sound: a second of
// every kind of play (each format, resampled, looping and ending, notifying) allocates nothing.

#include <gtest/gtest.h>

#include <vector>

#include "MixerSupport.h"
#include "platform/MemoryAudioOutput.h"
#include "sound/Mixer.h"
#include "support/CountingAllocator.h"

namespace kovra {
namespace {

TEST(MixerAllocation, MixingAllocatesNothing) {
    platform::MemoryAudioOutput output;
    Mixer mixer(output);
    std::vector<std::unique_ptr<SoundBuffer>> buffers;
    const WaveFormat formats[] = {test::Pcm(1, 8, 11025), test::Pcm(2, 8, 44100),
                                  test::Pcm(1, 16, 48000), test::Pcm(2, 16, 22050)};
    for (const WaveFormat& format : formats) {
        buffers.push_back(mixer.CreateBuffer(format, std::vector<uint8_t>(4000, 0x35)));
        ASSERT_NE(buffers.back(), nullptr);
        buffers.push_back(mixer.Duplicate(*buffers.back()));
    }
    const uint32_t positions[] = {0, 2000, PositionNotifier::kOnStop};
    for (size_t i = 0; i < buffers.size(); ++i) {
        ASSERT_TRUE(buffers[i]->SetNotificationPositions(positions));
        buffers[i]->SetPan(i % 2 == 0 ? -300 : 300);
        buffers[i]->Play(i % 3 != 0);
    }
    std::vector<int16_t> out(2 * 44100);

    test::allocation::count = 0;
    test::allocation::counting = true;
    mixer.Mix(out.data(), 44100);
    test::allocation::counting = false;
    EXPECT_EQ(test::allocation::count, 0);
    EXPECT_NE(buffers[0]->Notifier().Take(), 0u);
}

}  // namespace
}  // namespace kovra
