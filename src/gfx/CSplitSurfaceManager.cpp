/*
 * Makes CSplitSurfaces with the bound surface manager and tile size and keeps them in a
 * NamedCache. The Get calls return a cached picture for the name when one exists. Otherwise they
 * load a new one. The Load calls skip that lookup and always insert a new entry. Every call
 * returns null before Init.
 */
#include "gfx/CSplitSurfaceManager.h"

#include <memory>
#include <string>

namespace kovra {

bool CSplitSurfaceManager::Init(CSurfaceManager& manager, int tileWidth, int tileHeight) {
    // Cached pictures hold tiles of the previous manager, so they are released before rebinding.
    ReleaseAll();
    manager_ = &manager;
    tileWidth_ = tileWidth;
    tileHeight_ = tileHeight;
    return true;
}

CSplitSurface* CSplitSurfaceManager::GetFromArchive(const CPack& pack, std::string_view name,
                                                    int flags) {
    if (CSplitSurface* held = cache_.Acquire(name)) return held;
    return LoadFromArchiveEntry(pack, name, flags);
}

CSplitSurface* CSplitSurfaceManager::GetFromFile(std::string_view enginePath, int flags) {
    if (CSplitSurface* held = cache_.Acquire(enginePath)) return held;
    return LoadFromDiskFile(enginePath, flags);
}

CSplitSurface* CSplitSurfaceManager::CreateBlank(int width, int height, int flags) {
    if (manager_ == nullptr) return nullptr;
    auto surface = std::make_unique<CSplitSurface>();
    // On failure the unique_ptr deletes the half-made picture and nothing enters the cache.
    if (!surface->Create(*manager_, width, height, tileWidth_, tileHeight_, flags)) return nullptr;
    // Blank pictures are inserted under an empty name, since they have no file behind them.
    return cache_.Insert(std::string(), std::move(surface));
}

CSplitSurface* CSplitSurfaceManager::LoadFromArchiveEntry(const CPack& pack, std::string_view name,
                                                          int flags) {
    if (manager_ == nullptr) return nullptr;
    auto surface = std::make_unique<CSplitSurface>();
    if (!surface->LoadFromArchive(*manager_, pack, name, tileWidth_, tileHeight_, flags)) {
        return nullptr;
    }
    return cache_.Insert(std::string(name), std::move(surface));
}

CSplitSurface* CSplitSurfaceManager::LoadFromDiskFile(std::string_view enginePath, int flags) {
    if (manager_ == nullptr) return nullptr;
    auto surface = std::make_unique<CSplitSurface>();
    if (!surface->LoadFromFile(*manager_, enginePath, tileWidth_, tileHeight_, flags)) {
        return nullptr;
    }
    return cache_.Insert(std::string(enginePath), std::move(surface));
}

}  // namespace kovra
