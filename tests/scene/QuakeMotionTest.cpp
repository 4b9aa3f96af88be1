#include "scene/QuakeMotion.h"

#include <gtest/gtest.h>

#include <vector>

namespace kovra {
namespace {

std::vector<ShakeOffset> Frames(QuakeMotion& quake, int32_t amplitude, int count) {
    platform::Random random;
    std::vector<ShakeOffset> offsets;
    for (int i = 0; i < count; ++i) offsets.push_back(quake.Step(amplitude, random));
    return offsets;
}

// A horizontal swing of period 10 starts from the centre, reaches the left side in half a
// period and the right a period later, easing in and out.
TEST(QuakeMotion, TheFirstSwingStartsFromTheCentre) {
    QuakeMotion quake;
    quake.Start(0x80, 10);
    auto x = Frames(quake, 256, 17);
    EXPECT_EQ(x[0], (ShakeOffset{0, 0}));
    EXPECT_EQ(x[5].x, -256);  // half a period on: the left side
    EXPECT_EQ(x[10].x, 0);    // half way back
    EXPECT_EQ(x[15].x, 256);  // a whole period after the left side: the right
    for (int i = 0; i < 5; ++i) EXPECT_GT(x[i].x, x[i + 1].x) << i;  // eased, never back
    for (int i = 5; i < 15; ++i) EXPECT_LT(x[i].x, x[i + 1].x) << i;
}

// Bits 0x40 and 0x20 trace a circle once per period, 0x20 mirrored.
TEST(QuakeMotion, CirclesComeRoundOncePerPeriod) {
    for (uint32_t flags : {0x40u, 0x20u}) {
        QuakeMotion quake;
        quake.Start(flags, 60);
        auto offsets = Frames(quake, 256, 121);
        EXPECT_EQ(offsets[0], offsets[60]) << flags;
        EXPECT_EQ(offsets[1], offsets[61]) << flags;
        EXPECT_NE(offsets[0], offsets[15]) << flags;
    }
    QuakeMotion plain, mirrored;
    plain.Start(0x40, 60);
    mirrored.Start(0x20, 60);
    auto a = Frames(plain, 256, 20), b = Frames(mirrored, 256, 20);
    for (size_t i = 0; i < a.size(); ++i) EXPECT_EQ(a[i], (ShakeOffset{-b[i].x, b[i].y})) << i;
}

TEST(QuakeMotion, NothingMovesWithoutAmplitudeAndLongPeriodsStayOnTheTables) {
    QuakeMotion quake;
    quake.Start(0x04, 20);
    for (const ShakeOffset& offset : Frames(quake, 0, 5)) EXPECT_EQ(offset, (ShakeOffset{}));
    EXPECT_EQ(quake.countdown, 0);  // and it does not count down meanwhile
    for (uint32_t flags : {0x20u, 0x40u, 0x01u, 0x00u}) {
        quake.Start(flags, 2000000000);
        for (const ShakeOffset& offset : Frames(quake, 1 << 20, 50)) {
            EXPECT_LE(offset.x < 0 ? -offset.x : offset.x, 1 << 20);
        }
    }
}

}  // namespace
}  // namespace kovra
