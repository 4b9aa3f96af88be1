// The screen-colour calls: the record, the colour started, the background revealed.

#include <gtest/gtest.h>

#include "script/calls/StageCallSupport.h"

namespace kovra {
namespace {

using test::StageCalls;

TEST(ScreenColourCalls, RecordStartRevealAndWait) {
    // Each case gives a call number, its arguments, the four values expected in colourEffect, and
    // whether the script waits. A final argument of 1 is the waiting form.
    struct Case {
        uint32_t number;
        std::initializer_list<int32_t> arguments;
        std::array<int32_t, 4> recorded;
        bool waits;
    };
    // The second recorded value is the argument times 256/100: 50 gives 128 and 100 gives 256.
    // Calls 223 and 224 keep their three colour numbers as given.
    const Case cases[] = {
        {221, {100, 50, 1}, {1, 128, 0, 0}, true},
        {222, {100, 100, 0}, {2, 256, 0, 0}, false},
        {223, {100, 255, 128, 64, 1}, {9, 255, 128, 64}, true},
        {224, {0, 10, 20, 30, 0}, {10, 10, 20, 30}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        StageCalls stage;
        // Each case uses a fresh stage with screenBlank set in both the stage and the record, so
        // the call can be seen clearing both and revealing the background.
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

}  // namespace
}  // namespace kovra
