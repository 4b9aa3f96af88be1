/*
 * Get decodes each name once into a source CWave kept in sources_ with a user count, and makes a
 * fresh duplicate on every call. It records the duplicate in handedOut_ together with the iterator
 * to its source. Put erases the duplicate and drops the source when the count reaches zero.
 * LoadWave wraps Get and Put in a shared_ptr whose deleter calls Put.
 */
#include "sound/CWaveManager.h"

#include <algorithm>

#include "fs/CFile.h"
#include "sound/DecodeWave.h"
#include "sound/Mixer.h"

namespace kovra {

CWaveManager::CWaveManager(Mixer& mixer, const CPack& pack) : mixer_(mixer), pack_(pack) {}

// Duplicates go before the sources whose samples they share.
CWaveManager::~CWaveManager() {
    handedOut_.clear();
    sources_.clear();
}

CWave* CWaveManager::Get(std::string_view name) {
    auto source = sources_.find(name);
    if (source == sources_.end()) {
        // A missing entry is for the caller to report: names are often tried in turn.
        CFile file;
        if (!file.OpenEntry(pack_, name)) return nullptr;
        DecodedWave decoded;
        if (!DecodeWave(file, name, decoded)) return nullptr;
        std::unique_ptr<SoundBuffer> buffer = mixer_.CreateBuffer(decoded.format, std::move(decoded.samples));
        if (!buffer) return nullptr;
        auto wave = std::make_unique<CWave>(std::string(name), std::move(buffer));
        // A new source starts at the current master volume.
        SetWaveVolume(*wave, master_);
        source = sources_.emplace(std::string(name), Source{std::move(wave), 0}).first;
    }
    ++source->second.users;
    const CWave& original = *source->second.wave;
    auto duplicate = std::make_unique<CWave>(original.Name(), mixer_.Duplicate(*original.Buffer()));
    CWave* handed = duplicate.get();
    // Keeping a map iterator works because std::map iterators stay valid while other entries are
    // inserted or erased.
    handedOut_.emplace(handed, std::make_pair(source, std::move(duplicate)));
    return handed;
}

bool CWaveManager::Put(CWave* wave) {
    auto handed = handedOut_.find(wave);
    if (handed == handedOut_.end()) return false;
    const Sources::iterator source = handed->second.first;
    handedOut_.erase(handed);
    if (--source->second.users <= 0) sources_.erase(source);
    return true;
}

void CWaveManager::SetMasterVolume(int32_t volume) {
    master_ = std::clamp(volume, 0, 256);
    // Only the sources are set here; the duplicates already handed out are not visited.
    for (auto& [name, source] : sources_) SetWaveVolume(*source.wave, master_);
}

WavePtr LoadWave(CWaveManager& manager, std::string_view name) {
    CWave* wave = manager.Get(name);
    if (!wave) return nullptr;
    // The deleter holds the manager by reference, so the manager must outlive every handle.
    return WavePtr(wave, [&manager](CWave* given) { manager.Put(given); });
}

WavePtr LoadOggOrWav(CWaveManager& manager, std::string_view name) {
    const std::string base(name);
    WavePtr wave = LoadWave(manager, base + ".ogg");
    // The .wav is tried only when the .ogg is missing or refused.
    return wave ? wave : LoadWave(manager, base + ".wav");
}

}  // namespace kovra
