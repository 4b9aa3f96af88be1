#pragma once
// A scene that plays sound into memory: the archive holds a looping music track, a once-only
// jingle, an effect and a voice line, all 16-bit mono WAVs at 44,100 Hz of a constant sample.
//
// Music-list rows: 0 "Song" (2 s, loop start 0, row volume 80), 1 "Jingle" (0.5 s, plays once,
// row volume 100), 2 "Nowhere" (no file). Play order (table #11): 2, 0, 1.

#include <memory>
#include <string>

#include "data/DefinitionTable.h"
#include "data/SystemDefinition.h"
#include "data/UserSettings.h"
#include "fs/CPack.h"
#include "platform/MemoryAudioOutput.h"
#include "scene/CObjectManager.h"
#include "scene/SoundServices.h"
#include "sound/MixerSupport.h"
#include "sound/WavFile.h"
#include "support/TempFolder.h"

namespace kovra::test {

inline std::vector<uint8_t> ConstantWav(double seconds, int16_t value) {
    std::vector<uint8_t> samples;
    const auto frames = static_cast<size_t>(seconds * 44100);
    for (size_t i = 0; i < frames; ++i) {
        samples.push_back(static_cast<uint8_t>(value));
        samples.push_back(static_cast<uint8_t>(static_cast<uint16_t>(value) >> 8));
    }
    return EncodeWav(Pcm(1, 16, 44100), samples);
}

inline TableRow MusicRow(const char* name, int32_t loopStart, int32_t volume) {
    TableRow row;
    row.texts = {name, ""};
    row.ints = {loopStart, volume};
    return row;
}

inline TableRow OrderRow(int32_t track) {
    TableRow row;
    row.ints = {track};
    return row;
}

struct SoundScene {
    TempFolder folder;
    CPack pack;
    platform::MemoryAudioOutput output;
    Mixer mixer{output};
    CWaveManager waves{mixer, pack};
    SystemDefinition definition;
    UserSettings settings;
    std::unique_ptr<SoundServices> sound;
    CObjectManager objects{800, 600};

    SoundScene() {
        folder.Write("Song.wav", ConstantWav(2, 1000));
        folder.Write("Jingle.wav", ConstantWav(0.5, 1000));
        folder.Write("Bell.wav", ConstantWav(0.1, 1000));
        folder.Write("Line.wav", ConstantWav(1, 1000));
        pack.AddFolder(folder.Path());
        definition.GetTable(tableno::kMusic).rows = {MusicRow("Song", 0, 80), MusicRow("Jingle", -1, 100),
                                                     MusicRow("Nowhere", 0, 100)};
        definition.GetTable(tableno::kMusicOrder).rows = {OrderRow(2), OrderRow(0), OrderRow(1)};
        settings.SetDefaults(definition);
        sound = std::make_unique<SoundServices>(mixer, pack, waves, settings, definition);
        output.Start(mixer);
    }
    ~SoundScene() { objects.DestroyAll(); }

    /// One game frame: the objects update, the scene takes its additions and deletions, and a
    /// frame of sound is mixed.
    void Frame() {
        objects.FlushAdditions();
        objects.UpdateAll();
        objects.FlushAdditions();
        objects.FlushDeletions();
        output.EndFrame();
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) Frame();
    }
};

}  // namespace kovra::test
