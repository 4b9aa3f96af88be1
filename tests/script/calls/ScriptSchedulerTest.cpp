/*
 * Tests the script scheduler and the flow and input calls by running small programs built from
 * instructions. The helpers push integer arguments and make one engine call. The fixture keeps
 * script images in a map by name and gives them to the scheduler when it loads a script. A fake
 * game controller records each request the calls make. Call 318, given a variable number and a
 * value, stores into a game variable, so the tests use it to mark how far a script got.
 */
#include "script/ScriptScheduler.h"

#include <gtest/gtest.h>

#include <map>

#include "script/ImageBuilder.h"
#include "data/SystemDefinition.h"
#include "data/UserSettings.h"
#include "input/CInput.h"
#include "platform/Random.h"
#include "script/calls/FlowCalls.h"
#include "script/calls/GameControl.h"
#include "script/calls/InputCalls.h"
#include "support/TempFolder.h"

namespace kovra {
namespace {

using test::CallOperand;
using test::I;
using test::Op;

// Pushes integer arguments, then makes the call.
std::vector<Instruction> Call(uint32_t number, std::vector<int32_t> arguments) {
    // Each value is loaded as an immediate and pushed with PushArg 0, the integer form. The call
    // operand carries the argument count.
    std::vector<Instruction> code;
    for (int32_t value : arguments) {
        code.push_back(I(Op::LoadImm, static_cast<uint32_t>(value)));
        code.push_back(I(Op::PushArg, 0));
    }
    code.push_back(I(Op::CallEngine, CallOperand(number, static_cast<uint32_t>(arguments.size()))));
    return code;
}

// Joins the instruction pieces in order, so a program reads top to bottom as written.
std::vector<Instruction> Join(std::initializer_list<std::vector<Instruction>> parts) {
    std::vector<Instruction> code;
    for (const auto& part : parts) code.insert(code.end(), part.begin(), part.end());
    return code;
}

// The game controller as far as the flow calls see it.
struct FakeControl final : GameControl {
    void ShowExitScreen() override { exitScreen = true; }
    void PostQuit() override { quit = true; }
    void WriteSettings() override { ++settingsWritten; }
    void StopAutoOrSkip() override { stopped = true; }
    bool IsSkipping() const override { return skipping; }
    void RequestAutoSave() override { autoSave = true; }
    void ClearBacklog() override { backlogCleared = true; }
    void PlaySystemSound(int32_t index) override { systemSounds.push_back(index); }
    void PlaySystemVoice(int32_t index) override { systemVoices.push_back(index); }
    void ResetAutoReadCounter() override { ++autoReadResets; }
    void ShowLoadingScreen() override { ++loadingScreens; }

    bool exitScreen = false, quit = false, stopped = false, skipping = false, autoSave = false;
    bool backlogCleared = false;
    std::vector<int32_t> systemSounds;
    std::vector<int32_t> systemVoices;
    int settingsWritten = 0, autoReadResets = 0, loadingScreens = 0;
};

// The main script's whole machinery over images kept in memory by name.
class ScriptSchedulerTest : public ::testing::Test {
protected:
    // Members are built in declaration order, so folder_, dispatcher_ and context_ exist before
    // the objects made from them. images_ is declared later but is read only when a script loads.
    ScriptSchedulerTest()
        : scriptData_(folder_ / "Script.dat"),
          runner_(dispatcher_),
          scheduler_(context_, runner_, scriptData_,
                     [this](std::string_view name, CDecode& runner) {
                         // Loads the named image from images_, or fails when no image of that name
                         // was stored.
                         auto image = images_.find(std::string(name));
                         return image != images_.end() && runner.Load(name, WriteScriptImage(image->second));
                     },
                     {}) {
        FlowCallServices services;
        services.context = &context_;
        services.scheduler = &scheduler_;
        services.scriptData = &scriptData_;
        services.mainRunner = &runner_;
        services.random = &random_;
        services.definition = &definition_;
        services.control = &control_;
        RegisterFlowCalls(dispatcher_, services);
    }

    void Start(std::vector<Instruction> code) {
        // Replaces main.bin and starts its entry 0. Tests that need strings in the image set them
        // first and call StartScript themselves.
        images_["main.bin"] = test::Parts(std::move(code));
        ASSERT_TRUE(scheduler_.StartScript("main.bin", 0));
    }
    int32_t Var(int n) const { return context_.record->gameVariables[n]; }

