#pragma once
// The one place pictures come from. Each picture is loaded once, however many users ask for
// it, and counted; blank work surfaces are counted the same way under the empty name. A
// surface lives until the release that brings its count to zero, or until ReleaseAll.
//
// Users normally hold pictures through the shared pointers of LoadPicture and
// CreateWorkSurface; the manager must outlive every pointer it gave out.

#include <memory>
#include <string>
#include <string_view>

#include "gfx/CSurface.h"
#include "gfx/NamedCache.h"

namespace kovra {

class CPack;

namespace surface_flags {
constexpr int kPicture = 1;
constexpr int kWork = 0x10001;
constexpr int kHalf = 0x10000000;  // the half-resolution class; stripped before Create
}  // namespace surface_flags

class CSurfaceManager {
public:
    CSurfaceManager() = default;
    virtual ~CSurfaceManager() = default;
    CSurfaceManager(const CSurfaceManager&) = delete;
    CSurfaceManager& operator=(const CSurfaceManager&) = delete;

    /// Cached lookup by exact name: one reference more, or on a miss a load with count 1.
    /// Null when the picture cannot be loaded (nothing is cached then).
    CSurface* GetFromArchive(const CPack& pack, std::string_view name, int flags);
    CSurface* GetFromFile(std::string_view enginePath, int flags);
    /// One reference more; null for a surface this manager does not hold.
    CSurface* AddRef(const CSurface* surface) { return cache_.AddRef(surface); }
    /// A new surface of all-zero pixels with the empty name and count 1.
    CSurface* CreateBlank(int width, int height, int flags);
    /// Loads without looking in the cache; the new entry has count 1.
    CSurface* LoadFromArchiveEntry(const CPack& pack, std::string_view name, int flags);
    CSurface* LoadFromDiskFile(std::string_view enginePath, int flags);

    bool Reset() {
        ReleaseAll();
        return true;
    }
    /// One reference less; at zero the surface is destroyed. False for null or for a surface
    /// this manager does not hold.
    bool Release(const CSurface* surface) { return cache_.Release(surface); }
    /// Destroys every surface.
    void ReleaseAll() { cache_.Clear(); }
    int TotalReferences() const { return cache_.TotalReferences(); }
    /// The entry (name, and count with the surface) of a held surface, or null.
    const NamedCache<CSurface>::Entries::value_type* FindEntry(const CSurface* surface) const {
        return cache_.Find(surface);
    }
    const NamedCache<CSurface>::Entries& All() const { return cache_.All(); }
    /// Appends the table of held surfaces with their sizes and the total, lines ended by CR LF.
    void WriteReport(std::string& sink) const;

protected:
    virtual std::unique_ptr<CSurface> NewSurfaceObject() = 0;
    virtual std::unique_ptr<CSurface> NewHalfSurfaceObject() = 0;

private:
    std::unique_ptr<CSurface> NewFor(int flags) {
        return (flags & surface_flags::kHalf) != 0 ? NewHalfSurfaceObject() : NewSurfaceObject();
    }

    NamedCache<CSurface> cache_;
};

/// The manager whose surfaces keep their pixels in memory.
class CMemorySurfaceManager : public CSurfaceManager {
public:
    ~CMemorySurfaceManager() override { ReleaseAll(); }

protected:
    std::unique_ptr<CSurface> NewSurfaceObject() override;
    std::unique_ptr<CSurface> NewHalfSurfaceObject() override;
};

/// A picture or work surface holding one manager reference, given back when the last copy
/// goes away. Empty when the surface could not be made.
using SurfacePtr = std::shared_ptr<CSurface>;

/// GetFromArchive(pack, name, picture flags).
SurfacePtr LoadPicture(CSurfaceManager& manager, const CPack& pack, std::string_view name);
/// CreateBlank(width, height, flags).
SurfacePtr CreateWorkSurface(CSurfaceManager& manager, int flags, int width, int height);

/// 1234567 as "1,234,567".
std::string GroupDigits(long long value);

}  // namespace kovra
