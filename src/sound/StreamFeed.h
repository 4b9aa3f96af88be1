#pragma once
// What a music stream writes into each half of its two-second ring buffer: the decoded track
// from where it stands, wrapping to the loop start as often as a half needs when looping, and
// silence after the end when not (or wherever the decoder falls short). It also tells which
// sample frame of the track the listener hears, from the play cursor and the track positions
// at which the two halves were last filled.

#include <array>
#include <atomic>
#include <cstdint>

#include "sound/CWaveDecode.h"

namespace kovra {

class StreamFeed {
public:
    /// `decoder` is open; the feed reads its format and size and seeks it.
    explicit StreamFeed(CWaveDecode& decoder);

    /// Plays from frame `start` (negative counts as 0); when looping, the track goes back to
    /// `loopStart` at its end (a loop start at or past the end loops from 0). A start past the
    /// end begins at the loop start when looping, and gives false (nothing plays) otherwise.
    bool Start(int64_t start, bool looping, int64_t loopStart);
    /// Writes the next `bytes` of the track into `half` (0 or 1, remembered for
    /// CurrentFrame).
    void Fill(int half, uint8_t* destination, uint32_t bytes);
    /// The non-looping track has run out: the rest is silence.
    bool Ended() const { return ended_.load(); }

    /// The frame heard with the play cursor `cursor` bytes into a buffer of two halves of
    /// `halfBytes`: past the end, the frame within the loop, or the total without one.
    int64_t CurrentFrame(uint32_t cursor, uint32_t halfBytes) const;

    uint32_t BlockAlign() const { return blockAlign_; }
    uint32_t DataSize() const { return dataSize_; }

private:
    /// Decodes `bytes` into `destination`; silence where the decoder falls short.
    void DecodeInto(uint8_t* destination, uint32_t bytes);
    bool Seek(uint32_t offset);

    CWaveDecode& decoder_;
    uint32_t blockAlign_;
    uint32_t dataSize_;  // whole frames
    uint32_t position_ = 0;  // output bytes consumed
    bool looping_ = false;
    uint32_t loopStart_ = 0;  // bytes
    std::atomic<bool> ended_{false};
    // The track position each half was last filled from; −1 before its first fill. Read by
    // the main thread while the refill thread writes them.
    std::array<std::atomic<int64_t>, 2> halfStart_{};
};

}  // namespace kovra
