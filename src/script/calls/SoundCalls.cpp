/*
 * Registers calls 338 to 358 for sound effects on numbered channels, play-once effects and two
 * music channels. Each call writes channel names, volumes or music tracks into the game state
 * record before it checks for replay. Outside replay it then drives EffectChannels, MusicChannels
 * and the object manager. Waiting calls set the script state to kSoundEffect or kMusic and leave
 * soundWait or musicWait in the context. EffectWaitOver and MusicWaitOver read those values each
 * time they are polled to decide when the wait ends.
 */
#include "script/calls/SoundCalls.h"

#include <algorithm>
#include <memory>

#include "data/DefinitionTable.h"
#include "data/UserSettings.h"
#include "platform/Log.h"
#include "scene/CObjectManager.h"
#include "scene/EffectChannels.h"
#include "scene/MusicChannels.h"
#include "script/ScriptContext.h"
#include "script/calls/CallRegistration.h"
#include "script/calls/GameControl.h"

namespace kovra {
namespace {

class SoundCalls {
public:
    explicit SoundCalls(const SoundCallServices& services) : s_(services) {}

    GameStateRecord& Record() const { return *s_.context->record; }
    bool Replaying() const { return s_.context->replayMode; }
    void SetState(uint32_t state) const { s_.context->scriptState = state; }
    EffectChannels& Effects() const { return *s_.effects; }

    // Channels outside the sixteen would write past the record's arrays.
    static bool CheckChannel(int32_t channel, const char* call) {
        // Any channel outside the valid range is logged and refused, and the caller returns
        // without touching the record.
        if (EffectChannels::Valid(channel)) return true;
        log::Error("%s: sound-effect channel %d is outside 0..15", call, channel);
        return false;
    }

    // Stopping a channel uses this with an empty name and volume 0; every use clears the play-once
    // flag.
    void RecordChannel(int32_t channel, std::string_view name, int32_t volume) const {
        StoreText(Record().soundChannelNames[channel], name);
        Record().soundChannelVolumes[channel] = volume;
        Record().soundChannelPlayOnce[channel] = 0;
    }

    void PlayOnce(const EngineCall& call) const {
        // Nothing is recorded, and nothing plays while replaying or skipping.
        if (Replaying() || s_.control->IsSkipping()) return;
        const bool awaited = call.Int(2) != 0;
        // Channel -1 is passed instead of a channel number, and no channel holder keeps this
        // effect.
        s_.objects->AddObject(std::make_unique<CSE>(*s_.objects, *s_.sound, -1, call.Text(0), 0, call.Int(1),
                                                    0, awaited, true));
        // An awaited effect holds the script until EffectWaitOver finds no awaited effect left.
        if (awaited) SetState(scriptstate::kSoundEffect);
    }

    void Play(int32_t channel, std::string_view name, int32_t fadeTime, int32_t volume, int32_t startVolume,
              bool once) const {
        if (!CheckChannel(channel, "PlaySE")) return;
        // A play-once effect leaves the channel's record as it was.
        if (!once) RecordChannel(channel, name, volume);
        if (Replaying()) return;
        // The previous effect on the channel is released before the new one takes its holder.
        Effects().Release(channel);
        Effects().Holder(channel) = s_.objects->AddObject(std::make_unique<CSE>(
            *s_.objects, *s_.sound, channel, name, fadeTime, volume, startVolume, false, once));
    }

    void Stop(int32_t channel, int32_t time, bool wait) const {
        // A channel at or above the count is only logged. A negative channel stands for every
        // channel, from 0 to kCount - 1.
        if (channel >= EffectChannels::kCount) {
            CheckChannel(channel, "StopSE");
            return;
        }
        const int32_t first = channel < 0 ? 0 : channel;
        const int32_t last = channel < 0 ? EffectChannels::kCount - 1 : channel;
        for (int32_t c = first; c <= last; ++c) RecordChannel(c, "", 0);
        if (Replaying()) return;
        for (int32_t c = first; c <= last; ++c) {
            // The fade lasts at least one frame, so a time of 0 still fades over 1.
            if (CSE* effect = Effects().Effect(c)) effect->FadeOutEffect(wait, std::max(FadeFrames(time), 1));
            // The holder is cleared at once, even while the old effect fades, so a new effect can
            // take the channel.
            Effects().Holder(c).Reset();
        }
        // The wait state is set once, after every selected channel has begun its fade.
        if (wait) SetState(scriptstate::kSoundEffect);
    }

