#include "scene/QuakeMotion.h"

#include <cstddef>

#include "gfx/AngleTables.h"

namespace kovra {

namespace {

// The unit vector of an angle, in 1/256; angles wrap at one turn.
ShakeOffset Unit(int64_t angle) {
    std::size_t index = static_cast<std::size_t>(angle & 0xFFFF);
    return {static_cast<int32_t>(int64_t{CosineTable()[index]} * 256 / 65536),
            static_cast<int32_t>(int64_t{SineTable()[index]} * 256 / 65536)};
}

}  // namespace

void QuakeMotion::Start(uint32_t flags, int32_t period) {
    flags_ = flags;
    period_ = period < 1 ? 1 : period;
    countdown = 0;
    side = 0;
    from = {};
    to = {};
}

int32_t QuakeMotion::SwingAngle(int32_t amplitude, platform::Random& random) const {
    uint32_t f = flags_;
    if ((f & 0x14) == 0x14) return 0x2000;
    if ((f & 0x12) == 0x12) return 0x6000;
    if ((f & 0x0A) == 0x0A) return 0xA000;
    if ((f & 0x0C) == 0x0C) return 0xE000;
    if (f & 0x04) return 0;
    if (f & 0x10) return 0x4000;
    if (f & 0x02) return 0x8000;
    if (f & 0x08) return 0xC000;
    if (f & 0x80) return 0;
    if (f & 0x01) return random.Next();
    return amplitude;
}

// Where the shake stands for the countdown, in 1/256 of the amplitude. Products are formed in
// 64 bits and table indices wrap, so long periods stay on the tables.
ShakeOffset QuakeMotion::Path() const {
    const int64_t c = countdown, p = period_;
    if (flags_ & 0x60) {
        std::size_t k = static_cast<std::size_t>((c * 65535 / p) & 0xFFFF);
        int64_t x = int64_t{CosineTable()[k]} * 256 / 65536;
        int64_t y = int64_t{SineTable()[k]} * 256 / 65536;
        return {static_cast<int32_t>(flags_ & 0x20 ? -x : x), static_cast<int32_t>(y)};
    }
    // 0 when the countdown is the whole period, 256 when it has run out.
    int64_t w = int64_t{CosineTable()[static_cast<std::size_t>((c * 32768 / p) & 0xFFFF)]} * 128 / 65536 + 128;
    return {static_cast<int32_t>(from.x + (int64_t{to.x} - from.x) * w / 256),
            static_cast<int32_t>(from.y + (int64_t{to.y} - from.y) * w / 256)};
}

ShakeOffset QuakeMotion::Step(int32_t amplitude, platform::Random& random) {
    if (amplitude == 0 || period_ == 0) return {};
    if (--countdown < 1) {
        if (flags_ & 0x60) {
            countdown = period_;
        } else {
            int64_t d = SwingAngle(amplitude, random);
            if (to == ShakeOffset{}) {
                // The first swing starts from the centre: half a period to the first side.
                from = Unit(d);
                to = Unit(d + 0x8000);
                countdown = period_ / 2;
                side = 0;
            } else {
                from = to;
                to = Unit(side == 0 ? d : d + 0x8000);
                side = side == 0 ? 1 : 0;
                countdown = period_;
            }
        }
    }
    ShakeOffset at = Path();
    return {static_cast<int32_t>(int64_t{at.x} * amplitude / 256), static_cast<int32_t>(int64_t{at.y} * amplitude / 256)};
}

}  // namespace kovra
