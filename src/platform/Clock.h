#pragma once
// The millisecond clock the frame pacing runs on. Time is a 32-bit millisecond count that
// wraps around after about 49 days; users take unsigned differences, which stay correct
// across the wrap.

#include <cstdint>

namespace kovra::platform {

class IClock {
public:
    virtual ~IClock() = default;
    virtual uint32_t NowMs() = 0;
    virtual void SleepMs(uint32_t milliseconds) = 0;
};

/// Real time from the system's monotonic millisecond counter.
class SystemClock final : public IClock {
public:
    uint32_t NowMs() override;
    void SleepMs(uint32_t milliseconds) override;
};

/// Time that moves only when told to: sleeping advances it by exactly the time asked for.
/// Tests drive it by hand; `--fast` runs use it so that every run is the same.
class ManualClock final : public IClock {
public:
    explicit ManualClock(uint32_t start = 0) : now_(start) {}
    uint32_t NowMs() override { return now_; }
    void SleepMs(uint32_t milliseconds) override { now_ += milliseconds; }
    void Advance(uint32_t milliseconds) { now_ += milliseconds; }

private:
    uint32_t now_;
};

}  // namespace kovra::platform