    void StopNow(int32_t channel) const {
        if (channel < 0) {
            // A negative channel releases only slotless effects and changes nothing in the record.
            if (!Replaying()) s_.sound->registry.ReleaseSlotlessEffects();
            return;
        }
        if (!CheckChannel(channel, "StopSENow")) return;
        RecordChannel(channel, "", 0);
        if (!Replaying()) Effects().Release(channel);
    }

    void Wait(int32_t channel) const {
        if (Replaying()) return;
        if (channel >= EffectChannels::kCount) {
            CheckChannel(channel, "WaitSE");
            return;
        }
        // An effect started just before must be found.
        s_.objects->FlushAdditions();
        if (channel >= 0) {
            CSE* effect = Effects().Effect(channel);
            if (!effect) return;
            // An effect on this channel is marked as awaited; if the channel is empty, the call
            // returns without waiting.
            effect->SetAwaited(true);
        } else {
            s_.sound->registry.MarkAllEffectsAwaited();
        }
        // A negative soundWait lets a click or the wheel end the wait early, as EffectWaitOver
        // shows.
        s_.context->soundWait = channel;
        SetState(scriptstate::kSoundEffect);
    }

    // Channel 1 maps to musicTrack and musicVolume, and any other channel maps to the second set.
    int32_t& RecordedTrack(int channel) const { return channel == 1 ? Record().musicTrack : Record().music2Track; }
    int32_t& RecordedVolume(int channel) const {
        return channel == 1 ? Record().musicVolume : Record().music2Volume;
    }

    void PlayMusic(int channel, int32_t track, int32_t fadeTime, int32_t volume, int32_t startVolume,
                   int32_t startPosition) const {
        // Asking again for the same track while its recorded volume is not 0 does nothing. After a
        // stop, the volume is recorded as 0, so the same track can start again.
        if (track == RecordedTrack(channel) && RecordedVolume(channel) != 0) return;
        const Table& list = s_.sound->definition.GetTable(tableno::kMusic);
        // A track outside the list would be read past the table and the heard flags.
        if (track < 0 || static_cast<size_t>(track) >= list.RowCount() ||
            static_cast<size_t>(track) >= s_.settings->musicHeard.size()) {
            log::Error("PlayBGM: track %d is not in the music list", track);
            return;
        }
        // A negative first column marks a play-once track. It is recorded as track -1 with volume
        // 0, so GetBGM reports no track.
        const bool once = list.rows[static_cast<size_t>(track)].Int(0) < 0;
        RecordedTrack(channel) = once ? -1 : track;
        RecordedVolume(channel) = once ? 0 : volume;
        int32_t& heard = s_.settings->musicHeard[static_cast<size_t>(track)];
        // The heard flag is set, and the settings written, only the first time a track plays, and
        // this happens even during replay.
        if (heard == 0) {
            heard = 1;
            s_.control->WriteSettings();
        }
        if (Replaying()) return;
        // Any position wait left over on channel 1 is cleared when new music starts there.
        if (channel == 1) s_.context->musicWait = 0;
        s_.music->StartMusic(channel, track, fadeTime, volume, startVolume, startPosition);
    }

    void ForgetMusic(int channel) const {
        RecordedTrack(channel) = -1;
        RecordedVolume(channel) = 0;
    }

    void StopMusic(int channel, int32_t time, bool wait) const {
        ForgetMusic(channel);
        if (Replaying()) return;
        s_.music->FadeOut(channel, time);
        if (!wait) return;
        // A musicWait of -1 makes MusicWaitOver wait until no music is fading out.
        if (channel == 1) s_.context->musicWait = -1;
        SetState(scriptstate::kMusic);
    }

    void WaitPosition(int32_t position, bool absolute) const {
        if (Replaying()) return;
        int32_t& wait = s_.context->musicWait;
        // A position of 0 or less waits for the fade; an absolute position replaces the wait;
        // otherwise the position is added with unsigned arithmetic. A wait of 30 plus a position
        // of 20 gives 50.
        if (position <= 0) {
            wait = -1;
        } else if (absolute) {
            wait = position;
        } else {
            wait = static_cast<int32_t>(static_cast<uint32_t>(wait) + static_cast<uint32_t>(position));
        }
        SetState(scriptstate::kMusic);
    }

