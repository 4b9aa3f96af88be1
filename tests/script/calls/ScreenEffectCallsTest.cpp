// The screen-effect calls: the record, the effect started, the wait, the background revealed by
// the colour calls.

#include <gtest/gtest.h>

#include <cstring>

#include "script/calls/StageCallSupport.h"

namespace kovra {
namespace {

using test::StageCalls;

TEST(ScreenEffectCalls, ColoursRecordStartRevealAndWait) {
    // Each case gives the byte offset in the record where the call's values go, the values
    // expected there and the wait kind the call sets.
    struct Case {
        uint32_t number;
        std::initializer_list<int32_t> arguments;
        std::array<int32_t, 4> recorded;
        bool waits;
    };
    // Modes 1, 2, 9 and 10 go both to the record and to the running effect's colourMode.
    const Case cases[] = {
        {221, {100, 50, 1}, {1, 128, 0, 0}, true},
        {222, {100, 100, 0}, {2, 256, 0, 0}, false},
        {223, {100, 255, 128, 64, 1}, {9, 255, 128, 64}, true},
        {224, {0, 10, 20, 30, 0}, {10, 10, 20, 30}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        StageCalls stage;
        // A fresh stage for each case, with screenBlank set in the stage and the record, so the
        // clearing shows.
        stage.Call(159, {0, 0, 0, 0, 0});
        stage.manager.Stage().screenBlank = true;
        stage.context.record->screenBlank = 1;
        EXPECT_TRUE(stage.cast.Live(28) == nullptr);
        stage.Call(c.number, c.arguments);
        GameStateRecord& record = *stage.context.record;
        EXPECT_EQ((std::array<int32_t, 4>{record.colourEffect[0], record.colourEffect[1],
                                          record.colourEffect[2], record.colourEffect[3]}),
                  c.recorded);
        EXPECT_EQ(stage.effects.Parameters().colourMode, c.recorded[0]);
        EXPECT_TRUE(CurrentBackground(stage.manager.Stage())->Revealed());
        EXPECT_FALSE(stage.manager.Stage().screenBlank);
        EXPECT_EQ(record.screenBlank, 0);
        EXPECT_EQ(stage.context.scriptState,
                  c.waits ? scriptstate::kTransition : scriptstate::kRunning);
    }
    // Replaying records only.
    StageCalls replay;
    replay.Call(159, {0, 0, 0, 0, 0});
    replay.context.replayMode = true;
    replay.Call(221, {100, 50, 1});
    EXPECT_EQ(replay.context.record->colourEffect[0], 1);
    EXPECT_EQ(replay.effects.Parameters().colourMode, 0);
    EXPECT_FALSE(CurrentBackground(replay.manager.Stage())->Revealed());
}

TEST(ScreenEffectCalls, EffectsRecordTheirValuesStartAndWait) {
    struct Case {
        uint32_t number;
        std::initializer_list<int32_t> arguments;
        size_t offset;  // in the record
        std::vector<int32_t> recorded;
        int32_t kind;
    };
    // Byte offsets into GameStateRecord; the loop reads the values there raw, four bytes each.
    constexpr size_t kEffects = 0xA1124, kZoom = 0xA1190, kTilt = 0xA11A0, kAfter = 0xA11AC;
    // In these cases 50 is stored as 128 and 200 as 512 (times 256/100). 90 is stored as 16384 and
    // 180 as 32768 (times 65536/360). A last argument of 1 asks for the wait.
    const Case cases[] = {
        {225, {100, 0x10, 8, 10, 1}, kEffects, {0x310, 0, 6}, 2},
        {226, {100, 4, 5, 6, 1}, kEffects + 12, {4, 5, 6}, 3},
        {229, {100, 4, 5, 6, 1}, kEffects + 48, {4, 5, 6}, 6},
        {231, {100, 7, 8, 1}, kEffects + 68, {7, 8}, 8},
        {232, {100, 3, 50, 4, 0, 1}, kEffects + 76, {3, 128, 4, 1}, 9},
        {233, {100, 200, 50, 10, 20, 1}, kZoom, {512, 128, 10, 20}, 10},
        {234, {100, 90, 1}, kTilt, {16384}, 11},
        {235, {100, 90, 180, 1}, kTilt + 4, {16384, 32768}, 12},
        {236, {100, 4, 1}, kAfter, {64, 0, 0, 0}, 13},
        {237, {100, 0, 90, 3, 1}, kAfter, {256, 3, 16384, 0}, 13},
        {238, {100, 8, 5, 1}, kAfter, {32, 0, 0, 5}, 13},
        {239, {100, 40, 30, 1}, 0xA11BC, {40, 30}, 14},
        {240, {100, 12, 1}, 0xA11D4, {12}, 15},
        {241, {100, 1, 2, 3, 4, 1}, 0xA11D8, {1, 2, 3, 4}, 16},
        {242, {100, 9, 8, 7, 1}, 0xA11E8, {9, 8, 7}, 17},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        StageCalls stage;
        stage.Call(c.number, c.arguments);
        std::vector<int32_t> recorded(c.recorded.size());
        std::memcpy(recorded.data(), reinterpret_cast<const uint8_t*>(stage.context.record.get()) + c.offset,
                    recorded.size() * 4);
        EXPECT_EQ(recorded, c.recorded);
        EXPECT_EQ(stage.context.scriptState, scriptstate::kTransition);
        EXPECT_EQ(stage.context.waitKind, c.kind);
        // One Advance after the call shows that the effect of that kind has started running.
        stage.effects.Advance({});
        EXPECT_TRUE(stage.effects.IsRunning(c.kind));
    }
    // A steady quake records its amplitude and a period of at least one frame.
    StageCalls stage;
    // A time of 0 gives the steady quake, and its period argument of 0 is recorded as 1.
    stage.Call(225, {0, 0x100, 8, 0, 0});
    EXPECT_EQ(stage.context.record->screenEffects[0], 0x100);
    EXPECT_EQ(stage.context.record->screenEffects[1], 8);
    EXPECT_EQ(stage.context.record->screenEffects[2], 1);
    // A quake never makes a skipping script wait; replaying only records.
    stage.manager.Stage().skipping = true;
    // While skipping, the quake with wait flag 1 still leaves the script running.
    stage.Call(225, {0, 0, 8, 10, 1});
    EXPECT_EQ(stage.context.scriptState, scriptstate::kRunning);
    stage.context.replayMode = true;
    // Replay records the zoom (200 as 512) but starts no zoom effect and sets no wait.
    stage.Call(233, {100, 200, 200, 0, 0, 1});
    EXPECT_EQ(stage.context.record->screenZoom[0], 512);
    EXPECT_FALSE(stage.effects.IsRunning(effect_kind::kZoom));
    EXPECT_EQ(stage.context.scriptState, scriptstate::kRunning);
}

TEST(ScreenEffectCalls, WaitCallsWaitForTheirKind) {
    StageCalls stage;
    // Calls 243 to 259 wait for kind number minus 242, that is 1 to 17. Call 255 alone sets no
    // wait.
    for (uint32_t number = 243; number <= 259; ++number) {
        stage.context.scriptState = scriptstate::kRunning;
        stage.Call(number);
        if (number == 255) {
            EXPECT_EQ(stage.context.scriptState, scriptstate::kRunning);
            continue;
        }
        EXPECT_EQ(stage.context.scriptState, scriptstate::kTransition) << number;
        EXPECT_EQ(stage.context.waitKind, static_cast<int32_t>(number) - 242) << number;
    }
    // Call 220 sets waitKind back to 0 after the last wait call.
    stage.Call(220);
    EXPECT_EQ(stage.context.waitKind, 0);
}

}  // namespace
}  // namespace kovra
