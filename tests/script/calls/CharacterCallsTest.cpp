// The character calls: what each writes in the position's record, what the live character
// does, when the script waits and when the wait is over, the queries, the replay rules, and
// the positions and shifts that would otherwise strand a character.

#include <gtest/gtest.h>

#include <cstring>

#include "script/calls/StageCallSupport.h"

namespace kovra {
namespace {

using test::StageCalls;

constexpr int32_t kNoWait = 1;

TEST(CharacterCalls, ShowingRecordsFirstAndEntersUnlessTheScreenIsHidden) {
    StageCalls stage;
    // Hidden (no background yet): in place at once, no wait whatever the argument says.
    stage.Call(260, {0, 27, 1, 100, 0, 9, 10, 20, 30});
    const CharacterRecord& r = stage.Record(27);
    EXPECT_EQ(r.number, 0);
    EXPECT_EQ(r.alpha, 256);
    EXPECT_EQ(r.scale[0], 256);
    EXPECT_EQ(r.drawingFlag, 128);
    EXPECT_EQ(r.creationMode, 9);
    EXPECT_EQ(r.creationValues[2], 30);
    CStand* placed = stage.cast.Live(27);
    ASSERT_NE(placed, nullptr);
    EXPECT_EQ(placed->GetX(), 100);
    EXPECT_EQ(placed->GetAlpha(), 256);
    EXPECT_EQ(stage.context.scriptState, scriptstate::kRunning);

    // In view: the entrance plays and the script waits for it.
    stage.ShowScene();
    stage.Call(260, {1, 28, 3, 100, 0, 0, 0, 0, 0});
    EXPECT_EQ(stage.context.scriptState, scriptstate::kCharacter);
    EXPECT_EQ(stage.context.waitObject, 28);
    EXPECT_EQ(stage.context.waitKind, 0);
    EXPECT_EQ(stage.cast.Live(28)->GetY(), 150);
    for (int frame = 0; frame < 59; ++frame) {
        stage.Frame();
        EXPECT_FALSE(stage.WaitOver()) << frame;
    }
    stage.Frame();
    EXPECT_TRUE(stage.WaitOver());

    // A position in use keeps its recorded colour when the call gives none, and the live
    // character changes its picture in place.
    stage.context.scriptState = scriptstate::kRunning;
    stage.Call(260, {1, 27, 0, 100, kNoWait, 0, 1, 2, 3});
    EXPECT_EQ(r.number, 1);
    EXPECT_EQ(r.creationMode, 9);
    EXPECT_EQ(stage.cast.Live(27), placed);
    EXPECT_TRUE(placed->IsBusy());
    EXPECT_EQ(stage.context.scriptState, scriptstate::kRunning);

    // Off stage: at once and never a wait.
    stage.Call(260, {0, 30, 1, 100, 0, 0, 0, 0, 0});
    EXPECT_EQ(stage.context.scriptState, scriptstate::kRunning);
    EXPECT_FALSE(stage.cast.Live(30)->IsBusy());
}

TEST(CharacterCalls, ShowingEndsARunningTransition) {
    StageCalls stage;
    stage.ShowScene();
    CActionObject* transition = stage.Rectangle(1, 1);
    stage.manager.Stage().activeTransition = transition;
    stage.Call(260, {0, 28, 0, 0, kNoWait, 0, 0, 0, 0});
    EXPECT_TRUE(transition->IsDeleted());
    EXPECT_FALSE(stage.manager.Stage().activeTransition);
}

TEST(CharacterCalls, HidingAllWaitsForTheLowestCharacterOnStage) {
    StageCalls stage;
    stage.ShowScene();
    for (int position : {26, 20, 27}) stage.Call(266, {0, position, 0, 0, 0, 0});
    stage.Call(261, {-1, 0, 100, 0});
    for (int position = 0; position < stage::kPositions; ++position) {
        EXPECT_EQ(stage.Record(position).number, -1);
    }
    EXPECT_EQ(stage.context.scriptState, scriptstate::kCharacter);
    EXPECT_EQ(stage.context.waitObject, 20);
    EXPECT_NE(stage.cast.Live(20), nullptr);
    EXPECT_EQ(stage.cast.Live(26), nullptr);  // forgotten, fading out on its own
    EXPECT_EQ(stage.manager.Stage().backgroundObject.Get()->IsDeleted(), false);

    // While the screen is hidden they go at once.
    StageCalls hidden;
    hidden.Call(266, {0, 26, 0, 0, 0, 0});
    CStand* stand = hidden.cast.Live(26);
    hidden.Call(261, {26, 0, 100, 0});
    EXPECT_TRUE(stand->IsDeleted());
    EXPECT_EQ(hidden.context.scriptState, scriptstate::kRunning);
}

TEST(CharacterCalls, ShiftingMovesTheRecordAndTheCharacter) {
    StageCalls stage;
    stage.ShowScene();
    stage.Call(260, {1, 26, 0, 0, kNoWait, 9, 1, 2, 3});
    stage.Call(268, {26, 0, 5, 6, 0, 0});
    CStand* stand = stage.cast.Live(26);
    stage.Call(262, {26, 27, 100, 0});
    EXPECT_EQ(stage.Record(26).number, -1);
    EXPECT_EQ(stage.Record(27).number, 1);
    EXPECT_EQ(stage.Record(27).position[0], 5);
    EXPECT_EQ(stage.Record(27).creationMode, 9);
    EXPECT_EQ(stage.cast.Live(27), stand);
    EXPECT_EQ(stage.cast.Live(26), nullptr);
    EXPECT_EQ(stage.context.waitKind, 1);
    EXPECT_EQ(stage.context.waitObject, 27);
    for (int frame = 0; frame < 60; ++frame) stage.Frame();
    EXPECT_TRUE(stage.WaitOver());
    EXPECT_EQ(stand->GetX(), 105);

    // Onto an occupied position the occupant leaves; onto itself nothing happens; a time of
    // 1 moves in no frames.
    stage.Call(260, {0, 28, 0, 0, kNoWait, 0, 0, 0, 0});
    CStand* occupant = stage.cast.Live(28);
    stage.Call(262, {27, 28, 1, kNoWait});
    EXPECT_TRUE(occupant->IsDeleted());
    EXPECT_EQ(stand->GetX(), 5);
    stage.Call(262, {28, 28, 100, kNoWait});
    EXPECT_EQ(stage.Record(28).number, 1);
    EXPECT_EQ(stage.cast.Live(28), stand);

    // Into column 1: both records empty and the character leaves after its slide.
    stage.Call(262, {28, 30, 50, kNoWait});
    EXPECT_EQ(stage.Record(28).number, -1);
    EXPECT_EQ(stage.Record(30).number, -1);
    ObjectHolder leaving(stand);
    for (int frame = 0; frame < 31; ++frame) stage.Frame();
    EXPECT_FALSE(leaving);
}

TEST(CharacterCalls, PlacingLeavesAnInvisibleCharacterThatExists) {
    StageCalls stage;
    stage.ShowScene();
    stage.Call(266, {0, 28, 0, 0, 0, 0});
    EXPECT_EQ(stage.Call(310, {28}), 1);
    EXPECT_EQ(stage.Record(28).alpha, 0);
    CStand* stand = stage.cast.Live(28);
    EXPECT_EQ(stand->GetAlpha(), 0);
    EXPECT_EQ(stand->GetDrawFlags(), 128);

    // Placed over a visible character: recorded invisible too, so a load agrees with play.
    stage.Call(286, {28, 0, 3, 100, 0, 0});
    EXPECT_EQ(stage.Record(28).alpha, 256);
    stage.Call(266, {1, 28, 0, 0, 0, 0});
    EXPECT_EQ(stage.Record(28).alpha, 0);
    EXPECT_EQ(stage.Record(28).number, 1);
    EXPECT_EQ(stage.cast.Live(28)->GetAlpha(), 0);
    EXPECT_TRUE(stand->IsDeleted());
}

TEST(CharacterCalls, ActionsWriteTheRecordAndDriveTheCharacter) {
    struct Case {
        uint32_t number;
        std::initializer_list<int32_t> arguments;
        size_t offset;  // of the first record field written
        std::vector<int32_t> recorded;
        ActionChannel channel;
        int32_t waitKind;  // −1: the call cannot wait
    };
    const Case cases[] = {
        {268, {28, 10, 7, -3, 0, 1}, 4, {7, -3}, ActionChannel::Position, 1},
        {269, {28, 10, 50, 200, 0, 1}, 48, {128, 512}, ActionChannel::Scale, 2},
        {270, {28, 50, 100, 50, 100, 200, 0}, 56, {50, 256, 256, 128, 512}, ActionChannel::ScalePulse, -1},
        {271, {28, 10, 90, 0, 1}, 76, {16384, 0}, ActionChannel::RotateZ, 3},
        {272, {28, 10, 9000, 0, 1}, 80, {16384}, ActionChannel::SpinZ, 4},
        {274, {28, 10, 90, 180, 0, 1}, 96, {16384, 32768, 0, 0}, ActionChannel::RotateXY, 5},
        {277, {28, 50, 2, 8, 10, 0, 1}, 132, {0, 0, 0}, ActionChannel::Quake, 7},
        {279, {28, 10, 4, 5, 6, 0, 1}, 144, {4, 5, 6}, ActionChannel::WaveA, 8},
        {284, {28, 10, 3, 50, 4, 2, 0, 1}, 180, {3, 128, 4, 2}, ActionChannel::Blur, 11},
        {285, {28, 10, 5, 1, 30, 3, 50, 100, 100, 0, 1}, 196, {5, 1, 128, 128, 30, 256, 256},
         ActionChannel::Trail, 12},
        {286, {28, 10, 4, 50, 0, 1}, 28, {256, 128, 0}, ActionChannel::Fade, 13},
        {287, {28, 50, 50, 100, 0}, 36, {50, 128, 256}, ActionChannel::AlphaPulse, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        StageCalls stage;
        stage.ShowScene();
        // The record is written also for a position without a character.
        stage.Call(c.number, c.arguments);
        const auto* bytes = reinterpret_cast<const uint8_t*>(&stage.Record(28));
        std::vector<int32_t> recorded(c.recorded.size());
        std::memcpy(recorded.data(), bytes + c.offset, recorded.size() * 4);
        EXPECT_EQ(recorded, c.recorded);
        EXPECT_EQ(stage.context.scriptState, scriptstate::kRunning);

        stage.Call(260, {0, 28, 0, 0, kNoWait, 0, 0, 0, 0});
        stage.Call(c.number, c.arguments);
        EXPECT_FALSE(stage.cast.Live(28)->ChannelFinished(c.channel));
        if (c.waitKind < 0) continue;
        EXPECT_EQ(stage.context.scriptState, scriptstate::kCharacter);
        EXPECT_EQ(stage.context.waitKind, c.waitKind);
        EXPECT_FALSE(stage.WaitOver());
    }
    // A quake without a fade time records its values; one that dies away records amplitude 0.
    StageCalls stage;
    stage.Call(277, {28, 0, 2, 8, 10, 0, 0});
    EXPECT_EQ(stage.Record(28).quake[0], 2);
    EXPECT_EQ(stage.Record(28).quake[1], 8);
    EXPECT_EQ(stage.Record(28).quake[2], 6);
    stage.Call(277, {28, 50, 2, 8, 10, 0, 0});
    EXPECT_EQ(stage.Record(28).quake[0], 2);
    EXPECT_EQ(stage.Record(28).quake[1], 0);
}

TEST(CharacterCalls, QueueArgumentsAndQueuedWaits) {
    StageCalls stage;
    stage.ShowScene();
    stage.Call(260, {0, 28, 0, 0, kNoWait, 0, 0, 0, 0});
    CStand* stand = stage.cast.Live(28);
    stage.Call(268, {28, 100, 50, 0, 0, 0});  // a second's move, started now
    stage.Call(289, {28, 1});                 // then wait for the position
    stage.Call(269, {28, 10, 50, 50, 1, 0});  // and scale
    EXPECT_EQ(stand->QueuedCount(), 2u);
    for (int frame = 0; frame < 60; ++frame) stage.Frame();
    EXPECT_EQ(stand->GetX(), 50);
    EXPECT_EQ(stand->QueuedCount(), 0u);
    for (int frame = 0; frame < 6; ++frame) stage.Frame();
    EXPECT_EQ(stand->Value(ActionChannel::Scale, 0), 128);

    // Without the queue argument the queued work is done at once first.
    stage.Call(271, {28, 100, 90, 0, 0});      // a second's turn
    stage.Call(290, {28, 1});                  // wait for the scale: none runs, passes at once
    stage.Call(291, {28, 1});                  // wait for the turn
    stage.Call(268, {28, 10, 0, 0, 1, 0});     // then move back
    EXPECT_EQ(stand->QueuedCount(), 2u);
    stage.Call(269, {28, 10, 100, 100, 0, 0});
    EXPECT_EQ(stand->QueuedCount(), 0u);
    EXPECT_FALSE(stand->ChannelFinished(ActionChannel::Position));

    stage.Call(288, {28, 0});
    EXPECT_EQ(stage.context.waitKind, 0);
    EXPECT_FALSE(stage.WaitOver());
    for (int frame = 0; frame < 60; ++frame) stage.Frame();
    EXPECT_TRUE(stage.WaitOver());
    stage.Call(301, {28, 0});
    EXPECT_EQ(stage.context.waitKind, 13);
}

TEST(CharacterCalls, WaitsReleaseWithoutACharacterOrAValidPosition) {
    StageCalls stage;
    for (int32_t position : {5, 87, -1, 1000}) {
        stage.Call(288, {position, 0});
        EXPECT_EQ(stage.context.scriptState, scriptstate::kCharacter);
        EXPECT_TRUE(stage.WaitOver()) << position;
    }
    // Calls on positions outside 0..86 do nothing and answer 0.
    stage.Call(260, {0, 87, 0, 0, kNoWait, 0, 0, 0, 0});
    stage.Call(268, {-5, 0, 1, 1, 0, 0});
    stage.Call(262, {28, 100, 0, kNoWait});
    EXPECT_EQ(stage.Call(310, {87}), 0);
    EXPECT_EQ(stage.Call(302, {-1}), 0);
    EXPECT_EQ(stage.Call(308, {90}), 0);
}

TEST(CharacterCalls, QueriesAnswerFromTheLiveCharacter) {
    StageCalls stage;
    stage.ShowScene();
    stage.Call(260, {0, 27, 0, 0, kNoWait, 0, 0, 0, 0});
    stage.Call(268, {27, 0, 12, -4, 0, 0});
    EXPECT_EQ(stage.Call(302, {27}), 12);
    EXPECT_EQ(stage.Call(303, {27}), -4);
    EXPECT_EQ(stage.Call(304, {27}), 112);
    EXPECT_EQ(stage.Call(305, {27}), -4);
    EXPECT_EQ(stage.Call(306, {27}), 380);
    EXPECT_EQ(stage.Call(307, {27}), 540);
    EXPECT_EQ(stage.Call(308, {27}), 40);
    EXPECT_EQ(stage.Call(309, {27}), 60);
    // An empty position answers 0 even when its record still holds an old offset.
    stage.Call(267, {27, 0});
    EXPECT_EQ(stage.Record(27).position[0], 12);
    EXPECT_EQ(stage.Call(302, {27}), 0);
    EXPECT_EQ(stage.Call(310, {27}), 0);
}

TEST(CharacterCalls, ReplayingOnlyRecordsAndQueriesRebuildTheCharacter) {
    StageCalls stage;
    stage.ShowScene();
    stage.context.replayMode = true;
    stage.Call(260, {1, 27, 1, 100, 0, 0, 0, 0, 0});
    stage.Call(268, {27, 100, 20, 0, 0, 1});
    EXPECT_EQ(stage.cast.Live(27), nullptr);
    EXPECT_EQ(stage.context.scriptState, scriptstate::kRunning);
    EXPECT_EQ(stage.Call(304, {27}), 120);
    ASSERT_NE(stage.cast.Live(27), nullptr);
    EXPECT_FALSE(stage.cast.Live(27)->IsBusy());
    stage.Call(261, {27, 0, 100, 0});
    EXPECT_TRUE(stage.cast.Live(27) == nullptr);
}

TEST(CharacterCalls, ARestoredCharacterLooksAsItDidInPlay) {
    StageCalls stage;
    stage.ShowScene();
    stage.Call(260, {1, 27, 2, 100, kNoWait, 9, 255, 128, 64});
    stage.Call(268, {27, 50, 10, 20, 0, 0});
    stage.Call(269, {27, 50, 150, 50, 0, 0});
    stage.Call(271, {27, 50, 45, 0, 0});
    stage.Call(286, {27, 50, 3, 50, 0, 0});
    stage.Call(284, {27, 50, 3, 40, 2, 1, 0, 0});
    for (int frame = 0; frame < 40; ++frame) stage.Frame();
    CStand* played = stage.cast.Live(27);

    StageCalls loaded;
    loaded.ShowScene();
    CStand* restored = loaded.cast.Restore(27, stage.Record(27));
    ASSERT_NE(restored, nullptr);
    EXPECT_EQ(restored->GetX(), played->GetX());
    EXPECT_EQ(restored->GetY(), played->GetY());
    EXPECT_EQ(restored->GetAlpha(), played->GetAlpha());
    EXPECT_EQ(restored->GetDrawFlags(), played->GetDrawFlags());
    EXPECT_EQ(restored->ComposedLook(), played->ComposedLook());
    for (ActionChannel channel : {ActionChannel::Scale, ActionChannel::RotateZ, ActionChannel::Blur}) {
        for (int i = 0; i < 2; ++i) {
            EXPECT_EQ(restored->Value(channel, i), played->Value(channel, i));
        }
    }
    EXPECT_FALSE(restored->IsBusy());
}

}  // namespace
}  // namespace kovra
