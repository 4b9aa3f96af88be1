/*
 * Holds CSurface's non-virtual helpers, each built on the pure virtuals. Picture creation
 * validates, creates, then writes. Mask loading opens a stream and defers to LoadAlphaMask. The
 * array wrappers check the vector's size before calling the raw pointer versions. Clipping is kept
 * in stored pixels by passing rectangles through Stored.
 */
#include "gfx/CSurface.h"

#include "fs/CFile.h"
#include "platform/Log.h"

namespace kovra {

bool CSurface::CreateFromDib(const DibView& dib, int flags) {
    // Destroy runs before validation, so a damaged header also leaves the surface empty.
    Destroy();
    if (!dib.IsValid()) {
        log::Error("picture: damaged bitmap header (%d x %d, %d bits)", dib.width, dib.height,
                   dib.bitsPerPixel);
        return false;
    }
    if (!Create(dib.width, dib.Rows(), flags)) return false;
    WriteDibWhole(dib);
    return true;
}

void CSurface::WaveBltAt(DrawFamily family, bool vertical, CSurface& dst, int x, int y,
                         const Rect& source, const draw::Wave& wave, uint32_t mode,
                         int32_t param) {
    // The target keeps the source size: x = 10 with a source 50 wide gives right = 60.
    long long right = x + source.Width(), bottom = y + source.Height();
    if (right > INT32_MAX || bottom > INT32_MAX) return;
    WaveBlt(family, vertical, dst, {x, y, static_cast<int>(right), static_cast<int>(bottom)},
            source, wave, mode, param);
}

void CSurface::FillRectOrWhole(const Rect* area, uint32_t colour, uint32_t mode, int32_t param) {
    // A null area means the whole surface in logical coordinates, so the derived FillRect applies
    // its own conversion.
    Rect r = area ? *area : WholeRect();
    FillRect(r.left, r.top, r.right, r.bottom, colour, mode, param);
}

void CSurface::FrameRectOrWhole(const Rect* area, uint32_t colour, uint32_t mode, int32_t param) {
    Rect r = area ? *area : WholeRect();
    FrameRect(r.left, r.top, r.right, r.bottom, colour, mode, param);
}

bool CSurface::LoadAlphaMaskFromFile(const std::string& enginePath, bool mirror, bool flip,
                                     bool invert) {
    CFile file;
    if (!file.OpenFile(enginePath, false)) return false;
    return LoadAlphaMask(file, mirror, flip, invert);
}

bool CSurface::LoadAlphaMaskFromArchive(const CPack& pack, std::string_view name, bool mirror,
                                        bool flip, bool invert) {
    CFile file;
    if (!file.OpenEntry(pack, name)) return false;
    return LoadAlphaMask(file, mirror, flip, invert);
}

void CSurface::WritePixelsFromArray(const std::vector<uint32_t>& words, const Rect* area) {
    // The size check is made in stored pixels, because the words are stored pixels on the half
    // classes; WritePixels itself still gets the caller's rectangle.
    Rect r = area ? Stored(*area) : view_.Bounds();
    // Each side is below 2^32, so the unsigned product cannot wrap.
    if (r.IsEmpty() || static_cast<unsigned long long>(r.Width()) *
                               static_cast<unsigned long long>(r.Height()) >
                           words.size()) {
        return;
    }
    WritePixels(words.data(), area);
}

void CSurface::ReadPixelsToArray(std::vector<uint32_t>& words, const Rect* area) const {
    Rect r = area ? Stored(*area) : view_.Bounds();
    // A rectangle larger than the surface could only add zeros, and may be absurdly large.
    if (r.IsEmpty() || r.Width() > view_.width || r.Height() > view_.height) {
        words.clear();
        return;
    }
    // Both sides are at most the surface's, so the product fits; the zeros stay wherever
    // ReadPixels trims the rectangle.
    words.assign(static_cast<size_t>(r.Width() * r.Height()), 0);
    ReadPixels(words.data(), area);
}

void CSurface::SetClipRect(const Rect* area) {
    // The clip is always inside the stored bounds, so drawing never needs to test the surface edge
    // separately.
    view_.clip = area ? Stored(*area).Intersect(view_.Bounds()) : view_.Bounds();
}

void CSurface::SetClip(int left, int top, int right, int bottom) {
    Rect r{left, top, right, bottom};
    SetClipRect(&r);
}

}  // namespace kovra
