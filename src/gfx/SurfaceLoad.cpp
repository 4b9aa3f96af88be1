// Loading a surface from a picture file, through the decoders of CBitmap.

#include "fs/CFile.h"
#include "gfx/CBitmap.h"
#include "gfx/CSurface.h"
#include "platform/Log.h"

namespace kovra {

namespace {

// Decodes the stream through CBitmap, logging and failing when it cannot, then builds the surface
// from the decoded view with the caller's flags. The name is stored only once creation has
// succeeded.
bool LoadFromStream(CSurface& surface, CFile& file, std::string_view name, int flags) {
    CBitmap bitmap;
    if (!bitmap.Load(file)) {
        log::Error("picture %.*s cannot be decoded", static_cast<int>(name.size()), name.data());
        return false;
    }
    if (!surface.CreateFromDib(bitmap.View(), flags)) return false;
    surface.SetName(std::string(name));
    return true;
}

}  // namespace

bool CSurface::LoadFromArchive(const CPack& pack, std::string_view name, int flags) {
    // Destroy runs before the open, so it takes effect even when the open or the decode then
    // fails.
    Destroy();
    CFile file;
    if (!file.OpenEntry(pack, name)) return false;
    return LoadFromStream(*this, file, name, flags);
}

bool CSurface::LoadFromFile(std::string_view enginePath, int flags) {
    Destroy();
    CFile file;
    if (!file.OpenFile(enginePath, false)) return false;
    return LoadFromStream(*this, file, enginePath, flags);
}

}  // namespace kovra
