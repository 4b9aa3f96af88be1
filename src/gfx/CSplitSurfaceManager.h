#pragma once
// The cache of tiled pictures, the split twin of CSurfaceManager: by exact name with
// reference counts, tiles made by the surface manager it is bound to. It must be cleared
// (ReleaseAll, or destroyed) before that surface manager goes away.

#include <string_view>

#include "gfx/CSplitSurface.h"
#include "gfx/NamedCache.h"

namespace kovra {

class CPack;
class CSurfaceManager;

class CSplitSurfaceManager {
public:
    CSplitSurfaceManager() = default;
    ~CSplitSurfaceManager() { ReleaseAll(); }
    CSplitSurfaceManager(const CSplitSurfaceManager&) = delete;
    CSplitSurfaceManager& operator=(const CSplitSurfaceManager&) = delete;

    /// Releases everything, then binds the manager and tile size used from now on.
    bool Init(CSurfaceManager& manager, int tileWidth, int tileHeight);

    CSplitSurface* GetFromArchive(const CPack& pack, std::string_view name, int flags);
    CSplitSurface* GetFromFile(std::string_view enginePath, int flags);
    CSplitSurface* CreateBlank(int width, int height, int flags);
    CSplitSurface* LoadFromArchiveEntry(const CPack& pack, std::string_view name, int flags);
    CSplitSurface* LoadFromDiskFile(std::string_view enginePath, int flags);

    bool Release(const CSplitSurface* surface) { return cache_.Release(surface); }
    void ReleaseAll() { cache_.Clear(); }
    int TotalReferences() const { return cache_.TotalReferences(); }

private:
    CSurfaceManager* manager_ = nullptr;
    int tileWidth_ = 256;
    int tileHeight_ = 256;
    NamedCache<CSplitSurface> cache_;
};

}  // namespace kovra
