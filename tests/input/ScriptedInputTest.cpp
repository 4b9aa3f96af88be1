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
    auto take = [&](uint64_t frame) {
        std::vector<PlatformEvent> events;
        script.Deliver(frame, desktop, 1600, 1200, 800, 600);
        PlatformEvent event;
        while (desktop.PollEvent(event)) events.push_back(event);
        return events;
    };
    auto first = take(1);
    ASSERT_EQ(first.size(), 2u);
    EXPECT_EQ(first[0].type, Type::KeyDown);
    EXPECT_EQ(first[0].key, key::kReturn);
    EXPECT_EQ(first[1].type, Type::KeyUp);
    EXPECT_TRUE(take(2).empty());
    auto third = take(3);
    ASSERT_EQ(third.size(), 2u);
    EXPECT_EQ(third[0].x, 800);  // game pixels arrive as client pixels
    EXPECT_EQ(third[0].y, 600);
    EXPECT_EQ(third[1].x, 800);  // released where the pointer was left
    auto later = take(10);
    ASSERT_EQ(later.size(), 5u);
    EXPECT_EQ(later[1].x, -1000);
    EXPECT_EQ(later[2].button, PlatformEvent::kPadEast);
    EXPECT_EQ(later[3].wheel, -2);
    EXPECT_EQ(later[4].type, Type::Deactivated);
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
