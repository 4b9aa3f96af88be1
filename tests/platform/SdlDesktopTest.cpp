/*
 * Checks the pad axis scale and, with SDL's dummy video driver and a virtual game controller, that
 * SdlDesktop reports attaching, buttons, axes and detaching as its own pad events.
 */
#include "platform/SdlDesktop.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

#include "platform/PadAxis.h"

namespace kovra::platform {
namespace {

using Type = PlatformEvent::Type;

TEST(PadAxis, ScalesWithADeadZone) {
    struct Case {
        int16_t raw;
        int scaled;
    } cases[] = {
        {0, 0}, {8000, 0}, {-8000, 0},        // inside the quarter dead zone
        {8192, 0}, {9000, 32}, {32767, 1000}, {-32768, -1000}, {16384, 333},
    };
    // Within 8192 either way gives 0. Past it, 8192 to 32767 maps onto 0 to 1000 with the fraction
    // dropped: 16384 is 8192 ÷ 24575 of the way, so 333, and 9000 gives 32.
    for (const Case& c : cases) EXPECT_EQ(ScalePadAxis(c.raw), c.scaled) << c.raw;
}

// The real desktop on SDL's dummy video driver, with SDL's virtual game pad plugged in.
TEST(SdlDesktop, VirtualPadArrivesAsPadEvents) {
    // Lets the pad's events through although nothing holds focus on the dummy driver.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    std::string error;
    SdlDesktop desktop;
    ASSERT_TRUE(desktop.Start(error)) << error;
    int device = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                           SDL_CONTROLLER_BUTTON_MAX, 0);
    ASSERT_GE(device, 0) << SDL_GetError();
    SDL_Joystick* joystick = SDL_JoystickOpen(device);
    ASSERT_NE(joystick, nullptr);

    auto drain = [&] {
        std::vector<PlatformEvent> events;
        // SDL_JoystickUpdate turns the virtual pad's new state into queued events before PollEvent
        // drains them.
        SDL_JoystickUpdate();
        PlatformEvent event;
        while (desktop.PollEvent(event)) events.push_back(event);
        return events;
    };
    auto added = drain();
    ASSERT_FALSE(added.empty());
    EXPECT_EQ(added.front().type, Type::PadAdded);

    SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_B, 1);
    SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTX, -32768);
    SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_DPAD_DOWN, 1);
    SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767);
    bool east = false, rightTrigger = false;
    PlatformEvent lastStick;
    // Button B is expected as kPadEast, and the right trigger pushed all the way is expected as a
    // button press.
    for (const PlatformEvent& event : drain()) {
        if (event.type == Type::PadButtonDown && event.button == PlatformEvent::kPadEast) east = true;
        if (event.type == Type::PadButtonDown && event.button == PlatformEvent::kPadRightTrigger) rightTrigger = true;
        // Only the last axis event is kept, so it must carry the stick's x and the direction pad's
        // y together.
        if (event.type == Type::PadAxis) lastStick = event;
    }
    EXPECT_TRUE(east);
    EXPECT_TRUE(rightTrigger);
    EXPECT_EQ(lastStick.x, -1000);
    EXPECT_EQ(lastStick.y, 1000);  // the direction pad steers too

    SDL_JoystickClose(joystick);
    SDL_JoystickDetachVirtual(device);
    auto removed = drain();
    ASSERT_FALSE(removed.empty());
    EXPECT_EQ(removed.back().type, Type::PadRemoved);
}

}  // namespace
}  // namespace kovra::platform
