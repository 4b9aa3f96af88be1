#pragma once
// Total play time, kept with the user settings so that it adds up over every run.

#include <cstdint>

namespace kovra {

struct PlayClock {
    uint32_t frames = 0;   // 0..59
    uint32_t seconds = 0;  // 0..59
    uint32_t minutes = 0;  // 0..59
    uint32_t hours = 0;

    /// One game frame passed.
    void Advance() {
        if (++frames < 60) return;
        frames = 0;
        if (++seconds < 60) return;
        seconds = 0;
        if (++minutes < 60) return;
        minutes = 0;
        ++hours;
    }
};

}  // namespace kovra