    SoundCallServices s_;
};

}  // namespace

bool EffectWaitOver(const SoundCallServices& services, const ScriptFrameInput& input) {
    SoundRegistry& registry = services.sound->registry;
    // Only a wait on all effects, with a negative soundWait, lets a click or a wheel turn toward
    // the player release the slotless effects.
    if (services.context->soundWait < 0 && (input.click || input.wheelTowardPlayer)) {
        registry.ReleaseSlotlessEffects();
    }
    return !registry.AnyEffectAwaited();
}

bool MusicWaitOver(const SoundCallServices& services) {
    const int32_t wait = services.context->musicWait;
    // A wait of 0 or less ends once no music is fading out.
    if (wait <= 0) return !services.sound->registry.AnyMusicFadingOut();
    const CBGM* music = services.music->Music(1);
    const CWaveStream* stream = music ? music->Stream() : nullptr;
    // With no stream or a sample rate of 0, the wait ends at once, and the division below is never
    // reached.
    if (!stream || stream->SampleRate() == 0) return true;
    const int32_t state = stream->State();
    if (state == CWaveStream::kStopped || state == CWaveStream::kEnded) return true;
    // The position is measured in tenths of a second: frame 132300 at 44100 Hz gives 30, which
    // ends a wait of 30.
    return stream->CurrentFrame() * 10 / stream->SampleRate() >= wait;
}

void RegisterSoundCalls(EngineCallDispatcher& dispatcher, const SoundCallServices& services) {
    auto on = CallRegistrar(dispatcher, std::make_shared<SoundCalls>(services));
    using S = const SoundCalls&;
    using C = const EngineCall&;
    on(338, [](S s, C call) { s.PlayOnce(call); });
    on(339, [](S s, C call) { s.Play(call.Int(0), call.Text(1), 0, call.Int(2), 0, call.Int(3) != 0); });
    on(340, [](S s, C call) {  // PlaySEFade
        s.Play(call.Int(0), call.Text(1), call.Int(2), call.Int(3), call.Int(4), call.Int(5) != 0);
    });
    on(341, [](S s, C call) { s.Stop(call.Int(0), call.Int(1), call.Int(2) != 0); });
    on(342, [](S s, C call) {  // SetSEVolume
        const int32_t channel = call.Int(0);
        if (!SoundCalls::CheckChannel(channel, "SetSEVolume")) return;
        s.Record().soundChannelVolumes[channel] = call.Int(2);
        if (s.Replaying()) return;
        if (CSE* effect = s.Effects().Effect(channel)) effect->FadeTo(call.Int(1), call.Int(2));
    });
    on(343, [](S s, C call) { s.StopNow(call.Int(0)); });
    on(344, [](S s, C call) { s.Wait(call.Int(0)); });
    // The offset is the channel number minus 1, so channel 1 takes 345, 347 and so on, and channel
    // 2 takes the next number each time.
    for (int channel = 1; channel <= MusicChannels::kChannels; ++channel) {
        const uint32_t offset = static_cast<uint32_t>(channel - 1);
        on(345 + offset, [channel](S s, C call) {  // PlayBGM, PlayBGM2
            s.PlayMusic(channel, call.Int(0), 0, call.Int(1), 0, call.Int(2));
        });
        on(347 + offset, [channel](S s, C call) {  // PlayBGMFade, PlayBGM2Fade
            s.PlayMusic(channel, call.Int(0), call.Int(1), call.Int(2), call.Int(3), call.Int(4));
        });
        on(349 + offset, [channel](S s, C call) {  // StopBGM, StopBGM2
            s.StopMusic(channel, call.Int(0), call.Int(1) != 0);
        });
        on(351 + offset, [channel](S s, C call) {  // SetBGMVolume, SetBGM2Volume
            // The volume from argument 1 is recorded even during replay; argument 0 is the fade
            // time.
            s.RecordedVolume(channel) = call.Int(1);
            if (!s.Replaying()) s.s_.music->FadeTo(channel, call.Int(0), call.Int(1));
        });
        on(353 + offset, [channel](S s, C) {  // StopBGMNow, StopBGM2Now
            s.ForgetMusic(channel);
            if (!s.Replaying()) s.s_.music->StopNow(channel);
        });
        on(355 + offset, [channel](S s, C) {  // RestartBGM, RestartBGM2
            if (!s.Replaying()) s.s_.music->Restart(channel);
        });
        // Returns the recorded track, which is -1 after a stop or for a play-once track.
        on(358 + offset, [channel](S s, C) { return s.RecordedTrack(channel); });  // GetBGM, GetBGM2
    }
    on(357, [](S s, C call) { s.WaitPosition(call.Int(0), call.Int(1) != 0); });
}

}  // namespace kovra
