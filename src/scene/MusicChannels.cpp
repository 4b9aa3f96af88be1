/*
 * Keeps one music object per channel in a holder indexed from channel 1, plus one title display
 * for the last started track. Starting a track stops the old object outright and flushes
 * deletions. Fading out instead hands the object its fade and drops only the holder. Pause, resume
 * and restart reach each object's stream directly. Stepping through the music order searches for a
 * heard track and starts it on channel 1.
 */
#include "scene/MusicChannels.h"

#include <memory>

#include "data/DefinitionTable.h"
#include "data/SettingOffsets.h"
#include "platform/Log.h"
#include "scene/CObjectManager.h"

namespace kovra {

MusicChannels::MusicChannels(CObjectManager& objects, SoundServices& sound) : objects_(objects), sound_(sound) {}

CBGM* MusicChannels::Music(int channel) const {
    // Channels count from 1, so channel 1 reads slot 0; the channel must be 1 or 2.
    return static_cast<CBGM*>(channels_[static_cast<size_t>(channel - 1)].Get());
}

void MusicChannels::StartMusic(int channel, int32_t track, int32_t fadeTime, int32_t volume,
                               int32_t startVolume, int32_t startPosition) {
    // The old stream stops before the new one starts.
    StopNow(channel);
    Holder(channel) = objects_.AddObject(
        std::make_unique<CBGM>(objects_, sound_, track, fadeTime, volume, startVolume, startPosition));
    if (title_) {
        title_->Close();
        title_.Reset();
    }
    // A title opens only when the setting is on and a maker is set; otherwise title_ stays empty
    // after the close above.
    if (sound_.settings.Get(settings::kShowMusicTitle) != 0 && makeTitle) title_ = makeTitle(track);
}

void MusicChannels::StopNow(int channel) {
    ObjectHolder& holder = Holder(channel);
    if (!holder) return;
    holder->Release();
    holder.Reset();
    // Flushing here removes the released object before StartMusic adds the new one.
    objects_.FlushDeletions();
}

void MusicChannels::FadeOut(int channel, int32_t time) {
    ObjectHolder& holder = Holder(channel);
    if (!holder) return;
    Music(channel)->FadeOut(FadeFrames(time));
    // Only the holder is dropped; the object keeps its fade, and the channel can take a new track
    // at once.
    holder.Reset();
}

void MusicChannels::FadeTo(int channel, int32_t time, int32_t volume) {
    if (CBGM* music = Music(channel)) music->FadeTo(time, volume);
}

void MusicChannels::Restart(int channel) {
    CBGM* music = Music(channel);
    if (music && music->Stream()) music->Stream()->Restart();
}

void MusicChannels::PauseMusic() {
    for (int channel = 1; channel <= kChannels; ++channel) {
        CBGM* music = Music(channel);
        if (music && music->Stream()) music->Stream()->Pause();
    }
}

void MusicChannels::ResumeMusic() {
    for (int channel = 1; channel <= kChannels; ++channel) {
        CBGM* music = Music(channel);
        if (music && music->Stream()) music->Stream()->Resume();
    }
}

void MusicChannels::PreviousTrack(int32_t& currentTrack) { StepTrack(currentTrack, -1); }

void MusicChannels::NextTrack(int32_t& currentTrack) { StepTrack(currentTrack, 1); }

bool MusicChannels::Heard(int32_t track) const {
    const std::vector<int32_t>& heard = sound_.settings.musicHeard;
    // A track counts as heard only when it lies within both the heard list and the music list and
    // its entry is non-zero; −1 gives false.
    return track >= 0 && static_cast<size_t>(track) < heard.size() &&
           static_cast<size_t>(track) < sound_.definition.GetTable(tableno::kMusic).RowCount() &&
           heard[static_cast<size_t>(track)] != 0;
}

void MusicChannels::StepTrack(int32_t& currentTrack, int step) {
    const Table& order = sound_.definition.GetTable(tableno::kMusicOrder);
    const auto rows = static_cast<int64_t>(order.RowCount());
    if (rows == 0) return;
    // Where the current track stands: the start for none, −1 for a track the order lacks.
    int64_t position = 0;
    if (currentTrack >= 0) {
        position = -1;
        for (int64_t row = 0; row < rows; ++row) {
            if (order.rows[static_cast<size_t>(row)].Int(0) == currentTrack) {
                position = row;
                break;
            }
        }
    }
    // One pass over the order at most: with nothing heard, nothing plays.
    for (int64_t tried = 0; tried < rows; ++tried) {
        // Wraps around. With 5 rows, back from 0 gives 4 and forward from 4 gives 0. For a track
        // the order lacks (position −1), forward starts at row 0 and back at row 4.
        position = step < 0 ? (position - 1 < 0 ? rows - 1 : position - 1)
                            : (position + 1 == rows ? 0 : position + 1);
        const int32_t track = order.rows[static_cast<size_t>(position)].Int(0);
        if (Heard(track)) {
            currentTrack = track;
            // Replaces whatever channel 1 held, at 100 percent from the track's start with a fade
            // time of 0.
            StartMusic(1, track, 0, 100, 0, 0);
            return;
        }
    }
    log::Info("no track of the music order has been heard");
}

}  // namespace kovra
