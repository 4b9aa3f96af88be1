// What a music stream writes into its halves and which frame it reports, on a track whose
// 16-bit mono samples are their own frame numbers.

#include "sound/StreamFeed.h"

#include <gtest/gtest.h>

#include <vector>

namespace kovra {
namespace {

// A track of `frames` frames whose sample n is n; it may deliver fewer than it declares.
class CountingDecoder final : public CWaveDecode {
public:
    CountingDecoder(uint32_t frames, uint32_t delivered) : delivered_(delivered) {
        format_ = WaveFormat::Pcm16(1, 8000);
        outputSize_ = frames * 2;
    }
    bool Open(CFile&) override { return true; }
    uint32_t Decode(uint8_t* destination, uint32_t count) override {
        uint32_t written = 0;
        for (; written + 2 <= count && next_ < delivered_ && next_ * 2 < outputSize_; written += 2, ++next_) {
            destination[written] = static_cast<uint8_t>(next_);
            destination[written + 1] = static_cast<uint8_t>(next_ >> 8);
        }
        return written;
    }
    bool SeekOutput(uint32_t offset) override {
        next_ = offset / 2;
        return true;
    }

private:
    uint32_t delivered_;
    uint32_t next_ = 0;
};

std::vector<int> Half(StreamFeed& feed, int half, uint32_t frames) {
    std::vector<uint8_t> bytes(frames * 2, 0xEE);
    feed.Fill(half, bytes.data(), static_cast<uint32_t>(bytes.size()));
    std::vector<int> samples;
    for (uint32_t i = 0; i < frames; ++i) samples.push_back(bytes[2 * i] | bytes[2 * i + 1] << 8);
    return samples;
}

std::vector<int> Frames(int from, int to) {
    std::vector<int> out;
    for (int v = from; v < to; ++v) out.push_back(v);
    return out;
}

std::vector<int> Join(std::initializer_list<std::vector<int>> parts) {
    std::vector<int> out;
    for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

TEST(StreamFeed, HalvesHoldTheTrackItsLoopsAndSilence) {
    struct Case {
        const char* name;
        uint32_t frames, delivered;
        int64_t start;
        bool looping;
        int64_t loopStart;
        std::vector<int> half;  // the first half of 250 frames
        bool ended;
    };
    const std::vector<int> silence(150, 0);
    const Case cases[] = {
        {"once, shorter than a half", 100, 100, 0, false, -1, Join({Frames(0, 100), silence}), true},
        {"looping from 0, wrapping twice", 100, 100, 0, true, 0, Join({Frames(0, 100), Frames(0, 100), Frames(0, 50)}), false},
        {"looping from 60", 100, 100, 30, true, 60,
         Join({Frames(30, 100), Frames(60, 100), Frames(60, 100), Frames(60, 100), Frames(60, 100), Frames(60, 80)}),
         false},
        {"a start past the end begins at the loop start", 100, 100, 500, true, 50,
         Join({Frames(50, 100), Frames(50, 100), Frames(50, 100), Frames(50, 100), Frames(50, 100)}), false},
        {"a negative start is 0", 300, 300, -7, false, -1, Frames(0, 250), false},
        {"a loop start past the end loops from 0", 100, 100, 0, true, 100, Join({Frames(0, 100), Frames(0, 100), Frames(0, 50)}), false},
        {"a decoder falling short leaves silence", 300, 120, 0, false, -1, Join({Frames(0, 120), std::vector<int>(130, 0)}), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CountingDecoder decoder(c.frames, c.delivered);
        StreamFeed feed(decoder);
        ASSERT_TRUE(feed.Start(c.start, c.looping, c.loopStart));
        EXPECT_EQ(Half(feed, 0, 250), c.half);
        EXPECT_EQ(feed.Ended(), c.ended);
    }
    // Not looping, a start past the end plays nothing.
    CountingDecoder decoder(100, 100);
    StreamFeed feed(decoder);
    EXPECT_FALSE(feed.Start(100, false, -1));
}

// The heard frame: the cursor's frame within its half plus where that half was filled from;
// past the end, the frame within the loop, or the total without a loop.
TEST(StreamFeed, TheHeardFrameFollowsTheHalvesAndTheLoop) {
    CountingDecoder decoder(1000, 1000);
    StreamFeed feed(decoder);
    ASSERT_TRUE(feed.Start(0, true, 400));
    const uint32_t half = 300 * 2;
    Half(feed, 0, 300);  // 0..299
    Half(feed, 1, 300);  // 300..599
    EXPECT_EQ(feed.CurrentFrame(10 * 2, half), 10);
    EXPECT_EQ(feed.CurrentFrame(310 * 2, half), 310);
    Half(feed, 0, 300);  // 600..899
    Half(feed, 1, 300);  // 900..999, then 400..599
    EXPECT_EQ(feed.CurrentFrame(50 * 2, half), 650);
    EXPECT_EQ(feed.CurrentFrame(450 * 2, half), 400 + (1050 - 1000));

    CountingDecoder once(100, 100);
    StreamFeed ending(once);
    ASSERT_TRUE(ending.Start(0, false, -1));
    Half(ending, 0, 250);
    EXPECT_EQ(ending.CurrentFrame(150 * 2, 250 * 2), 100) << "past the end of a track that does not loop";
}

}  // namespace
}  // namespace kovra
