/*
 * Checks how CInput turns platform events into a per-frame InputState. OnEvent records keyboard,
 * mouse and pad events. SampleInput then builds the state for the time, window activity, skip
 * label and display layout held in a SampleContext. After that, UpdateIdleTracking tracks cursor
 * idling and DecodeCommand turns the state into a command number. The fixture runs these three
 * calls in that order, once per frame, advancing the clock by 16 ms each time. The tests cover key
 * repeat, key and pad maps, double clicks, swallowing, the skip label, pointer scaling and cursor
 * hiding.
 */
#include "input/CInput.h"

#include <gtest/gtest.h>

#include <vector>

#include "input/LogicalButtons.h"

namespace kovra {
namespace {

using platform::PlatformEvent;
using Type = PlatformEvent::Type;

// Builds a key-down or key-up event for one key code.
PlatformEvent Key(bool down, key::Code code) {
    PlatformEvent event;
    event.type = down ? Type::KeyDown : Type::KeyUp;
    event.key = code;
    return event;
}

// Builds a mouse event at window position (x, y), using the left button unless another is given.
PlatformEvent Mouse(Type type, int x, int y, uint8_t button = PlatformEvent::kLeft) {
    PlatformEvent event;
    event.type = type;
    event.x = x;
    event.y = y;
    event.button = button;
    return event;
}

class CInputTest : public ::testing::Test {
protected:
    // One frame: sample at the current time, then the update step's bookkeeping.
    const InputState& Frame(uint32_t advanceMs = 16) {
        context.nowMs += advanceMs;
        input.SampleInput(context);
        input.UpdateIdleTracking(context);
        command = input.DecodeCommand(context.skipLabelSet);
        return input.State();
    }

