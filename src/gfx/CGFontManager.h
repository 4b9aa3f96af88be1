#pragma once
// The bitmap fonts of the run, shared by archive entry name with reference counts. Names
// compare as the archive set compares them (ASCII letters without regard to case), so
// "Title.fnt" and "TITLE.FNT" share one font. A font lives from the first AcquireFont of its
// name until the ReleaseFont that brings its count to zero, or until the manager goes, which
// destroys every font it holds. One manager serves the whole run.

#include <memory>
#include <string_view>

#include "fs/CPack.h"
#include "gfx/CGFont.h"
#include "gfx/NamedCache.h"

namespace kovra {

class CSurface;

class CGFontManager {
public:
    /// Fonts are opened from `pack`, which must outlive the manager.
    explicit CGFontManager(const CPack& pack) : pack_(pack) {}
    virtual ~CGFontManager() = default;
    CGFontManager(const CGFontManager&) = delete;
    CGFontManager& operator=(const CGFontManager&) = delete;

    /// The held font of that name with one reference more, or a new load with one reference;
    /// null (logged) when the entry cannot be opened or is not a whole bitmap font. A failed
    /// load caches nothing, so the next request tries the entry again.
    CGFont* AcquireFont(std::string_view name);
    /// One reference less; at zero the font is destroyed and its file closed. False, changing
    /// nothing, for null or a font this manager does not hold.
    bool ReleaseFont(const CGFont* font) { return cache_.Release(font); }
    /// The held count of a font (0 when it is not held).
    int32_t References(const CGFont* font) const;
    int TotalReferences() const { return cache_.TotalReferences(); }

    /// CGFont::Measure, and 0 × 0 without a font.
    static TextExtent MeasureString(const CGFont* font, std::string_view text);
    /// CGFont::Draw; nothing without a font.
    static void DrawString(CGFont* font, CSurface& surface, std::string_view text, int x, int y);

private:
    const CPack& pack_;
    NamedCache<CGFont, NameLess> cache_;
};

/// A font holding one manager reference, given back when the last copy goes away; empty when
/// the font cannot be had. The manager must outlive every copy.
using FontPtr = std::shared_ptr<CGFont>;
FontPtr LoadFont(CGFontManager& manager, std::string_view name);

}  // namespace kovra
