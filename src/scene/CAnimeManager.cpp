/*
 * Looks an animation up in the name cache, or loads it from the archive, and can wrap one
 * reference in a shared pointer that gives it back when released.
 */
#include "scene/CAnimeManager.h"

#include <string>

namespace kovra {

CAnime* CAnimeManager::GetAnime(std::string_view name) {
    if (CAnime* held = cache_.Acquire(name)) return held;
    auto anime = std::make_unique<CAnime>();
    if (!anime->Load(surfaces_, &archive_, name)) return nullptr;
    return cache_.Insert(std::string(name), std::move(anime));
}

AnimePtr LoadAnime(CAnimeManager& manager, std::string_view name) {
    CAnime* anime = manager.GetAnime(name);
    if (anime == nullptr) return {};
    // The deleter holds the manager by reference, so the manager must outlive every copy of the
    // pointer.
    return AnimePtr(anime, [&manager](CAnime* held) { manager.ReleaseAnime(held); });
}

}  // namespace kovra
