#include "sound/PositionNotifier.h"

#include <thread>

#include "platform/Log.h"

namespace kovra {

bool PositionNotifier::SetPositions(std::span<const uint32_t> positions, uint32_t bufferBytes) {
    if (positions.size() > kMaxPositions) {
        log::Error("%zu position notifications asked for; a buffer takes at most %zu",
                   positions.size(), kMaxPositions);
        return false;
    }
    for (uint32_t position : positions) {
        if (position != kOnStop && position >= bufferBytes) {
            log::Error("position notification at byte %u lies outside a buffer of %u bytes",
                       position, bufferBytes);
            return false;
        }
    }
    count_ = positions.size();
    for (size_t i = 0; i < count_; ++i) positions_[i] = positions[i];
    pending_.store(0);
    return true;
}

// Busy is set before the bits are taken, so a settling thread never sees both clear while the
// producer holds bits it has not handled.
uint32_t PositionNotifier::Wait() {
    for (;;) {
        handling_.store(1);
        if (const uint32_t bits = pending_.exchange(0); bits != 0) return bits;
        handling_.store(0);
        handling_.notify_all();
        pending_.wait(0);
    }
}

void PositionNotifier::ProducerGone() {
    producer_.store(false);
    handling_.store(0);
    handling_.notify_all();
}

void PositionNotifier::WaitSettled() const {
    while (producer_.load()) {
        if (handling_.load() != 0) {
            handling_.wait(1);
        } else if (pending_.load() != 0) {
            std::this_thread::yield();  // the producer is about to take them
        } else {
            return;
        }
    }
}


uint32_t PositionNotifier::Take() {
    return pending_.exchange(0);
}

void PositionNotifier::Raise(uint32_t bits) {
    if (bits == 0) return;
    pending_.fetch_or(bits);
    // A futex wake: it neither allocates nor waits, so the mixing thread may call it.
    pending_.notify_all();
}

void PositionNotifier::Advanced(uint32_t from, uint64_t distance, uint32_t bufferBytes) {
    if (distance == 0 || bufferBytes == 0) return;
    uint32_t bits = 0;
    for (size_t i = 0; i < count_; ++i) {
        uint32_t position = positions_[i];
        if (position == kOnStop) continue;
        // Bytes from the one after `from` up to and including `position`, around the ring.
        uint64_t ahead = (uint64_t{position} + bufferBytes - from - 1) % bufferBytes + 1;
        if (ahead <= distance) bits |= 1u << i;
    }
    Raise(bits);
}

void PositionNotifier::Stopped() {
    uint32_t bits = 0;
    for (size_t i = 0; i < count_; ++i) {
        if (positions_[i] == kOnStop) bits |= 1u << i;
    }
    Raise(bits);
}

}  // namespace kovra
