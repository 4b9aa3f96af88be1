// The sound calls: what each records, what it plays unless replaying, and the waits on effects
// and music.

#include "script/calls/SoundCalls.h"

#include <gtest/gtest.h>

#include "CallDriver.h"
#include "StageCallSupport.h"
#include "scene/EffectChannels.h"
#include "scene/MusicChannels.h"
#include "scene/SoundSupport.h"
#include "script/ScriptContext.h"

namespace kovra {
namespace {

struct SoundCallScene : test::SoundScene, test::CallDriver {
    ScriptContext context;
    test::CountingControl control;
    EffectChannels effects;
    MusicChannels music{objects, *sound};
    SoundCallServices services{&context, &objects, sound.get(), &effects, &music, &settings, &control};

    SoundCallScene() {
        SetTexts({"Bell", "Nothing"});
        RegisterSoundCalls(dispatcher, services);
    }
    int32_t Call(uint32_t number, std::initializer_list<int32_t> arguments = {}) {
        return Dispatch(number, arguments);
    }
    GameStateRecord& Record() { return *context.record; }
    bool EffectWaitEnds(bool click = false) {
        ScriptFrameInput input;
        input.click = click;
        return EffectWaitOver(services, input);
    }
};

constexpr int32_t kBell = test::CallDriver::Text(0);

TEST(SoundCalls, EffectChannelsRecordAndPlay) {
    SoundCallScene scene;
    scene.Call(339, {2, kBell, 80, 0});
    ASSERT_NE(scene.effects.Effect(2), nullptr);
    EXPECT_EQ(TextOf(scene.Record().soundChannelNames[2]), "Bell");
    EXPECT_EQ(scene.Record().soundChannelVolumes[2], 80);
    CSE* first = scene.effects.Effect(2);
    scene.Call(339, {2, kBell, 60, 0});
    EXPECT_NE(scene.effects.Effect(2), first) << "a new effect replaces the channel's";
    EXPECT_TRUE(first->IsDeleted());

    // Played once: the record keeps what the channel played before.
    scene.Call(339, {3, kBell, 50, 1});
    EXPECT_EQ(TextOf(scene.Record().soundChannelNames[3]), "");
    EXPECT_NE(scene.effects.Effect(3), nullptr);

    scene.Call(342, {2, 100, 30});  // one second: 60 frames
    EXPECT_EQ(scene.Record().soundChannelVolumes[2], 30);
    scene.Frames(60);
    EXPECT_EQ(scene.effects.Effect(2)->Volume(), 30);

    // Channels outside the sixteen change nothing.
    scene.Call(339, {16, kBell, 80, 0});
    scene.Call(341, {99, 0, 1});
    scene.Call(342, {-1, 0, 10});
    EXPECT_EQ(scene.context.scriptState, scriptstate::kRunning);

    scene.Call(341, {-1, 0, 0});
    EXPECT_EQ(scene.effects.Effect(2), nullptr);
    EXPECT_EQ(scene.Record().soundChannelVolumes[2], 0);
}

TEST(SoundCalls, ReplayingOnlyRecords) {
    SoundCallScene scene;
    scene.context.replayMode = true;
    scene.Call(339, {1, kBell, 80, 0});
    scene.Call(345, {0, 90, 0});
    scene.Call(338, {kBell, 100, 1});
    scene.Call(344, {-1});
    EXPECT_EQ(TextOf(scene.Record().soundChannelNames[1]), "Bell");
    EXPECT_EQ(scene.Record().musicTrack, 0);
    EXPECT_EQ(scene.effects.Effect(1), nullptr);
    EXPECT_EQ(scene.music.Music(1), nullptr);
    scene.objects.FlushAdditions();
    EXPECT_TRUE(scene.sound->registry.Effects().empty());
    EXPECT_EQ(scene.context.scriptState, scriptstate::kRunning);
    EXPECT_EQ(scene.settings.musicHeard[0], 1) << "heard even in replay";
}

TEST(SoundCalls, EffectWaits) {
    SoundCallScene scene;
    // A one-shot effect awaited: the wait ends with its sound.
    scene.Call(338, {kBell, 100, 1});
    EXPECT_EQ(scene.context.scriptState, scriptstate::kSoundEffect);
    scene.Frame();
    EXPECT_FALSE(scene.EffectWaitEnds());
    scene.Frames(8);
    EXPECT_TRUE(scene.EffectWaitEnds());

    // Waiting on every channel: a click ends the one-shot effects at once.
    scene.Call(338, {kBell, 100, 0});
    scene.Call(344, {-1});
    EXPECT_EQ(scene.context.soundWait, -1);
    EXPECT_FALSE(scene.EffectWaitEnds());
    EXPECT_TRUE(scene.EffectWaitEnds(true));

    // An empty channel sets no wait; a stop with wait on one does, ending next frame.
    scene.context.scriptState = scriptstate::kRunning;
    scene.Call(344, {5});
    EXPECT_EQ(scene.context.scriptState, scriptstate::kRunning);
    scene.Call(341, {5, 0, 1});
    EXPECT_EQ(scene.context.scriptState, scriptstate::kSoundEffect);
    EXPECT_TRUE(scene.EffectWaitEnds());

    // A channel's effect stopped with wait is awaited until its fade-out ends.
    scene.Call(339, {4, kBell, 100, 0});
    scene.Call(341, {4, 50, 1});  // 30 frames
    scene.Frames(29);
    EXPECT_FALSE(scene.EffectWaitEnds());
    scene.Frame();
    EXPECT_TRUE(scene.EffectWaitEnds());

    // Skipping plays no one-shot effect.
    scene.control.skipping = true;
    scene.Call(338, {kBell, 100, 1});
    scene.objects.FlushAdditions();
    EXPECT_TRUE(scene.sound->registry.Effects().empty());
}

TEST(SoundCalls, MusicRecordsHeardAndWaits) {
    SoundCallScene scene;
    scene.Call(345, {0, 90, 0});
    EXPECT_EQ(scene.Record().musicTrack, 0);
    EXPECT_EQ(scene.Record().musicVolume, 90);
    EXPECT_EQ(scene.settings.musicHeard[0], 1);
    EXPECT_EQ(scene.control.settingsWritten, 1);
    EXPECT_EQ(scene.Call(358), 0);
    CBGM* playing = scene.music.Music(1);
    ASSERT_NE(playing, nullptr);
    scene.Call(345, {0, 50, 0});  // the same track recorded with a volume: nothing at all
    EXPECT_EQ(scene.music.Music(1), playing);
    EXPECT_EQ(scene.Record().musicVolume, 90);
    EXPECT_EQ(scene.control.settingsWritten, 1);

    // A once-only track records no music; channel 2 leaves channel 1 alone.
    scene.Call(346, {1, 100, 0});
    EXPECT_EQ(scene.Call(359), -1);
    EXPECT_EQ(scene.music.Music(1), playing);
    ASSERT_NE(scene.music.Music(2), nullptr);

    // A track outside the list changes nothing.
    scene.Call(345, {7, 100, 0});
    EXPECT_EQ(scene.Record().musicTrack, 0);
    EXPECT_EQ(scene.music.Music(1), playing);

    // The stop fades out over time × 3 ÷ 5 frames; the wait ends with the fade.
    scene.Call(349, {100, 1});
    EXPECT_EQ(scene.Call(358), -1);
    EXPECT_EQ(scene.music.Music(1), nullptr);
    EXPECT_EQ(scene.context.musicWait, -1);
    EXPECT_EQ(scene.context.scriptState, scriptstate::kMusic);
    scene.Frames(59);
    EXPECT_FALSE(MusicWaitOver(scene.services));
    scene.Frame();
    EXPECT_TRUE(MusicWaitOver(scene.services));

    // A position wait in tenths of a second: half a second into the track.
    scene.Call(345, {0, 100, 0});
    scene.Call(357, {3, 1});
    scene.Call(357, {2, 0});
    EXPECT_EQ(scene.context.musicWait, 5);
    scene.Frames(28);
    EXPECT_FALSE(MusicWaitOver(scene.services));
    scene.Frames(3);
    EXPECT_TRUE(MusicWaitOver(scene.services));
    scene.Call(353);
    EXPECT_EQ(scene.music.Music(1), nullptr);
    EXPECT_TRUE(MusicWaitOver(scene.services)) << "no music on channel 1";
}

}  // namespace
}  // namespace kovra
