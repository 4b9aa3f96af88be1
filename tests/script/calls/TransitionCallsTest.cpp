// The transition calls: which transition each asks for with which parameters, what it records
// of the screen after it, and when the script waits.

#include <gtest/gtest.h>

#include <vector>

#include "scene/TransitionRequest.h"
#include "script/CDecode.h"
#include "script/ScriptContext.h"
#include "script/calls/TransitionCalls.h"

namespace kovra {
namespace {

// Keeps every request it is handed, in order, so a test can check how many transitions a call
// started and compare each request whole against the expected one.
struct RecordingStarter : TransitionStarter {
    std::vector<TransitionRequest> started;
    void StartTransition(const TransitionRequest& request) override { started.push_back(request); }
};

// Each case builds a fresh context, starter and dispatcher, so no recorded background, blank state
// or script state carries over from an earlier call.
struct Calls {
    ScriptContext context;
    RecordingStarter starter;
    EngineCallDispatcher dispatcher;
    CDecode runner;

    Calls() { RegisterTransitionCalls(dispatcher, {&context, &starter}); }
    // Arguments are copied into the call values in order, and the count passed to the dispatcher
    // is how many were given, so {100, 0} dispatches with two values.
    void Call(uint32_t number, std::initializer_list<int32_t> arguments) {
        CallArguments values;
        size_t i = 0;
        for (int32_t a : arguments) values.values[i++] = a;
        dispatcher.Dispatch(runner, number, static_cast<uint32_t>(i), values);
    }
};

// Builds the expected request with count grown once per parameter. For example, {100, 7} gives
// count 2 with parameters[0] = 100 and parameters[1] = 7.
TransitionRequest Request(TransitionClass c, int32_t kind, std::vector<int32_t> parameters) {
    TransitionRequest r;
    r.transitionClass = c;
    r.kind = kind;
    for (int32_t p : parameters) r.parameters[static_cast<size_t>(r.count++)] = p;
    return r;
}

TEST(TransitionCalls, EachCallAsksForItsClassKindAndParameters) {
    using enum TransitionClass;
    struct Case {
        uint32_t number;
        std::initializer_list<int32_t> arguments;  // the last one is "no wait" = 0
        TransitionRequest request;
        int blank;  // −1 reveal, else the blank colour
    };
    // Read across a row: call 179 with {100, 1, 2, 3, 4, 0} expects Fade kind 2 with {100, 0, 1,
    // 2, 3, 4}. The time comes first, then a 0, then the four rectangle values, and the final wait
    // flag is not passed on. Call 190 takes five values after the time, so no 0 is inserted.
    const Case cases[] = {
        {171, {100, 0}, Request(Fade, 0, {100, 0, 100, 100, 400, 300}), -1},
        {172, {100, 0}, Request(Fade, 2, {100, 0, 100, 100, 400, 300}), 0},
        {174, {100, 0}, Request(Fade, 3, {100, 0, 100, 100, 400, 300}), 0xFFFFFF},
        {176, {100, 0}, Request(Fade, 5, {100, 0, 100, 100, 400, 300}), 0xFFFFFF},
        {177, {100, 0},
         Request(CrossFade, 0, {100, 0, 100, 100, 400, 300, 0, 100, 100, 400, 300}), -1},
        {179, {100, 1, 2, 3, 4, 0}, Request(Fade, 2, {100, 0, 1, 2, 3, 4}), 0},
        {184, {100, 1, 2, 3, 4, 5, 6, 7, 8, 0},
         Request(CrossFade, 0, {100, 0, 1, 2, 3, 4, 0, 5, 6, 7, 8}), -1},
        {190, {100, 1, 2, 3, 4, 5, 0}, Request(Fade, 5, {100, 1, 2, 3, 4, 5}), 0xFFFFFF},
        {191, {100, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 0},
         Request(CrossFade, 0, {100, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}), -1},
        {193, {100, 0}, Request(MosaicFade, 2, {100}), 0},
        {200, {100, 3, 0}, Request(ScrollFade, 1, {100, 3}), -1},
        {204, {100, 1, 5, 0}, Request(ScrollCrossFade, 0, {100, 1, 5}), -1},
        {206, {100, 0}, Request(CurtainFade, 2, {100}), 0},
        {210, {100, 7, 0}, Request(RuleFade, 3, {100, 7}), 0xFFFFFF},
        {211, {100, 7, 0}, Request(RuleCrossFade, 0, {100, 7}), -1},
        {213, {100, 2, 0}, Request(TurnFade, 1, {100, 2}), 0},
        {215, {100, 2, 0}, Request(TurnFade, 3, {100, 2}), 0xFFFFFF},
        {219, {100, 4, 5, 0}, Request(WaveFade, 3, {100, 4, 5}), 0xFFFFFF},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        Calls calls;
        // Starting from a blank screen over background 2 lets each row show its effect. A reveal
        // (blank −1) must clear screenBlank to 0, while a blanking call keeps it at 1 and records
        // its colour.
        calls.context.record->backgroundNumber = 2;
        calls.context.record->screenBlank = 1;
        calls.Call(c.number, c.arguments);
        ASSERT_EQ(calls.starter.started.size(), 1u);
        EXPECT_EQ(calls.starter.started[0], c.request);
        const GameStateRecord& record = *calls.context.record;
        if (c.blank < 0) {
            EXPECT_EQ(record.screenBlank, 0);
        } else {
            EXPECT_EQ(record.screenBlank, 1);
            EXPECT_EQ(record.screenBlankColour, c.blank);
        }
        // Every listed call passes 0 as its last argument and is expected to leave the script
        // waiting in the transition state with waitKind 0.
        EXPECT_EQ(calls.context.scriptState, scriptstate::kTransition);
        EXPECT_EQ(calls.context.waitKind, 0);
    }
}

TEST(TransitionCalls, NoWaitReplayAndRevealWithoutABackground) {
    Calls calls;
    // A last argument of 1 still starts the transition but leaves the script running.
    calls.Call(175, {100, 1});
    EXPECT_EQ(calls.context.scriptState, scriptstate::kRunning);
    EXPECT_EQ(calls.starter.started.size(), 1u);
    // Revealing needs a recorded background.
    calls.context.record->screenBlank = 1;
    calls.Call(171, {100, 1});
    EXPECT_EQ(calls.context.record->screenBlank, 1);
    // In replay the starter is still asked for a transition, which is why the count reaches two.
    // The script stays running even though this call's last argument asks to wait.
    calls.context.replayMode = true;
    calls.Call(172, {100, 0});
    EXPECT_EQ(calls.starter.started.size(), 2u);
    EXPECT_EQ(calls.context.scriptState, scriptstate::kRunning);
    EXPECT_EQ(calls.context.record->screenBlankColour, 0);
}

}  // namespace
}  // namespace kovra
