#pragma once
// Loaded animations shared by name with reference counts. A failed load caches nothing, so
// the next request tries the file again.

#include <memory>
#include <string_view>

#include "gfx/NamedCache.h"
#include "scene/CAnime.h"

namespace kovra {

class CPack;
class CSurfaceManager;

class CAnimeManager {
public:
    /// Pictures are loaded through `surfaces`, animations from `archive`; both must outlive
    /// the manager.
    CAnimeManager(CSurfaceManager& surfaces, const CPack& archive)
        : surfaces_(surfaces), archive_(archive) {}
    ~CAnimeManager() { ReleaseAllAnimes(); }
    CAnimeManager(const CAnimeManager&) = delete;
    CAnimeManager& operator=(const CAnimeManager&) = delete;

    /// The cached animation of exactly that name with one reference more, or a new load with
    /// one reference; null when it cannot be loaded.
    CAnime* GetAnime(std::string_view name);
    /// One reference less; at zero the animation is destroyed and its pictures released.
    /// False for null or an animation this manager does not hold.
    bool ReleaseAnime(const CAnime* anime) { return cache_.Release(anime); }
    void ReleaseAllAnimes() { cache_.Clear(); }
    int TotalReferences() const { return cache_.TotalReferences(); }

private:
    CSurfaceManager& surfaces_;
    const CPack& archive_;
    NamedCache<CAnime> cache_;
};

/// An animation holding one manager reference, given back when the last copy goes away.
using AnimePtr = std::shared_ptr<CAnime>;
AnimePtr LoadAnime(CAnimeManager& manager, std::string_view name);

}  // namespace kovra