    test::TempFolder folder_;
    ScriptContext context_;
    EngineCallDispatcher dispatcher_;
    PersistentScriptData scriptData_;
    CScript runner_;
    ScriptScheduler scheduler_;
    platform::Random random_;
    SystemDefinition definition_;
    std::map<std::string, ScriptImageParts> images_;
    FakeControl control_;
};

TEST_F(ScriptSchedulerTest, TimedWaitsHoldTheScriptForTheirFrames) {
    struct Case {
        int32_t time;
        int frames;  // ticks after the first until the script goes on
    } cases[] = {{1, 1}, {100, 60}, {0x00010064, 60}, {5, 3}};
    for (const Case& c : cases) {
        // Call 15 waits with the case's time and sub-mode 2; the 318 after it sets variable 0 once
        // the wait is over.
        Start(Join({{I(Op::Entry, 0), I(Op::BlockStart, 0)}, Call(15, {c.time, 2}), Call(318, {0, 7})}));
        context_.record->gameVariables[0] = 0;
        context_.scriptState = scriptstate::kRunning;
        // The first tick runs up to the wait and sets kFrames; the loop then counts the ticks
        // until variable 0 is set, up to 1000.
        scheduler_.TickScript({});
        EXPECT_EQ(context_.scriptState, scriptstate::kFrames);
        int ticks = 0;
        while (Var(0) == 0 && ticks < 1000) {
            scheduler_.TickScript({});
            ++ticks;
        }
        EXPECT_EQ(ticks, c.frames) << c.time;
        EXPECT_EQ(context_.scriptState, scriptstate::kStopped);  // the script ended
    }
}

TEST_F(ScriptSchedulerTest, WaitsEndEarlyByTheirRule) {
    struct Case {
        int32_t subMode;
        ScriptFrameInput input;
        bool early;
    } cases[] = {
        {0, {true, false, false}, true},  {0, {false, true, false}, true}, {0, {false, false, true}, true},
        {1, {true, false, false}, false}, {1, {false, false, true}, true}, {2, {false, false, true}, false},
        {3, {false, false, true}, true},
    };
    for (const Case& c : cases) {
        Start(Join({{I(Op::Entry, 0)}, Call(15, {1000, c.subMode}), Call(318, {0, 1})}));
        context_.record->gameVariables[0] = 0;
        context_.scriptState = scriptstate::kRunning;
        // The first tick starts the long wait. The second gives the input, and variable 0 shows
        // whether the wait ended then.
        scheduler_.TickScript({});
        scheduler_.TickScript(c.input);
        EXPECT_EQ(Var(0), c.early ? 1 : 0) << c.subMode;
    }
    // A time of 0 waits for the player's advance input instead, which the message layer gives.
    Start(Join({{I(Op::Entry, 0)}, Call(15, {0, 0})}));
    context_.scriptState = scriptstate::kRunning;
    scheduler_.TickScript({true, true, true});
    EXPECT_EQ(context_.scriptState, scriptstate::kAdvanceInput);
    scheduler_.TickScript({true, true, true});
    EXPECT_EQ(context_.scriptState, scriptstate::kAdvanceInput);
}

TEST_F(ScriptSchedulerTest, ReplayStopsAtUnreadTextOrWhenTheScriptSaysSo) {
    Start(Join({{I(Op::Entry, 0), I(Op::BlockStart, 0)}, Call(318, {1, 5}), Call(15, {100, 0}),
                {I(Op::BlockStart, 1)}, Call(318, {2, 6}), Call(318, {3, 7})}));
    runner_.BlockReadFlags()[0] = 1;
    scheduler_.RunReplay();
    // Block 0 was read: its calls only record and its wait is skipped; block 1 stops it.
    EXPECT_EQ(Var(1), 5);
    // The first call of the unread block still ran, and the one after it did not.
    EXPECT_EQ(Var(2), 6);
    EXPECT_EQ(Var(3), 0);
    // This stop leaves slotCode at -2, turns replay mode off and leaves the script waiting for
    // advance input.
    EXPECT_EQ(context_.slotCode, -2);
    EXPECT_EQ(context_.scriptState, scriptstate::kAdvanceInput);
    EXPECT_FALSE(context_.replayMode);

    // Call 37 in a read block ends the replay before the next call, leaving slotCode at -3 and
    // variable 4 unset.
    Start(Join({{I(Op::Entry, 0), I(Op::BlockStart, 0)}, Call(37, {}), Call(318, {4, 1})}));
    runner_.BlockReadFlags()[0] = 1;
    context_.slotCode = 0;
    scheduler_.RunReplay();
    EXPECT_EQ(context_.slotCode, -3);
    EXPECT_EQ(Var(4), 0);
}

TEST_F(ScriptSchedulerTest, CallsAndReturnsBetweenEntriesAndImages) {
    // Entry 4 of sub.bin sets variable 11 and returns with call 335.
    images_["sub.bin"] = test::Parts(Join({{I(Op::Entry, 4)}, Call(318, {11, 1}), Call(335, {})}));
    // A return resumes after the first call of the calling block, so each call opens a block.
    Start(Join({{I(Op::Entry, 0), I(Op::BlockStart, 0)},
                Call(334, {2, 0, 0, 0, 0, 0, 0, 0, 0}),  // call entry 2
                Call(318, {10, 1}),
                {I(Op::BlockStart, 1), I(Op::LoadImm, 0), I(Op::PushArg, 1), I(Op::LoadImm, 4),
                 I(Op::PushArg, 0), I(Op::CallEngine, CallOperand(333, 2))},  // call sub.bin, entry 4
                Call(318, {12, 1}),
                {I(Op::End), I(Op::Entry, 2)},
                Call(318, {9, 1}),
                Call(335, {})}));
    // The text at index 0 is the image name that PushArg 1 passes to call 333.
    images_["main.bin"].strings = {"sub.bin"};
    ASSERT_TRUE(scheduler_.StartScript("main.bin", 0));
    // One tick runs the whole chain, because nothing in it waits: entry 2 and back, sub.bin and
    // back, then End.
    scheduler_.TickScript({});
    EXPECT_EQ(Var(9), 1);   // ran the called entry
    EXPECT_EQ(Var(10), 1);  // came back after the call
    EXPECT_EQ(Var(11), 1);  // ran the other image
    EXPECT_EQ(Var(12), 1);  // and came back to this one
    EXPECT_EQ(TextOf(context_.record->currentScriptName), "main.bin");
    EXPECT_EQ(context_.record->callDepth, -1);
}

TEST_F(ScriptSchedulerTest, CallStackKeepsTheCallersVariablesAndHoldsSixteenFrames) {
    // A call's parameters go to game variables 100 to 107, as named by these eight definition
    // entries.
    for (int i = 0; i < 8; ++i) definition_.SetInt(sysitem::kFirstParameterVariable + i, 100 + i);
    images_["sub.bin"] = test::Parts(Join({{I(Op::Entry, 4), I(Op::LoadImm, 99), I(Op::StoreVar, 0)}, Call(335, {})}));
    // CallScript("sub.bin", 4, omitted, 5, 0 ...): the text first, then the numbers.
    std::vector<Instruction> call = Call(333, {4, kOmittedArgument, 5, 0, 0, 0, 0, 0, 0});
    // The nine integers plus the text pushed earlier in main make ten arguments, so the operand's
    // count is raised to 10.
    call.back() = I(Op::CallEngine, CallOperand(333, 10));
    // Main stores 7 in its own variable 0 before the call, and sub.bin stores 99 in its variable
    // 0.
    Start(Join({{I(Op::Entry, 0), I(Op::LoadImm, 7), I(Op::StoreVar, 0), I(Op::BlockStart, 0), I(Op::LoadImm, 0),
                 I(Op::PushArg, 1)},
                call}));
    images_["main.bin"].strings = {"sub.bin"};
    ASSERT_TRUE(scheduler_.StartScript("main.bin", 0));
    scheduler_.TickScript({});
    EXPECT_EQ(runner_.Variables()[0], 7);  // the caller's own variables came back with it
    EXPECT_EQ(Var(100), 0);                // an omitted parameter stores 0
    EXPECT_EQ(Var(101), 5);

    // With all sixteen frames in use a call does nothing, not even store its parameters.
    Start(Join({{I(Op::Entry, 0)}, Call(334, {2, 8, 0, 0, 0, 0, 0, 0, 0}), {I(Op::End), I(Op::Entry, 2)},
                Call(318, {9, 1})}));
    // With depth 15, frames 0 to 15 (all sixteen) are in use.
    context_.record->callDepth = 15;
    scheduler_.TickScript({});
    EXPECT_EQ(Var(9), 0);
    EXPECT_EQ(Var(100), 0);
    EXPECT_EQ(context_.record->callDepth, 15);
}

TEST_F(ScriptSchedulerTest, ARunawayScriptGivesTheFrameBack) {
    // Calls the same image over and over without waiting: each frame stops at its budget.
    Start(Join({{I(Op::Entry, 0), I(Op::BlockStart, 0), I(Op::LabelA, 1)}, Call(319, {0}),
                {I(Op::JumpA, 1)}}));
    // The loop reads variable 0 and jumps back with no wait, so each tick stops at its step budget
    // and the state stays kRunning.
    scheduler_.TickScript({});
    EXPECT_EQ(context_.scriptState, scriptstate::kRunning);
    scheduler_.TickScript({});
    EXPECT_EQ(context_.scriptState, scriptstate::kRunning);
}

TEST_F(ScriptSchedulerTest, SmallCalls) {
    definition_.SetInt(32, 0);  // the year starts on weekday 0, no leap year
    // Call 13 returns the character code at an index of a text: index 1 of AB is B, 66. Index 2,
    // past the end, gives 0.
    Start(Join({{I(Op::Entry, 0), I(Op::LoadImm, 0), I(Op::PushArg, 1), I(Op::LoadImm, 1), I(Op::PushArg, 0),
                 I(Op::CallEngine, CallOperand(13, 2)), I(Op::StoreVar, 0)},  // CharCode("AB", 1)
                {I(Op::LoadImm, 0), I(Op::PushArg, 1), I(Op::LoadImm, 2), I(Op::PushArg, 0),
                 I(Op::CallEngine, CallOperand(13, 2)), I(Op::StoreVar, 1)},  // CharCode("AB", 2)
                Call(28, {3, 1}), Call(319, {5}), {I(Op::StoreVar, 2)}, Call(10, {0})}));
    images_["main.bin"].strings = {"AB"};
    ASSERT_TRUE(scheduler_.StartScript("main.bin", 0));
    context_.record->gameVariables[5] = 42;
    scheduler_.TickScript({});
    EXPECT_EQ(runner_.Variables()[0], 66);
    EXPECT_EQ(runner_.Variables()[1], 0);
    EXPECT_EQ(runner_.Variables()[2], 42);
    // Call 28 with 3 and 1 gives weekday 3 under the definition set above.
    EXPECT_EQ(context_.record->calendarWeekday, 3);
    EXPECT_TRUE(control_.quit);
    EXPECT_FALSE(control_.exitScreen);
    EXPECT_EQ(context_.scriptState, scriptstate::kStopped);
}

TEST_F(ScriptSchedulerTest, TableQueriesAndPersistentArrays) {
    auto rows = [](std::vector<int32_t> keys) {
        Table table;
        for (int32_t key : keys) table.rows.push_back({{}, {key}, {}});
        return table;
    };
    definition_.GetTable(0) = rows({7, 7, 9});
    struct Case {
        int32_t key, last, row;
    } cases[] = {{7, 0, 0}, {7, 1, 1}, {9, 0, 2}, {9, 1, 2}, {8, 0, 0}, {8, 1, 2}};
    CallArguments arguments;
    for (const Case& c : cases) {
        arguments.values[0] = c.key;
        arguments.values[1] = c.last;
        EXPECT_EQ(dispatcher_.Dispatch(runner_, 43, 2, arguments), c.row) << c.key << " " << c.last;
    }

    UserSettings settings;
    settings.SetDefaults(definition_);
    FakeControl control;
    // A separate dispatcher whose services hold only the settings and a controller.
    EngineCallDispatcher dispatcher;
    FlowCallServices services;
    services.settings = &settings;
    services.control = &control;
    RegisterFlowCalls(dispatcher, services);
    arguments.values = {5, 42, 1};
    dispatcher.Dispatch(runner_, 320, 3, arguments);  // SetPersistentA(5, 42, write now)
    dispatcher.Dispatch(runner_, 320, 3, arguments);  // the same value: nothing to write
    EXPECT_EQ(control.settingsWritten, 1);
    arguments.values = {5};
    EXPECT_EQ(dispatcher.Dispatch(runner_, 321, 1, arguments), 42);
    arguments.values = {5000};
    EXPECT_EQ(dispatcher.Dispatch(runner_, 321, 1, arguments), 0);  // outside the array
}

TEST_F(ScriptSchedulerTest, CallsThatAskTheGameController) {
    CallArguments none;
    auto dispatch = [&](uint32_t number) { return dispatcher_.Dispatch(runner_, number, 0, none); };

    // Call 56 reports the fake's skipping flag, and call 36 passes on to StopAutoOrSkip.
    control_.skipping = true;
    EXPECT_EQ(dispatch(56), 1);  // IsSkipping
    dispatch(36);                // StopAutoOrSkip
    EXPECT_TRUE(control_.stopped);

    // An automatic save is asked for only in a real playthrough.
    context_.replayMode = true;
    dispatch(42);
    context_.replayMode = false;
    // A gallery replay also blocks the automatic save. Call 50 reports it as a scene replay, while
    // call 49 stays 0.
    context_.galleryReplay = {true, 3, -1};
    dispatch(42);
    EXPECT_FALSE(control_.autoSave);
    EXPECT_EQ(dispatch(50), 1);  // IsSceneReplay
    EXPECT_EQ(dispatch(49), 0);  // IsEventReplay
    context_.galleryReplay = {};
    dispatch(42);
    EXPECT_TRUE(control_.autoSave);
    EXPECT_EQ(dispatch(50), 0);

    // The loading screen is not drawn, nor a system sound played, while running ahead.
    CallArguments sound;
    sound.values[0] = 6;
    context_.replayMode = true;
    // Calls 16, 31 and 32 reach the controller once each, and only in the second, non-replay
    // round.
    dispatch(16);
    dispatcher_.Dispatch(runner_, 31, 1, sound);
    dispatcher_.Dispatch(runner_, 32, 1, sound);
    context_.replayMode = false;
    dispatch(16);
    dispatcher_.Dispatch(runner_, 31, 1, sound);
    dispatcher_.Dispatch(runner_, 32, 1, sound);
    EXPECT_EQ(control_.systemSounds, std::vector<int32_t>{6});
    EXPECT_EQ(control_.systemVoices, std::vector<int32_t>{6});
    EXPECT_EQ(control_.loadingScreens, 1);

    CallArguments quit;
    quit.values[0] = 1;
    dispatcher_.Dispatch(runner_, 10, 1, quit);  // Quit with the exit screen
    EXPECT_TRUE(control_.exitScreen);
    // Argument 1 shows the exit screen instead of posting quit; argument 0 posted quit in
    // SmallCalls.
    EXPECT_FALSE(control_.quit);

    // ResetGame starts the record and the backlog afresh.
    context_.record->gameVariables[3] = 9;
    context_.record->messageTextValue = 40;
    dispatch(1);
    EXPECT_EQ(context_.record->gameVariables[3], 0);
    EXPECT_EQ(context_.record->messageTextValue, 100);
    EXPECT_TRUE(control_.backlogCleared);
}

TEST_F(ScriptSchedulerTest, WaitRestartsTheAutoReadDelay) {
    Start(Join({{I(Op::Entry, 0)}, Call(15, {100, 0})}));
    // The wait restarts the auto-read delay once.
    scheduler_.TickScript({});
    EXPECT_EQ(control_.autoReadResets, 1);
}

TEST(InputCalls, MousePositionAndActivity) {
    CInput input{InputSettings{}};
    platform::PlatformEvent move;
    move.type = platform::PlatformEvent::Type::MouseMove;
    // The layout built below makes the calls read the event at half its coordinates: x 1200 as 600
    // and y 300 as 150.
    move.x = 1200;
    move.y = 300;
    input.OnEvent(move);
    SampleContext frame{0, true, false,
                        platform::DisplayLayout::Make(platform::ScaleMode::Fit, 800, 600, 1600, 1200, 1600, 1200)};
    // Sampling and idle tracking run before the calls, so the calls have a position and activity
    // to report.
    input.SampleInput(frame);
    input.UpdateIdleTracking(frame);

    EngineCallDispatcher dispatcher;
    RegisterInputCalls(dispatcher, input);
    CDecode runner;
    CallArguments none;
    // Call 45 reports the move as activity with 1; calls 46 and 47 give x and y.
    EXPECT_EQ(dispatcher.Dispatch(runner, 45, 0, none), 1);
    EXPECT_EQ(dispatcher.Dispatch(runner, 46, 0, none), 600);
    EXPECT_EQ(dispatcher.Dispatch(runner, 47, 0, none), 150);
    EXPECT_EQ(dispatcher.Dispatch(runner, 11, 0, none), 0);  // a number without a call
}

}  // namespace
}  // namespace kovra
