/*
 * Checks ScriptedInput, which parses lines of "frame event arguments", allowing # comments and
 * lines in any order. Deliver posts every event due by the given frame to a HeadlessDesktop's
 * queue, mapping game positions to window pixels through a DisplayLayout. TakeScreenshot yields
 * the names due by a frame, and Finished reports when nothing is left. Parse errors name the line
 * number.
 */
#include "input/ScriptedInput.h"

#include <gtest/gtest.h>

#include "platform/HeadlessDesktop.h"

namespace kovra {
namespace {

using platform::PlatformEvent;
using Type = PlatformEvent::Type;

TEST(ScriptedInput, DeliversEventsAtTheirFrames) {
    ScriptedInput script;
    std::string error;
    ASSERT_TRUE(script.Parse("# a comment\n"
                             "3 mouse down left 400 300\n"
                             "1 key down Return   # Enter\n"
                             "1 key up 0x1C\n"
                             "3 mouse up left\n"
                             "5 pad connect\n"
                             "5 pad axis -1000 0\n"
                             "5 pad down east\n"
                             "6 wheel -2\n"
                             "7 window deactivate\n",
                             error))
        << error;
    platform::HeadlessDesktop desktop;
    // Delivers what is due by the given frame, then drains the desktop's queue.
    auto take = [&](uint64_t frame) {
        std::vector<PlatformEvent> events;
        script.Deliver(frame, desktop, platform::DisplayLayout::Make(platform::ScaleMode::Fit, 800, 600, 1600, 1200, 1600, 1200));
        PlatformEvent event;
        while (desktop.PollEvent(event)) events.push_back(event);
        return events;
    };
    // Frame 1 delivers both key events in file order. Later calls do not deliver them again, so
    // take(2) is empty.
    auto first = take(1);
    ASSERT_EQ(first.size(), 2u);
    EXPECT_EQ(first[0].type, Type::KeyDown);
    EXPECT_EQ(first[0].key, key::kReturn);
    EXPECT_EQ(first[1].type, Type::KeyUp);
    EXPECT_TRUE(take(2).empty());
    auto third = take(3);
    ASSERT_EQ(third.size(), 2u);
    // In a 1600 × 1200 window the scale is 2, so game (400, 300) arrives as (800, 600). The
    // release line has no position and reuses the last one.
    EXPECT_EQ(third[0].x, 800);  // game pixels arrive as client pixels
    EXPECT_EQ(third[0].y, 600);
    EXPECT_EQ(third[1].x, 800);  // released where the pointer was left
    // take(10) delivers the lines for frames 5, 6 and 7, in file order within each frame.
    auto later = take(10);
    ASSERT_EQ(later.size(), 5u);
    EXPECT_EQ(later[1].x, -1000);
    EXPECT_EQ(later[2].button, PlatformEvent::kPadEast);
    EXPECT_EQ(later[3].wheel, -2);
    EXPECT_EQ(later[4].type, Type::Deactivated);
    EXPECT_TRUE(script.Finished());
}

// A window twice the game's width but not its height shows the game in a band with margins
// left and right; game positions land on the picture, not the margins.
TEST(ScriptedInput, PositionsGoThroughThePictureInTheWindowAndScreenshotsKeepTheirFrames) {
    ScriptedInput script;
    std::string error;
    ASSERT_TRUE(script.Parse("2 screenshot after-two\n1 mouse move 0 0\n2 screenshot second\n1 screenshot one\n", error))
        << error;
    platform::HeadlessDesktop desktop;
    // An 800 × 600 game in a 1600 × 600 window stays at scale 1 with a 400-pixel left margin, so
    // game (0, 0) arrives as (400, 0).
    script.Deliver(1, desktop, platform::DisplayLayout::Make(platform::ScaleMode::Fit, 800, 600, 1600, 600, 1600, 600));
    PlatformEvent event;
    ASSERT_TRUE(desktop.PollEvent(event));
    EXPECT_EQ(event.x, 400);
    EXPECT_EQ(event.y, 0);
    std::vector<std::string> names;
    // Screenshot names come out grouped by frame, and file order is kept within a frame, so
    // "after-two" comes before "second".
    for (uint64_t frame = 1; frame <= 3; ++frame) {
        for (std::string name; script.TakeScreenshot(frame, name);) names.push_back(std::to_string(frame) + name);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"1one", "2after-two", "2second"}));
    EXPECT_TRUE(script.Finished());
}

TEST(ScriptedInput, NamesTheLineOfAMistake) {
    struct Case {
        const char* text;
        const char* error;
    } cases[] = {
        {"x key down Return", "1: a line starts with its frame number"},
        {"\n4", "2: an event follows the frame number"},
        {"1 key down Nothing", "1: unknown key 'Nothing'"},
        {"1 key press A", "1: expected down or up"},
        {"1 mouse move 10", "1: expected 'mouse move X Y'"},
        {"1 pad axis 0 1001", "1: pad axes range from -1000 to 1000"},
        {"1 joystick", "1: unknown event 'joystick'"},
        {"1 screenshot", "1: expected: screenshot NAME"},
    };
    for (const Case& c : cases) {
        ScriptedInput script;
        std::string error;
        EXPECT_FALSE(script.Parse(c.text, error)) << c.text;
        EXPECT_EQ(error, c.error);
    }
}

}  // namespace
}  // namespace kovra
