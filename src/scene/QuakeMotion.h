#pragma once
// The shaking of the screen and of single objects: a swing from one side to the other every
// period along a raised-cosine path, or a circle traced once per period. The direction bits
// pick the line of the swing: 0x02 left, 0x04 right, 0x08 up, 0x10 down (two of them a
// diagonal), 0x80 horizontal, 0x01 a new random line every swing, 0x20 and 0x40 a circle
// (0x20 mirrored left-right); without any, the amplitude itself is the angle. Bits above 0xFF
// are the caller's (what shakes) and do not change the motion.

#include <cstdint>

#include "platform/Random.h"

namespace kovra {

struct ShakeOffset {
    int32_t x = 0;
    int32_t y = 0;
    bool operator==(const ShakeOffset&) const = default;
};

class QuakeMotion {
public:
    /// A new quake: the first swing starts from the centre. A period below 1 counts as 1.
    void Start(uint32_t flags, int32_t period);
    /// One frame on: the offset, in pixels, at `amplitude`. Nothing moves, and (0, 0) comes
    /// back, while the amplitude or the period is 0.
    ShakeOffset Step(int32_t amplitude, platform::Random& random);

    uint32_t Flags() const { return flags_; }
    int32_t Period() const { return period_; }

    // The whole state, for saves.
    int32_t countdown = 0;
    int32_t side = 0;
    ShakeOffset from;  // in 1/256 of the amplitude
    ShakeOffset to;

private:
    int32_t SwingAngle(int32_t amplitude, platform::Random& random) const;
    ShakeOffset Path() const;

    uint32_t flags_ = 0;
    int32_t period_ = 0;
};

}  // namespace kovra
