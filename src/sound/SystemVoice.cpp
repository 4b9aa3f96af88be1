/*
 * Plays one system voice at a time, trying the .ogg name before the .wav one; IsPlaying reports
 * only the most recent voice that loaded.
 */
#include "sound/SystemVoice.h"

#include "data/UserSettings.h"

namespace kovra {

void SystemVoice::Play(CWaveManager& waves, int32_t character, int32_t voice, int32_t volume) {
    if (character < 0) return;
    WavePtr wave = LoadWave(waves, SystemVoiceName(character, voice, ".ogg"));
    if (!wave) wave = LoadWave(waves, SystemVoiceName(character, voice, ".wav"));
    if (!wave) return;
    SetWaveVolume(*wave, volume);
    wave->Play();
    current_ = std::move(wave);
}

bool SystemVoice::IsPlaying() const { return current_ && kovra::IsPlaying(*current_); }

}  // namespace kovra
