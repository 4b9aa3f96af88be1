#include "sound/WaveVolume.h"

#include <gtest/gtest.h>

namespace kovra {
namespace {

TEST(WaveVolume, TheScaleInHundredthsOfADecibel) {
    struct Case {
        int32_t volume, millibels;
    };
    // Above 256 is taken as 256: a positive value would be a gain the mixer refuses.
    for (const Case c : {Case{256, 0}, Case{128, -602}, Case{64, -1204}, Case{16, -2408}, Case{1, -4816},
                         Case{0, -10000}, Case{-5, -10000}, Case{300, 0}}) {
        EXPECT_EQ(VolumeToMillibels(c.volume), c.millibels) << c.volume;
    }
}

}  // namespace
}  // namespace kovra
