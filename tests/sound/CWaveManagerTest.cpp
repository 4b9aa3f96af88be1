// The cache of sounds held whole: one decode per name whatever its case, a duplicate per user,
// the source gone with its last duplicate, the master volume, the system sounds' names.

#include "sound/CWaveManager.h"

#include <gtest/gtest.h>

#include "MixerSupport.h"
#include "platform/MemoryAudioOutput.h"
#include "sound/Mixer.h"
#include "sound/SystemSounds.h"
#include "sound/WavFile.h"
#include "support/TempFolder.h"

namespace kovra {
namespace {

// Writes each name as a three-sample, 16-bit mono, 22,050 Hz WAV into a temporary folder, then
// adds that folder to the pack the manager reads from.
struct WaveScene {
    test::TempFolder folder;
    CPack pack;
    platform::MemoryAudioOutput output;
    Mixer mixer{output};

    explicit WaveScene(std::initializer_list<const char*> names) {
        for (const char* name : names) folder.Write(name, EncodeWav(test::Pcm(1, 16, 22050), test::Samples16({100, 200, 300})));
        pack.AddFolder(folder.Path());
    }
};

TEST(CWaveManager, DecodesEachNameOnceAndLetsItGoWithItsLastUser) {
    WaveScene scene({"Door.wav"});
    CWaveManager waves(scene.mixer, scene.pack);
    CWave* first = waves.Get("Door.wav");
    CWave* second = waves.Get("DOOR.WAV");  // the same entry, the same source
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    // Each Get hands out its own CWave with its own buffer. The two names differ only in case, so
    // they share one decoded source, and SourceCount stays 1.
    EXPECT_NE(first, second);
    EXPECT_NE(first->Buffer(), second->Buffer()) << "each user plays its own duplicate";
    EXPECT_EQ(waves.SourceCount(), 1u);
    EXPECT_EQ(waves.HandedOutCount(), 2u);

    // Put accepts only a wave the manager handed out, even when the name matches, and accepts it
    // once. The source stays until the last duplicate from it comes back, then SourceCount drops
    // to 0.
    CWave stranger("Door.wav", nullptr);
    EXPECT_FALSE(waves.Put(&stranger));
    EXPECT_TRUE(waves.Put(first));
    EXPECT_EQ(waves.SourceCount(), 1u);
    EXPECT_FALSE(waves.Put(first)) << "given back once";
    EXPECT_TRUE(waves.Put(second));
    EXPECT_EQ(waves.SourceCount(), 0u);
    // A name absent from the pack gives null.
    EXPECT_EQ(waves.Get("Missing.wav"), nullptr);
}

TEST(CWaveManager, TheMasterVolumeReachesSourcesAndLaterDuplicates) {
    WaveScene scene({"Bell.wav"});
    CWaveManager waves(scene.mixer, scene.pack);
    WavePtr held = LoadWave(waves, "Bell.wav");
    ASSERT_TRUE(held);
    waves.SetMasterVolume(128);
    WavePtr later = LoadWave(waves, "bell.wav");
    ASSERT_TRUE(later);
    // A duplicate made after the master volume is set to 128 reads −602, while the one made before
    // keeps 0. Setting that earlier one to 64 later reads −1204.
    EXPECT_EQ(later->Buffer()->Volume(), -602);
    EXPECT_EQ(held->Buffer()->Volume(), 0) << "a duplicate keeps the volume it started with";
    SetWaveVolume(*held, 64);
    EXPECT_EQ(held->Buffer()->Volume(), -1204);
    // Releasing both WavePtr holders returns the duplicates, and the manager then drops the
    // source.
    held.reset();
    later.reset();
    EXPECT_EQ(waves.SourceCount(), 0u);
}

TEST(SystemSounds, LoadEveryNameOrNameTheFirstMissing) {
    WaveScene scene({"SystemSE_Cursor.wav", "SystemSE_Select.wav", "SystemSE_Cancel.wav", "SystemSE_Fail.wav"});
    CWaveManager waves(scene.mixer, scene.pack);
    SystemSounds sounds;
    std::string missing;
    // Loading stops at the first sound whose file is absent and reports its name without the
    // extension. Here the first four exist, so SystemSE_Menu is named.
    EXPECT_FALSE(sounds.Load(waves, missing));
    EXPECT_EQ(missing, "SystemSE_Menu");

    WaveScene whole({"SystemSE_Cursor.wav", "SystemSE_Select.wav", "SystemSE_Cancel.wav", "SystemSE_Fail.wav",
                     "SystemSE_Menu.wav", "SystemSE_Save.wav", "SystemSE_Start.wav", "SystemSE_Mascot.wav"});
    CWaveManager all(whole.mixer, whole.pack);
    SystemSounds loaded;
    ASSERT_TRUE(loaded.Load(all, missing));
    loaded.Play(1, 100);
    // Only the index that was played reports playing. Index 2 was never started.
    EXPECT_TRUE(loaded.IsPlaying(1));
    EXPECT_FALSE(loaded.IsPlaying(2));
    loaded.Play(8, 100);  // outside the eight: nothing
    EXPECT_FALSE(loaded.IsPlaying(8));
}

}  // namespace
}  // namespace kovra
