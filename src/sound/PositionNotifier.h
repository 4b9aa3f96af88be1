#pragma once
// Position notifications of a buffer that is refilled while it plays: each registered byte
// offset raises its own pending bit when the play position reaches or passes it (the offset
// playback starts at does not count), and kOnStop raises its bit when the buffer stops, by a
// call or at the end of a one-shot play. The mixing thread only sets bits and wakes the waiter;
// the producer waits on its own thread and refills there.

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <span>

namespace kovra {

class PositionNotifier {
public:
    /// The offset that stands for "the buffer stopped".
    static constexpr uint32_t kOnStop = 0xFFFFFFFF;
    static constexpr size_t kMaxPositions = 16;

    /// Replaces the offsets (position i raises bit i); false with a log line when there are too
    /// many or one lies outside `bufferBytes`. Made through SoundBuffer, which checks that the
    /// buffer is stopped.
    bool SetPositions(std::span<const uint32_t> positions, uint32_t bufferBytes);
    size_t Count() const { return count_; }

    /// The producer's side: blocks until a bit is pending, then returns the pending bits and
    /// clears them. From then until its next Wait the producer counts as busy with them.
    uint32_t Wait();
    /// A producer thread waits on this notifier from now on, or has ended.
    void ProducerStarted() { producer_.store(true); }
    void ProducerGone();
    /// Blocks until every bit raised so far has been taken and handled by the producer (an
    /// output that mixes on the caller's thread settles before each mix, so refills land in
    /// the same place on every run). Never called by a device's mixing thread.
    void WaitSettled() const;
    /// The pending bits without waiting (0 when none), cleared.
    uint32_t Take();
    /// Raises bits by hand, to wake a waiter that should look at something else (shut-down).
    void Raise(uint32_t bits);

    /// Mixing side: the play position moved `distance` bytes forward from `from`, wrapping at
    /// `bufferBytes`.
    void Advanced(uint32_t from, uint64_t distance, uint32_t bufferBytes);
    /// Mixing side: the buffer stopped.
    void Stopped();

private:
    std::array<uint32_t, kMaxPositions> positions_{};
    size_t count_ = 0;
    std::atomic<uint32_t> pending_{0};
    std::atomic<uint32_t> handling_{0};  // 1 while the producer works on bits it took
    std::atomic<bool> producer_{false};
};

}  // namespace kovra
