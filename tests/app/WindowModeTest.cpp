#include "app/WindowMode.h"

#include <gtest/gtest.h>

namespace kovra {
namespace {

TEST(WindowMode, ClientSizeForEachSettingAndDesktop) {
    const ClientSize game{800, 600}, border{2, 31};
    struct Case {
        int32_t setting;
        ClientSize room;
        ClientSize expected;
    } cases[] = {
        {0, {1920, 1040}, {800, 600}},
        {1, {1920, 1040}, {320, 240}},
        {4, {1920, 1040}, {1024, 768}},
        {6, {1920, 1040}, {1280, 960}},    // 1200 rows and a title bar do not fit: the largest that does
        {6, {2560, 1400}, {1600, 1200}},
        {5, {1366, 728}, {800, 600}},      // the game's own size is the largest below 1280 × 960 that fits
        {7, {1920, 1040}, {800, 600}},     // damaged settings read as the game's size
        {-1, {1920, 1040}, {800, 600}},
        {3, {300, 200}, {320, 240}},       // nothing fits: the smallest
    };
    for (const Case& c : cases) {
        EXPECT_EQ(WindowMode::ClientSizeFor(c.setting, game, c.room, border), c.expected)
            << c.setting << " in " << c.room.width << " x " << c.room.height;
    }
}

}  // namespace
}  // namespace kovra
