#pragma once
// What the sound objects share: the mixer and the archives their sounds come from, the cache
// of sounds held whole, the player's volumes and duck switches, the music list, and the
// registry of live sounds with the current voice.

#include "data/SystemDefinition.h"
#include "data/UserSettings.h"
#include "fs/CPack.h"
#include "scene/SoundRegistry.h"
#include "sound/CWaveManager.h"
#include "sound/Mixer.h"

namespace kovra {

struct SoundServices {
    SoundServices(Mixer& soundMixer, const CPack& archive, CWaveManager& cache, const UserSettings& config,
                  const SystemDefinition& game)
        : mixer(soundMixer), pack(archive), waves(cache), settings(config), definition(game) {}
    SoundServices(const SoundServices&) = delete;
    SoundServices& operator=(const SoundServices&) = delete;

    Mixer& mixer;
    const CPack& pack;
    CWaveManager& waves;
    const UserSettings& settings;
    const SystemDefinition& definition;
    SoundRegistry registry;
};

}  // namespace kovra
