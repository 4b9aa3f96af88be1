/*
 * Checks how an 800 × 600 game picture is placed in a window under each scale mode, how
 * DisplayLayout maps window points to game pixels and back, and how scale-mode names round-trip
 * through parsing. ComputeDisplayRect gives the rectangle; DisplayLayout::Make also takes the
 * drawable size, so HiDPI windows whose point and pixel counts differ are covered.
 */
#include "platform/DisplayRect.h"

#include <gtest/gtest.h>

#include <climits>
#include <ostream>

namespace kovra::platform {

// Google Test finds these PrintTo overloads by argument-dependent lookup, so they sit in the
// types' own namespace, outside the anonymous one, to print rectangles and points in failure
// messages.
void PrintTo(const DisplayRect& r, std::ostream* out) {
    *out << "{" << r.left << ", " << r.top << ", " << r.width << " x " << r.height << "}";
}
void PrintTo(const DisplayPoint& p, std::ostream* out) { *out << "(" << p.x << ", " << p.y << ")"; }

namespace {

constexpr int kGameWidth = 800;
constexpr int kGameHeight = 600;

TEST(DisplayRect, PlacesTheGameInEveryMode) {
    struct Case {
        ScaleMode mode;
        int width, height;
        DisplayRect expected;
    };
    // Fit takes the smaller ratio: for 1920 × 1080 that is 1080 ÷ 600 = 1.8, giving 1440 × 1080
    // and a margin of (1920 − 1440) ÷ 2 = 240. Integer rounds the ratio down, so 1920 × 1080 keeps
    // factor 1 at (560, 240). For INT_MAX the height is 2147483647 × 600 ÷ 800 = 1610612735 and
    // the top (2147483647 − 1610612735) ÷ 2 = 268435456.
    const Case cases[] = {
        {ScaleMode::Fit, 800, 600, {0, 0, 800, 600}},
        {ScaleMode::Fit, 1024, 768, {0, 0, 1024, 768}},     // same aspect, filled exactly
        {ScaleMode::Fit, 1920, 1080, {240, 0, 1440, 1080}},  // bars left and right
        {ScaleMode::Fit, 1000, 1000, {0, 125, 1000, 750}},  // bars above and below
        {ScaleMode::Fit, 803, 601, {1, 0, 801, 601}},       // 801.33 wide, odd margin to the right
        {ScaleMode::Fit, 500, 500, {0, 62, 500, 375}},      // smaller than the game
        {ScaleMode::Fit, 1, 1, {}},                         // not a single row fits
        {ScaleMode::Integer, 1600, 1200, {0, 0, 1600, 1200}},
        {ScaleMode::Integer, 1920, 1080, {560, 240, 800, 600}},
        {ScaleMode::Integer, 2560, 1440, {480, 120, 1600, 1200}},
        {ScaleMode::Integer, 1603, 1203, {1, 1, 1600, 1200}},
        {ScaleMode::Integer, 640, 480, {0, 0, 640, 480}},   // below 1: fit
        {ScaleMode::Integer, 799, 1000, {0, 200, 799, 599}},
        {ScaleMode::Stretch, 1920, 1080, {0, 0, 1920, 1080}},
        {ScaleMode::Stretch, 10, 1000, {0, 0, 10, 1000}},
        // Minimised or half-made windows.
        {ScaleMode::Fit, 0, 0, {}},
        {ScaleMode::Integer, 0, 0, {}},
        {ScaleMode::Stretch, 0, 0, {}},
        {ScaleMode::Fit, 0, 600, {}},
        {ScaleMode::Stretch, -5, 600, {}},
        // Products of the largest sides still fit in 64 bits.
        {ScaleMode::Fit, INT_MAX, INT_MAX, {0, 268435456, INT_MAX, 1610612735}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ComputeDisplayRect(c.mode, kGameWidth, kGameHeight, c.width, c.height),
                  c.expected)
            << ScaleModeName(c.mode) << " " << c.width << "x" << c.height;
    }
    // A game with no width yields the empty rectangle even in a window of full size.
    EXPECT_EQ(ComputeDisplayRect(ScaleMode::Fit, 0, 600, 800, 600), DisplayRect{});
}

TEST(DisplayRect, PointerLandsOnThePixelShownUnderIt) {
    struct Case {
        const char* what;
        DisplayLayout layout;
        DisplayPoint window, game;
    };
    // Here each game pixel covers 1.8 window points from x 240, so window x 0 gives (0 − 240) ÷
    // 1.8 = −133.3, expected as −134: points in the bars round down to negative game coordinates
    // rather than toward zero.
    const auto fitWide = DisplayLayout::Make(ScaleMode::Fit, 800, 600, 1920, 1080, 1920, 1080);
    // 960 × 600 points at 2 pixels per point: the picture is 1600 × 1200 pixels from x 160.
    const auto hiDpi = DisplayLayout::Make(ScaleMode::Fit, 800, 600, 960, 600, 1920, 1200);
    // Half the game's size, so each window point covers two game pixels and point 399 lands on
    // pixel 798.
    const auto small = DisplayLayout::Make(ScaleMode::Fit, 800, 600, 400, 300, 400, 300);
    const Case cases[] = {
        {"first pixel", fitWide, {240, 0}, {0, 0}},
        {"left bar", fitWide, {239, 0}, {-1, 0}},
        {"far left bar", fitWide, {0, 500}, {-134, 277}},
        {"last pixel", fitWide, {1679, 1079}, {799, 599}},
        {"right bar", fitWide, {1680, 1079}, {800, 599}},
        {"outside the window", fitWide, {-10, 2000}, {-139, 1111}},
        {"hidpi first pixel", hiDpi, {80, 0}, {0, 0}},
        {"hidpi bar", hiDpi, {79, 0}, {-1, 0}},
        {"hidpi middle", hiDpi, {480, 300}, {400, 300}},
        {"hidpi last pixel", hiDpi, {879, 599}, {799, 599}},
        {"hidpi right bar", hiDpi, {880, 599}, {800, 599}},
        {"shrunk", small, {399, 299}, {798, 598}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.layout.WindowToGame(c.window), c.game) << c.what;
    }
    // With no picture, any window point maps to (−1, −1), off the game, and any game pixel to the
    // window origin.
    const auto minimised = DisplayLayout::Make(ScaleMode::Fit, 800, 600, 0, 0, 0, 0);
    EXPECT_EQ(minimised.WindowToGame({5, 5}), (DisplayPoint{-1, -1}));
    EXPECT_EQ(minimised.GameToWindow({5, 5}), (DisplayPoint{0, 0}));
}

// Scripted input is written in game pixels: each pixel must come back where it started
// whenever the game has at least a point per pixel, and stay on the picture otherwise.
TEST(DisplayRect, GamePixelsGoToPointsThatMapBack) {
    struct Case {
        ScaleMode mode;
        int windowWidth, windowHeight, drawableWidth, drawableHeight;
        bool exact;
    };
    const Case cases[] = {
        {ScaleMode::Fit, 800, 600, 800, 600, true},
        {ScaleMode::Fit, 1024, 768, 1024, 768, true},  // 1.28 pixels per game pixel
        {ScaleMode::Fit, 1920, 1080, 1920, 1080, true},
        {ScaleMode::Integer, 1920, 1080, 1920, 1080, true},
        {ScaleMode::Stretch, 1000, 1000, 1000, 1000, true},
        {ScaleMode::Fit, 960, 600, 1920, 1200, true},  // HiDPI
        {ScaleMode::Fit, 400, 300, 400, 300, false},
        {ScaleMode::Fit, 400, 300, 800, 600, false},  // HiDPI, game size in pixels only
        {ScaleMode::Fit, 333, 250, 333, 250, false},
    };
    for (const Case& c : cases) {
        const auto layout = DisplayLayout::Make(c.mode, 800, 600, c.windowWidth, c.windowHeight,
                                                c.drawableWidth, c.drawableHeight);
        for (int x = 0; x < 800; ++x) {
            // Walking the diagonal tries every x and 600 distinct y values in a single loop.
            const int y = x * 3 / 4;
            const DisplayPoint back = layout.WindowToGame(layout.GameToWindow({x, y}));
            // Exact cases give each game pixel at least one window point; in the others several
            // pixels share a point, so only landing on the picture is required.
            if (c.exact) {
                ASSERT_EQ(back, (DisplayPoint{x, y})) << c.windowWidth << "x" << c.windowHeight;
            } else {
                ASSERT_TRUE(back.x >= 0 && back.x < 800 && back.y >= 0 && back.y < 600)
                    << c.windowWidth << "x" << c.windowHeight << " pixel " << x;
            }
        }
    }
    const auto fitWide = DisplayLayout::Make(ScaleMode::Fit, 800, 600, 1920, 1080, 1920, 1080);
    EXPECT_EQ(fitWide.GameToWindow({0, 0}), (DisplayPoint{240, 0}));
    // Pixels just outside the game map into the margins: −1 goes one point left of 240, and row
    // 600 to the window's bottom edge.
    EXPECT_EQ(fitWide.GameToWindow({-1, 600}), (DisplayPoint{239, 1080}));  // in the margins
}

TEST(DisplayRect, ScaleOptionValues) {
    for (ScaleMode mode : {ScaleMode::Fit, ScaleMode::Integer, ScaleMode::Stretch}) {
        // Starting from a different mode makes the check fail if ParseScaleMode returns true
        // without writing its result.
        ScaleMode parsed = mode == ScaleMode::Fit ? ScaleMode::Stretch : ScaleMode::Fit;
        ASSERT_TRUE(ParseScaleMode(ScaleModeName(mode), parsed));
        EXPECT_EQ(parsed, mode);
    }
    ScaleMode untouched = ScaleMode::Integer;
    // Names are matched exactly, with no case folding or trimming, and a failed parse leaves its
    // output unchanged.
    for (const char* bad : {"", "Fit", "fit ", "stretched", "2"}) {
        EXPECT_FALSE(ParseScaleMode(bad, untouched)) << bad;
    }
    EXPECT_EQ(untouched, ScaleMode::Integer);
    EXPECT_STREQ(ScaleModeName(ScaleMode::Integer), "integer");
}

}  // namespace
}  // namespace kovra::platform
