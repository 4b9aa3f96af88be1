/*
 * Loads, creates and counts surfaces through one name-keyed cache, and lists them in a text
 * report. Each load or creation makes its object with NewFor, which picks the half-resolution or
 * normal class by the kHalf flag; the flag is then stripped before the surface loads or creates
 * itself. Only a surface that succeeds is inserted, with count 1. Get calls try the cache first,
 * and Share wraps a counted pointer in a shared pointer whose deleter gives the reference back.
 */
#include "gfx/CSurfaceManager.h"

#include <cstdio>

#include "gfx/CMemoryHalfSurface.h"

namespace kovra {

CSurface* CSurfaceManager::GetFromArchive(const CPack& pack, std::string_view name, int flags) {
    if (CSurface* held = cache_.Acquire(name)) return held;
    return LoadFromArchiveEntry(pack, name, flags);
}

CSurface* CSurfaceManager::GetFromFile(std::string_view enginePath, int flags) {
    if (CSurface* held = cache_.Acquire(enginePath)) return held;
    return LoadFromDiskFile(enginePath, flags);
}

CSurface* CSurfaceManager::CreateBlank(int width, int height, int flags) {
    std::unique_ptr<CSurface> surface = NewFor(flags);
    // A failed Create drops the unique_ptr, so the half-made surface is destroyed and nothing
    // enters the cache.
    if (!surface->Create(width, height, flags & ~surface_flags::kHalf)) return nullptr;
    return cache_.Insert(std::string(), std::move(surface));
}

CSurface* CSurfaceManager::LoadFromArchiveEntry(const CPack& pack, std::string_view name,
                                                int flags) {
    std::unique_ptr<CSurface> surface = NewFor(flags);
    if (!surface->LoadFromArchive(pack, name, flags & ~surface_flags::kHalf)) return nullptr;
    return cache_.Insert(std::string(name), std::move(surface));
}

CSurface* CSurfaceManager::LoadFromDiskFile(std::string_view enginePath, int flags) {
    std::unique_ptr<CSurface> surface = NewFor(flags);
    if (!surface->LoadFromFile(enginePath, flags & ~surface_flags::kHalf)) return nullptr;
    return cache_.Insert(std::string(enginePath), std::move(surface));
}

std::string GroupDigits(long long value) {
    std::string digits = std::to_string(value < 0 ? -value : value);
    std::string out;
    for (size_t i = 0; i < digits.size(); ++i) {
        // A comma goes before each digit whose remaining count, itself included, is a multiple of
        // three: for 1234567 (seven digits) that is before i = 1 and i = 4, giving 1,234,567.
        if (i != 0 && (digits.size() - i) % 3 == 0) out.push_back(',');
        out.push_back(digits[i]);
    }
    // The sign is taken off before grouping and put back in front, so -1234 gives -1,234.
    return value < 0 ? "-" + out : out;
}

void CSurfaceManager::WriteReport(std::string& sink) const {
    const std::string rule(88, '-');
    sink += "\x81\xA1\x83T\x81[\x83t\x83\x46\x81[\x83X\r\n";  // "■サーフェース" in Shift-JIS
    sink += rule + "\r\n";
    long long total = 0;
    char line[512];
    for (const auto& [name, entry] : cache_.All()) {
        const CSurface& s = *entry.object;
        // Each row holds the name right-aligned in 32 columns, the reference count, the stored
        // width and height, the logical size in parentheses, then the byte size with grouped
        // digits.
        std::snprintf(line, sizeof line, "%32s[%3d] : %4d x %4d(%4d x %4d) = %16s byte\r\n",
                      name.c_str(), entry.references, s.GetWidth(), s.GetHeight(),
                      s.GetLogicalWidth(), s.GetLogicalHeight(),
                      GroupDigits(s.GetByteSize()).c_str());
        sink += line;
        total += s.GetByteSize();
    }
    sink += rule + "\r\n";
    std::snprintf(
        line, sizeof line,
        " Total                                                             %16s byte\r\n",
        GroupDigits(total).c_str());
    sink += line;
    sink += "\r\n";
}

std::unique_ptr<CSurface> CMemorySurfaceManager::NewSurfaceObject() {
    return std::make_unique<CMemorySurface>();
}

std::unique_ptr<CSurface> CMemorySurfaceManager::NewHalfSurfaceObject() {
    return std::make_unique<CMemoryHalfSurface>();
}

namespace {

SurfacePtr Share(CSurfaceManager& manager, CSurface* surface) {
    if (surface == nullptr) return {};
    // The deleter gives one reference back to the manager instead of deleting, and holds the
    // manager by reference; a null surface yields an empty pointer, so no release happens.
    return SurfacePtr(surface, [&manager](CSurface* held) { manager.Release(held); });
}

}  // namespace

SurfacePtr LoadPicture(CSurfaceManager& manager, const CPack& pack, std::string_view name) {
    return Share(manager, manager.GetFromArchive(pack, name, surface_flags::kPicture));
}

SurfacePtr CreateWorkSurface(CSurfaceManager& manager, int flags, int width, int height) {
    return Share(manager, manager.CreateBlank(width, height, flags));
}

}  // namespace kovra
