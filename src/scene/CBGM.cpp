/*
 * Plays one music-list row as a registered sound object. The constructor checks the row, opens the
 * stream, sets up the volume fade and starts playback. Each Update then advances the fade and the
 * voice ducking, re-applies the volume, and releases the object once it has faded out.
 */
#include "scene/CBGM.h"

#include <algorithm>
#include <string>

#include "data/DefinitionTable.h"
#include "data/SettingOffsets.h"
#include "platform/Log.h"

namespace kovra {

CBGM::CBGM(CObjectManager& manager, SoundServices& sound, int32_t row, int32_t fadeTime, int32_t volume,
           int32_t startVolume, int32_t startPosition)
    : CSoundObject(manager, sound) {
    number_ = row;
    // Registered before any early return, because the destructor removes this object from the list
    // without checking whether it is there.
    sound_.registry.musics_.push_back(this);
    const Table& music = sound_.definition.GetTable(tableno::kMusic);
    if (row < 0 || static_cast<size_t>(row) >= music.RowCount()) {
        log::Error("music track %d is not in the music list", row);
        Release();
        return;
    }
    const TableRow& entry = music.rows[static_cast<size_t>(row)];
    loopStart_ = entry.Int(0);
    rowVolume_ = entry.Int(1);
    auto stream = std::make_unique<CWaveStream>(sound_.mixer, sound_.pack);
    const std::string& name = entry.Text(0);
    if (!stream->OpenStream(name + ".wav") && !stream->OpenStream(name + ".ogg")) {
        log::Warning("music %s: neither .wav nor .ogg can be played", log::Printable(name).c_str());
        Release();
        return;
    }
    stream_ = std::move(stream);
    const int32_t frames = FadeFrames(fadeTime);
    // A fade of zero frames, or skipping, sets the target volume at once.
    if (frames == 0 || Skipping()) {
        volume_.SetLinear(0, volume, volume);
    } else {
        volume_.SetLinear(frames, startVolume, volume);
    }
    ApplyMusicVolume();
    // The position counts thousandths of the track.
    const int64_t frame = stream_->TotalFrames() / 100 * (int64_t{startPosition} / 10);
    if (loopStart_ < 0) {
        stream_->PlayFrom(frame);
    } else {
        stream_->PlayLooping(loopStart_, frame);
    }
    ApplyMusicVolume();
}

CBGM::~CBGM() {
    auto& musics = sound_.registry.musics_;
    musics.erase(std::find(musics.begin(), musics.end(), this));
}

void CBGM::Update() {
    AdvanceVolume();
    AdvanceDuck(settings::kVoiceLowersMusic);
    ApplyMusicVolume();
    ReleaseWhenFadedOut();
}

void CBGM::ApplyMusicVolume() {
    const int64_t scaled = ScaledVolume(settings::kMusicVolume);
    // The product is divided by 256 and then by 100 for the row's percentage, and integer division
    // truncates at each step.
    ApplyVolume(duck_.Value() * scaled / 256 * rowVolume_ / 100);
}

}  // namespace kovra
