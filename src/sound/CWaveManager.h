#pragma once
// The cache of sounds held whole: each distinct name is decoded once into a source buffer,
// and every user gets a duplicate of it. A source lives while any duplicate of it does. Names
// compare ignoring the case of ASCII letters, as archive entries do.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "fs/CPack.h"
#include "sound/CWave.h"

namespace kovra {

class Mixer;

class CWaveManager {
public:
    /// Sounds come from `pack` and play through `mixer`; both outlive the manager.
    CWaveManager(Mixer& mixer, const CPack& pack);
    ~CWaveManager();
    CWaveManager(const CWaveManager&) = delete;
    CWaveManager& operator=(const CWaveManager&) = delete;

    /// A duplicate of the named sound, decoded on first use at the master volume; null when
    /// the entry is missing, or (with a log line) when no decoder takes it.
    CWave* Get(std::string_view name);
    /// Gives a duplicate back; its source goes with the last one. False for a wave this
    /// manager did not hand out.
    bool Put(CWave* wave);
    /// 0..256, applied to every cached source (duplicates made later start at it).
    void SetMasterVolume(int32_t volume);
    int32_t MasterVolume() const { return master_; }

    /// Cached sources and duplicates held, for tests and reports.
    size_t SourceCount() const { return sources_.size(); }
    size_t HandedOutCount() const { return handedOut_.size(); }

private:
    struct Source {
        std::unique_ptr<CWave> wave;
        int32_t users = 0;
    };
    using Sources = std::map<std::string, Source, NameLess>;

    Mixer& mixer_;
    const CPack& pack_;
    Sources sources_;
    std::unordered_map<CWave*, std::pair<Sources::iterator, std::unique_ptr<CWave>>> handedOut_;
    int32_t master_ = 256;
};

/// A duplicate from `manager` that goes back to it when the last handle is dropped; empty when
/// the sound cannot be had.
using WavePtr = std::shared_ptr<CWave>;
WavePtr LoadWave(CWaveManager& manager, std::string_view name);
/// The sound `name` + ".ogg", else `name` + ".wav": how effects, voices and the system sounds
/// and voices are found.
WavePtr LoadOggOrWav(CWaveManager& manager, std::string_view name);

}  // namespace kovra
