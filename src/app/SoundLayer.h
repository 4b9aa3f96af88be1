#pragma once
// The sound of a running game: the music channels, the sixteen effect channels and the voice
// line, with the sound engine calls and their waits. It answers the game controller's sound
// steps: the window's activation, the boss key, F9's cheer and the music position that
// objects moving in time with the music read.

#include <cstdint>

#include "scene/EffectChannels.h"
#include "scene/MusicChannels.h"
#include "scene/VoiceChannel.h"
#include "script/calls/SoundCalls.h"

namespace kovra {

class GameControl;
class ScriptScheduler;
struct EngineContext;
struct ScriptContext;

class SoundLayer {
public:
    /// `context` has its object manager and sound services.
    SoundLayer(EngineContext& context, ScriptContext& script, GameControl& control);

    void RegisterCalls(EngineCallDispatcher& dispatcher, ScriptScheduler& scheduler);

    /// Once per frame before the objects update: the music position for the scene.
    void Step();
    /// The window went inactive or came back: the music pauses and resumes, unless the player
    /// lets sound play in the background (or, coming back, the boss key still hides the game).
    void OnActivation(bool active, bool bossKeyActive);
    /// The boss key hides the game: music pauses, effects fall silent, the voice ends...
    void HideForBoss();
    /// ...and shows it again: music resumes and the held effects start over.
    void ShowAfterBoss();
    /// F9: the current voice ends and the player's system-voice character cheers ("Ganbare"
    /// at full volume when none is chosen).
    void Cheer();

    MusicChannels& Music() { return music_; }
    EffectChannels& Effects() { return effects_; }
    VoiceChannel& Voice() { return voice_; }

private:
    EngineContext& context_;
    MusicChannels music_;
    EffectChannels effects_;
    VoiceChannel voice_;
    SoundCallServices calls_;
};

}  // namespace kovra
