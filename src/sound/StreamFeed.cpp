/*
 * Feeds a two-half ring buffer from a wave decoder. It tracks the output byte position so that
 * Fill can wrap to the loop start or pad with silence. It also records where each half began, so
 * CurrentFrame can map the play cursor back to a track frame. Start must run before Fill: it sets
 * looping and the loop start, clears the ended flag and the half starts, and seeks the decoder.
 * The refill thread writes halfStart_ in Fill and the main thread reads it in CurrentFrame, so it
 * is atomic.
 */
#include "sound/StreamFeed.h"

#include <algorithm>
#include <cstring>

namespace kovra {

StreamFeed::StreamFeed(CWaveDecode& decoder)
    : decoder_(decoder),
      blockAlign_(std::max<uint32_t>(decoder.Format().blockAlign, 1)),
      dataSize_(decoder.OutputSize() / blockAlign_ * blockAlign_) {
    for (auto& start : halfStart_) start = -1;
}

bool StreamFeed::Seek(uint32_t offset) {
    position_ = offset;
    return decoder_.SeekOutput(offset);
}

bool StreamFeed::Start(int64_t start, bool looping, int64_t loopStart) {
    looping_ = looping;
    const uint64_t total = dataSize_ / blockAlign_;
    // A loop start outside 0..total−1 frames falls back to 0, and the frame is turned into bytes
    // here.
    loopStart_ = loopStart >= 0 && static_cast<uint64_t>(loopStart) < total ? static_cast<uint32_t>(loopStart) * blockAlign_ : 0;
    uint64_t from = static_cast<uint64_t>(std::max<int64_t>(start, 0)) * blockAlign_;
    if (from >= dataSize_) {
        if (!looping) return false;
        from = loopStart_;
    }
    ended_ = false;
    // Clearing the half starts keeps CurrentFrame from reporting positions left over from the
    // previous play.
    for (auto& half : halfStart_) half = -1;
    return Seek(static_cast<uint32_t>(from));
}

void StreamFeed::DecodeInto(uint8_t* destination, uint32_t bytes) {
    const uint32_t got = decoder_.Decode(destination, bytes);
    if (got < bytes) std::memset(destination + got, 0, bytes - got);
}

void StreamFeed::Fill(int half, uint8_t* destination, uint32_t bytes) {
    halfStart_[static_cast<size_t>(half & 1)] = position_;
    uint32_t written = 0;
    while (written < bytes && !ended_) {
        // The part never crosses the end of the data, so position_ lands exactly on dataSize_ at
        // the end; with dataSize_ 0 the part is 0 and the check below ends the loop instead of
        // spinning.
        const uint32_t part = std::min(bytes - written, dataSize_ - position_);
        DecodeInto(destination + written, part);
        written += part;
        position_ += part;
        if (position_ < dataSize_) continue;
        // At the end: back to the loop start as often as the half needs, or silence.
        if (!looping_ || dataSize_ == 0 || !Seek(loopStart_)) ended_ = true;
    }
    // The buffer is only short here when ended_ stopped the loop.
    if (written < bytes) std::memset(destination + written, 0, bytes - written);
}

int64_t StreamFeed::CurrentFrame(uint32_t cursor, uint32_t halfBytes) const {
    const int64_t frame = int64_t{cursor} / blockAlign_;
    const int64_t half = int64_t{halfBytes} / blockAlign_;
    // In the first half the cursor counts from halfStart_[0], in the second from halfStart_[1]
    // minus one half: with halves of 100 frames, halfStart_[1] at frame 500 and the cursor at
    // frame 130, the heard frame is 130 + 400 = 530.
    const int64_t start = frame < half ? halfStart_[0].load() / blockAlign_ : halfStart_[1].load() / blockAlign_ - half;
    // Clamped at 0, which covers a half not yet filled (start −1).
    const int64_t heard = std::max<int64_t>(frame + start, 0);
    const int64_t total = dataSize_ / blockAlign_;
    if (heard < total) return heard;
    const int64_t loop = loopStart_ / blockAlign_;
    if (!looping_ || total <= loop) return total;
    // Past the end the frame folds back into the loop: with total 1,000, loop 200 and heard 1,050,
    // the result is 200 + 50 % 800 = 250.
    return loop + (heard - total) % (total - loop);
}

}  // namespace kovra
