#pragma once
// Engine calls of sound: one-shot effects, the sixteen effect channels and the two music
// channels, with the waits on effects (0x1000) and on music (0x2000). Each records the
// channel in the game state first; unless replaying it then changes what plays.

#include "script/EngineCallDispatcher.h"
#include "script/ScriptScheduler.h"

namespace kovra {

class CObjectManager;
class EffectChannels;
class GameControl;
class MusicChannels;
class UserSettings;
struct ScriptContext;
struct SoundServices;

struct SoundCallServices {
    ScriptContext* context = nullptr;
    CObjectManager* objects = nullptr;
    SoundServices* sound = nullptr;
    EffectChannels* effects = nullptr;
    MusicChannels* music = nullptr;
    UserSettings* settings = nullptr;  // the music-heard flags
    GameControl* control = nullptr;    // skipping, and writing the settings file
};

/// Calls 338-359.
void RegisterSoundCalls(EngineCallDispatcher& dispatcher, const SoundCallServices& services);

/// The release rule of the effect wait: no awaited effect is left. A click or the wheel first
/// ends the one-shot effects when the wait is on every channel.
bool EffectWaitOver(const SoundCallServices& services, const ScriptFrameInput& input);
/// The release rule of the music wait: no music fades out (wait ≤ 0), or channel 1 has stopped
/// or reached the wait's position in tenths of a second.
bool MusicWaitOver(const SoundCallServices& services);

}  // namespace kovra
