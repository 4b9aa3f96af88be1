// Music, effects and voices as scene objects: their volumes through the player's settings and
// the duck, their fades and ends, and the two music channels.

#include <gtest/gtest.h>

#include "data/SettingOffsets.h"
#include "scene/CBGM.h"
#include "scene/CSE.h"
#include "scene/EffectChannels.h"
#include "scene/MusicChannels.h"
#include "scene/SoundSupport.h"
#include "scene/VoiceChannel.h"
#include "sound/WaveVolume.h"

namespace kovra {
namespace {

using test::SoundScene;

int32_t BufferVolume(const CSoundObject& object) { return object.Sound()->Buffer()->Volume(); }

// 100 % at the full music volume on a row of 80 % is 204 of 256; a voice halves it within 32
// frames and its end brings it back as fast.
TEST(SoundObjects, MusicDucksUnderAVoiceAndRecovers) {
    SoundScene scene;
    scene.settings.Set(settings::kVoiceLowersMusic, 1);
    auto* music = scene.objects.AddObject(std::make_unique<CBGM>(scene.objects, *scene.sound, 0, 0, 100, 0, 0));
    ASSERT_NE(music->Stream(), nullptr);
    EXPECT_EQ(BufferVolume(*music), VolumeToMillibels(204));
    scene.Frame();
    EXPECT_EQ(BufferVolume(*music), VolumeToMillibels(204));

    VoiceChannel voice(scene.objects, *scene.sound);
    ASSERT_TRUE(voice.Start("Line", 100));
    scene.Frames(31);
    EXPECT_GT(BufferVolume(*music), VolumeToMillibels(102));
    scene.Frame();
    EXPECT_EQ(BufferVolume(*music), VolumeToMillibels(102));

    // The switch off: the duck rises again while the voice still plays.
    scene.settings.Set(settings::kVoiceLowersMusic, 0);
    scene.Frames(32);
    EXPECT_EQ(BufferVolume(*music), VolumeToMillibels(204));
    scene.settings.Set(settings::kVoiceLowersMusic, 1);
    voice.Stop();
    scene.Frames(32);
    EXPECT_EQ(BufferVolume(*music), VolumeToMillibels(204));

    // The player's music volume at half: ((256 × (256 × 32 ÷ 64)) ÷ 256 × 80) ÷ 100 = 102.
    scene.settings.Set(settings::kMusicVolume, 32);
    scene.Frame();
    EXPECT_EQ(BufferVolume(*music), VolumeToMillibels(102));
}

// The sound hears of a volume only when it changes: a value set on the buffer behind the
// object's back stays until the object's own volume moves.
TEST(SoundObjects, TheSoundHearsOnlyChanges) {
    SoundScene scene;
    auto* music = scene.objects.AddObject(std::make_unique<CBGM>(scene.objects, *scene.sound, 0, 0, 100, 0, 0));
    scene.Frame();
    SoundBuffer* buffer = music->Sound()->Buffer();
    buffer->SetVolume(-1234);
    scene.Frames(3);
    EXPECT_EQ(buffer->Volume(), -1234) << "nothing sent while the volume stands";
    music->FadeTo(0, 50);
    scene.Frame();
    EXPECT_EQ(buffer->Volume(), VolumeToMillibels(50 * 256 / 100 * 80 / 100));
}

TEST(SoundObjects, LargeVolumesAndNegativeStartsStayInRange) {
    SoundScene scene;
    auto* music = scene.objects.AddObject(std::make_unique<CBGM>(scene.objects, *scene.sound, 0, 0, 100, 0, -500));
    EXPECT_EQ(music->Stream()->CurrentFrame(), 0) << "a negative start plays from the start";
    music->FadeTo(0, 50'000'000);  // v × 256 alone passes 32 bits
    scene.Frame();
    EXPECT_EQ(BufferVolume(*music), 0) << "full volume, not a wrapped one";
}

TEST(SoundObjects, FadesEndOnTheirFrame) {
    SoundScene scene;
    ObjectHolder music(scene.objects.AddObject(std::make_unique<CBGM>(scene.objects, *scene.sound, 0, 100, 100, 0, 0)));
    // A fade-in of one second is 60 frames.
    auto* bgm = static_cast<CBGM*>(music.Get());
    scene.Frames(59);
    EXPECT_LT(bgm->Volume(), 100);
    scene.Frame();
    EXPECT_EQ(bgm->Volume(), 100);

    bgm->FadeOut(60);
    scene.Frames(59);
    EXPECT_TRUE(music);
    scene.Frame();
    EXPECT_FALSE(music) << "released on the 60th update";
}

TEST(SoundObjects, EffectsEndWithTheirSoundOrLoopUntilFaded) {
    SoundScene scene;
    ObjectHolder once(scene.objects.AddObject(
        std::make_unique<CSE>(scene.objects, *scene.sound, -1, "Bell", 0, 100, 0, true, true)));
    ObjectHolder looped(scene.objects.AddObject(
        std::make_unique<CSE>(scene.objects, *scene.sound, 3, "Bell", 0, 100, 0, true, false)));
    EXPECT_TRUE(scene.sound->registry.AnyEffectAwaited());
    // 0.1 s of sound: gone once the mixer has played it.
    scene.Frames(6);
    EXPECT_TRUE(once);
    scene.Frames(2);
    EXPECT_FALSE(once);
    EXPECT_FALSE(scene.sound->registry.AnyEffectAwaited()) << "a channel effect is awaited only until its fade-in ends";
    scene.Frames(60);
    ASSERT_TRUE(looped);
    EXPECT_TRUE(IsPlaying(*static_cast<CSE*>(looped.Get())->Sound()));
    static_cast<CSE*>(looped.Get())->FadeOutEffect(true, 10);
    scene.Frames(10);
    EXPECT_FALSE(looped);

    // While skipping a one-shot effect ends at once.
    scene.objects.Stage().skipping = true;
    ObjectHolder skipped(scene.objects.AddObject(
        std::make_unique<CSE>(scene.objects, *scene.sound, -1, "Bell", 0, 100, 0, false, true)));
    scene.Frame();
    EXPECT_FALSE(skipped);
}

// The boss key silences the held effects and starts them over from their beginning, looping as
// before and at their volume.
TEST(SoundObjects, HeldEffectsStopAndStartOver) {
    SoundScene scene;
    EffectChannels channels;
    channels.Holder(4) = scene.objects.AddObject(
        std::make_unique<CSE>(scene.objects, *scene.sound, 4, "Bell", 0, 50, 0, false, false));
    CSE* effect = channels.Effect(4);
    scene.Frames(3);
    SoundBuffer* buffer = effect->Sound()->Buffer();
    ASSERT_GT(buffer->Position(), 0u);
    const int32_t volume = buffer->Volume();
    channels.StopSounds();
    EXPECT_FALSE(IsPlaying(*effect->Sound()));
    buffer->SetVolume(-10000);
    channels.RestartSounds();
    EXPECT_EQ(buffer->Position(), 0u);
    EXPECT_EQ(buffer->Status(), SoundBuffer::kStatusPlaying | SoundBuffer::kStatusLooping);
    EXPECT_EQ(buffer->Volume(), volume) << "the volume is sent again";
    channels.Release(4);
    EXPECT_EQ(channels.Effect(4), nullptr);
    EXPECT_TRUE(effect->IsDeleted());
}

TEST(SoundObjects, MissingSoundsReleaseThemselvesAtOnce) {
    SoundScene scene;
    ObjectHolder music(scene.objects.AddObject(std::make_unique<CBGM>(scene.objects, *scene.sound, 2, 0, 100, 0, 0)));
    ObjectHolder outside(scene.objects.AddObject(std::make_unique<CBGM>(scene.objects, *scene.sound, 9, 0, 100, 0, 0)));
    ObjectHolder effect(scene.objects.AddObject(
        std::make_unique<CSE>(scene.objects, *scene.sound, 0, "Nothing", 0, 100, 0, false, false)));
    VoiceChannel voice(scene.objects, *scene.sound);
    EXPECT_FALSE(voice.Start("Nothing", 100));
    scene.objects.FlushAdditions();
    scene.objects.FlushDeletions();
    EXPECT_FALSE(music);
    EXPECT_FALSE(outside);
    EXPECT_FALSE(effect);
    EXPECT_EQ(voice.Current(), nullptr);
}

TEST(MusicChannels, ChannelsReplaceTheirOwnMusicAndPauseTogether) {
    SoundScene scene;
    MusicChannels channels(scene.objects, *scene.sound);
    channels.StartMusic(1, 0, 0, 100, 0, 0);
    channels.StartMusic(2, 1, 0, 100, 0, 0);
    CBGM* first = channels.Music(1);
    channels.StartMusic(2, 0, 0, 100, 0, 0);
    EXPECT_EQ(channels.Music(1), first) << "channel 1 plays on";
    EXPECT_EQ(scene.sound->registry.Musics().size(), 2u) << "the old channel-2 music is gone at once";

    scene.Frames(30);
    channels.PauseMusic();
    EXPECT_EQ(first->Stream()->State(), CWaveStream::kPaused);
    channels.ResumeMusic();
    EXPECT_EQ(first->Stream()->State(), CWaveStream::kPlaying);

    // Start at 500 thousandths: half-way through the two-second track.
    channels.StartMusic(1, 0, 0, 100, 0, 500);
    EXPECT_EQ(channels.Music(1)->Stream()->CurrentFrame(), 88200 / 100 * 50);
}

TEST(MusicChannels, StepsThroughTheHeardTracksOfThePlayOrder) {
    struct Case {
        std::vector<int32_t> heard;
        int32_t current;
        int step;
        int32_t expected;  // −2: nothing plays
    };
    // The order is 2, 0, 1; row 2 names a track without a file, still a track.
    const Case cases[] = {
        {{1, 1, 1}, 0, +1, 1},   {{1, 1, 1}, 1, +1, 2},   {{1, 1, 0}, 1, +1, 0},  // wraps, skips unheard
        {{1, 1, 1}, 2, -1, 1},   {{1, 0, 1}, 0, -1, 2},   {{1, 1, 1}, -1, +1, 0},  // none: from the second row
        {{0, 0, 0}, 0, +1, -2},  {{0, 0, 0}, -1, -1, -2},                          // nothing heard
        {{1, 1, 1}, 7, +1, 2},                                                     // not in the order: from the first
    };
    for (const Case& c : cases) {
        SoundScene scene;
        MusicChannels channels(scene.objects, *scene.sound);
        scene.settings.musicHeard = c.heard;
        int32_t current = c.current;
        if (c.step > 0) {
            channels.NextTrack(current);
        } else {
            channels.PreviousTrack(current);
        }
        if (c.expected == -2) {
            EXPECT_EQ(current, c.current);
            EXPECT_EQ(channels.Music(1), nullptr);
        } else {
            EXPECT_EQ(current, c.expected) << "from " << c.current << " by " << c.step;
            ASSERT_NE(channels.Music(1), nullptr);
            EXPECT_EQ(channels.Music(1)->GetNumber(), c.expected);
        }
    }
}

}  // namespace
}  // namespace kovra
