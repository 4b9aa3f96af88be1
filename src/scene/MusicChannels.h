#pragma once
// The two music channels: each holds at most one music object. Everything that starts, stops,
// pauses or steps through music goes through here: the music engine calls, the window's
// activation, the boss key and the music mode's previous and next commands.

#include <cstdint>
#include <functional>
#include <vector>

#include "scene/CBGM.h"
#include "scene/ObjectHolder.h"
#include "scene/SoundServices.h"

namespace kovra {

class CObjectManager;

class MusicChannels {
public:
    static constexpr int kChannels = 2;

    MusicChannels(CObjectManager& objects, SoundServices& sound);

    /// The music object of channel 1 or 2; null when it holds none.
    CBGM* Music(int channel) const;

    /// Replaces the channel's music (the old one stops before the new one starts) with music-list
    /// row `track`, fading from `startVolume` to `volume` percent over `fadeTime` hundredths
    /// of a second, from `startPosition` thousandths of the track. The title display of the
    /// previous track closes, and a new one opens when the player shows titles.
    void StartMusic(int channel, int32_t track, int32_t fadeTime, int32_t volume, int32_t startVolume,
                    int32_t startPosition);
    /// The channel's music stops at once.
    void StopNow(int channel);
    /// The channel's music fades out over `time` hundredths of a second and ends; the channel
    /// is free at once, so a track started next cross-fades with it.
    void FadeOut(int channel, int32_t time);
    /// The channel's music fades to `volume` percent over `time` hundredths of a second.
    void FadeTo(int channel, int32_t time, int32_t volume);
    /// The channel's music plays again from its start.
    void Restart(int channel);
    /// Both channels pause, and resume from the frame they paused at (looping as before).
    void PauseMusic();
    void ResumeMusic();
    /// The heard track before or after `currentTrack` in the music mode's play order, which
    /// becomes current and plays on channel 1. Nothing when no track of the order was heard.
    void PreviousTrack(int32_t& currentTrack);
    void NextTrack(int32_t& currentTrack);

    /// Makes the title display of a track (added to the scene) or null; may be empty.
    std::function<CObject*(int32_t track)> makeTitle;

private:
    ObjectHolder& Holder(int channel) { return channels_[static_cast<size_t>(channel - 1)]; }
    /// Searches the play order from `currentTrack` by `step` (±1) for a heard track.
    void StepTrack(int32_t& currentTrack, int step);
    bool Heard(int32_t track) const;

    CObjectManager& objects_;
    SoundServices& sound_;
    ObjectHolder channels_[kChannels];
    ObjectHolder title_;
};

}  // namespace kovra