    // Members are initialised in the order they are declared, and input is built from settings, so
    // settings must stay above input.
    InputSettings settings;
    CInput input{settings};
    // The clock starts at 0, and the game's 800 × 600 fills an 800 × 600 window at 1:1.
    SampleContext context{0, true, false, platform::DisplayLayout::Make(platform::ScaleMode::Fit, 800, 600, 800, 600, 800, 600)};
    int32_t command = 0;
};

// Right, held for 30 frames, triggers at frame 1, then first at frame 20, then every 4 frames
// after that. Return, which maps to A, triggers only once, though it reads as held on every frame.
TEST_F(CInputTest, DirectionsRepeatAndButtonsTriggerOnce) {
    input.OnEvent(Key(true, key::kRight));
    input.OnEvent(Key(true, key::kReturn));
    std::vector<int> rightFrames, enterFrames;
    for (int frame = 1; frame <= 30; ++frame) {
        const InputState& state = Frame();
        if (state.triggered & button::kRight) rightFrames.push_back(frame);
        if (state.triggered & button::kA) enterFrames.push_back(frame);
        EXPECT_TRUE(state.held & button::kA);
    }
    EXPECT_EQ(rightFrames, (std::vector<int>{1, 20, 24, 28}));
    EXPECT_EQ(enterFrames, (std::vector<int>{1}));
    input.OnEvent(Key(false, key::kReturn));
    EXPECT_FALSE(Frame().held & button::kA);
}

// Each key is released and a frame is run before the next key, so no state carries over. A numpad
// diagonal sets its own bit plus both axis bits, and Q maps to nothing.
TEST_F(CInputTest, KeyMapsFoldIntoLogicalButtons) {
    struct Case {
        key::Code key;
        uint32_t held;
    } cases[] = {
        {key::kNumpad9, button::kUpRight | button::kUp | button::kRight},
        {key::kNumpad1, button::kDownLeft | button::kDown | button::kLeft},
        {key::kW, button::kUp},
        {key::kSpace, button::kA},
        {key::kNumpadEnter, button::kA},
        {key::kBackspace, button::kB},
        {key::kTab, button::kC},
        {key::kZ, button::kA},  // the player's own key for A
        {key::kQ, 0},
    };
    for (const Case& c : cases) {
        input.OnEvent(Key(true, c.key));
        EXPECT_EQ(Frame().held, c.held) << key::Name(c.key);
        input.OnEvent(Key(false, c.key));
        Frame();
    }

    // Taking the player's key away leaves the fixed keys working.
    settings.keyMap[8] = key::kNone;
    CInput withoutZ(settings);
    withoutZ.OnEvent(Key(true, key::kZ));
    withoutZ.OnEvent(Key(true, key::kReturn));
    withoutZ.SampleInput(context);
    EXPECT_EQ(withoutZ.State().held, button::kA);
    withoutZ.OnEvent(Key(false, key::kReturn));
    withoutZ.SampleInput(context);
    EXPECT_EQ(withoutZ.State().held, 0u);
}

// WasKeyPressed is true only on the frame the key went down, while IsKeyDown stays true as long as
// it is held.
TEST_F(CInputTest, KeyEdgesAndStates) {
    input.OnEvent(Key(true, key::kF3));
    EXPECT_TRUE(Frame().WasKeyPressed(key::kF3));
    EXPECT_FALSE(Frame().WasKeyPressed(key::kF3));
    EXPECT_TRUE(input.State().IsKeyDown(key::kF3));
}

// Each case starts a fresh CInput at time 10000. A press, release and idle sample come first, then
// a second press after gapMs, moved by moveX. A gap of 300 ms qualifies and 320 ms does not, and a
// move of 3 pixels qualifies and 4 does not. On the next sample the double-click flag stays beside
// kHeld.
TEST_F(CInputTest, DoubleClicks) {
    struct Case {
        const char* what;
        uint32_t gapMs;
        int moveX;
        uint8_t second;
    } cases[] = {
        {"300 ms at the same spot", 300, 0, mousestate::kPressed | mousestate::kDoubleClick},
        {"320 ms apart", 320, 0, mousestate::kPressed},
        {"moved by 3 pixels", 100, 3, mousestate::kPressed | mousestate::kDoubleClick},
        {"moved by 4 pixels", 100, 4, mousestate::kPressed},
    };
    for (const Case& c : cases) {
        CInput fresh(settings);
        context.nowMs = 10000;
        fresh.OnEvent(Mouse(Type::MouseButtonDown, 100, 100));
        fresh.SampleInput(context);
        EXPECT_EQ(fresh.State().first, mousestate::kPressed);
        fresh.OnEvent(Mouse(Type::MouseButtonUp, 100, 100));
        context.nowMs += 16;
        fresh.SampleInput(context);
        EXPECT_EQ(fresh.State().first, mousestate::kReleased);
        context.nowMs += 16;
        fresh.SampleInput(context);
        EXPECT_EQ(fresh.State().first, 0);

        fresh.OnEvent(Mouse(Type::MouseButtonDown, 100 + c.moveX, 100));
        context.nowMs = 10000 + c.gapMs;
        fresh.SampleInput(context);
        EXPECT_EQ(fresh.State().first, c.second) << c.what;
        context.nowMs += 16;
        fresh.SampleInput(context);
        EXPECT_EQ(fresh.State().first, mousestate::kHeld | (c.second & mousestate::kDoubleClick)) << c.what;
    }
}

// The swallowed sample reports nothing pressed or held, but IsKeyDown still sees Return down. The
// following frame reports what is still down as held, never as triggered.
TEST_F(CInputTest, SwallowDiscardsExactlyOneSample) {
    input.OnEvent(Key(true, key::kReturn));
    input.OnEvent(Mouse(Type::MouseButtonDown, 10, 10));
    input.SwallowInput();
    const InputState& swallowed = Frame();
    EXPECT_EQ(swallowed.triggered, 0u);
    EXPECT_EQ(swallowed.held, 0u);
    EXPECT_EQ(swallowed.first, 0);
    EXPECT_FALSE(swallowed.WasKeyPressed(key::kReturn));
    EXPECT_TRUE(swallowed.IsKeyDown(key::kReturn));
    // The press was eaten; what is still down afterwards is held, not pressed again.
    const InputState& next = Frame();
    EXPECT_EQ(next.triggered, 0u);
    EXPECT_EQ(next.held, button::kA);
    EXPECT_EQ(next.first, mousestate::kHeld);
}

// With the skip label set, Escape (B) and the right button show up only in heldBack.
TEST_F(CInputTest, SkipLabelHidesInputFromAllButTheHeldBackCopies) {
    context.skipLabelSet = true;
    input.OnEvent(Key(true, key::kEscape));
    input.OnEvent(Mouse(Type::MouseButtonDown, 10, 10, PlatformEvent::kRight));
    const InputState& state = Frame();
    EXPECT_EQ(state.triggered, 0u);
    EXPECT_EQ(state.held, 0u);
    EXPECT_EQ(state.second, 0);
    EXPECT_EQ(state.heldBack.triggered, button::kB);
    EXPECT_EQ(state.heldBack.second, mousestate::kPressed);
    EXPECT_EQ(command, 0);  // no command is decoded either
}

// In a 1600 × 1200 window the scale is 2, so (1599, 601) halves to (799, 300). A window of zero
// width gives −1. A 2000 × 1200 window shows the scaled 1600-wide picture with 200-pixel margins,
// so x = 199 lies in the left margin.
TEST_F(CInputTest, PointerScalesToTheGameScreen) {
    auto window = [](int width, int height) {
        return platform::DisplayLayout::Make(platform::ScaleMode::Fit, 800, 600, width, height, width, height);
    };
    context.display = window(1600, 1200);
    input.OnEvent(Mouse(Type::MouseMove, 1599, 601));
    EXPECT_EQ(Frame().mouseX, 799);
    EXPECT_EQ(input.State().mouseY, 300);
    context.display = window(0, 1200);  // minimised: nowhere
    EXPECT_EQ(Frame().mouseX, -1);
    // A window wider than the picture: the margin on the left lies off the screen.
    context.display = window(2000, 1200);
    input.OnEvent(Mouse(Type::MouseMove, 199, 0));
    EXPECT_EQ(Frame().mouseX, -1);

    // Outside the screen a held button stops counting as pressed or held.
    context.display = window(800, 600);
    input.OnEvent(Mouse(Type::MouseButtonDown, 900, 100));
    EXPECT_EQ(Frame().first, 0);
}

// While the window is inactive, keys read as up and the cursor is hidden, even with Return
// physically down.
TEST_F(CInputTest, InactiveWindowReadsAsReleased) {
    input.OnEvent(Key(true, key::kReturn));
    context.windowActive = false;
    const InputState& state = Frame();
    EXPECT_EQ(state.held, 0u);
    EXPECT_FALSE(state.IsKeyDown(key::kReturn));
    EXPECT_FALSE(state.cursorShown);
}

// Axis x = −400 reads as Left and y = 1000 reads as Down, and the east button is B. Once the pad
// is removed, nothing reads as held.
TEST_F(CInputTest, PadThroughItsMap) {
    PlatformEvent added;
    added.type = Type::PadAdded;
    input.OnEvent(added);
    PlatformEvent axis;
    axis.type = Type::PadAxis;
    axis.x = -400;
    axis.y = 1000;
    input.OnEvent(axis);
    PlatformEvent press;
    press.type = Type::PadButtonDown;
    press.button = PlatformEvent::kPadEast;
    input.OnEvent(press);
    EXPECT_EQ(Frame().held, button::kLeft | button::kDown | button::kB);

    // A remapped pad: logical A follows pad button 5.
    settings.padMap[0] = 5;
    CInput remapped(settings);
    remapped.OnEvent(added);
    press.button = 5;
    remapped.OnEvent(press);
    remapped.SampleInput(context);
    EXPECT_EQ(remapped.State().held, button::kA | (1u << (8 + 5)));

    PlatformEvent removed;
    removed.type = Type::PadRemoved;
    input.OnEvent(removed);
    EXPECT_EQ(Frame().held, 0u);
}

// Shift gives command 2 only on its first frame, while Ctrl gives 4 on every held frame. A
// right-button press gives 1 even while Ctrl is held.
TEST_F(CInputTest, CommandsFromTheSixInputs) {
    // Defaults: second button 1, middle 4, B 1, C 4, Ctrl 4, Shift 2.
    input.OnEvent(Key(true, key::kLeftShift));
    Frame();
    EXPECT_EQ(command, 2);  // the first frame held
    Frame();
    EXPECT_EQ(command, 0);  // only command 4 goes on while held
    input.OnEvent(Key(false, key::kLeftShift));
    input.OnEvent(Key(true, key::kRightControl));
    std::vector<int32_t> commands;
    for (int frame = 0; frame < 3; ++frame) {
        Frame();
        commands.push_back(command);
    }
    EXPECT_EQ(commands, (std::vector<int32_t>{4, 4, 4}));
    input.OnEvent(Mouse(Type::MouseButtonDown, 10, 10, PlatformEvent::kRight));
    Frame();
    EXPECT_EQ(command, 1);  // a press comes first in the order
}

// The cursor stays shown for the frame of the move and kIdleFrames − 1 more frames, then hides on
// the next frame. A wheel step of −1 reports −120 for one frame and shows the cursor again.
TEST_F(CInputTest, CursorHidesAfterIdling) {
    input.OnEvent(Mouse(Type::MouseMove, 50, 50));
    EXPECT_TRUE(Frame().cursorShown);
    for (uint32_t frame = 1; frame < CInput::kIdleFrames; ++frame) Frame();
    EXPECT_TRUE(input.State().cursorShown);
    EXPECT_FALSE(Frame().cursorShown);
    PlatformEvent wheel;
    wheel.type = Type::MouseWheel;
    wheel.wheel = -1;
    input.OnEvent(wheel);
    EXPECT_EQ(Frame().wheel, -120);
    EXPECT_TRUE(input.State().cursorShown);
    EXPECT_EQ(Frame().wheel, 0);
}

}  // namespace
}  // namespace kovra
