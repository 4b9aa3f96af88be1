/*
 * A surface that owns its pixels in memory. Create allocates zeroed words and attaches them as
 * view_, whose clip starts as the full bounds. Each drawing call turns caller coordinates into
 * stored pixels with Stored and passes them to a draw:: routine working on PixelView. Transfers
 * convert the source rectangle with this surface's Stored and the target with the destination's,
 * so full and half surfaces can be mixed. The alpha helpers rewrite only the top byte of each
 * pixel, leaving colour intact.
 */
#include "gfx/CMemorySurface.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "fs/CFile.h"
#include "gfx/DibImport.h"
#include "platform/Log.h"

namespace kovra {

namespace {

/// For each row of `whole` that lies on the surface: the surface pixels where the row starts,
/// the offset of the same place in a word array holding all of `whole`, and the bytes to copy.
template <class Copy>
void ForEachRow(const PixelView& view, const Rect& whole, Copy&& copy) {
    if (view.IsEmpty()) return;
    const Rect r = whole.Intersect(view.Bounds());
    if (r.IsEmpty()) return;
    for (int y = r.top; y < r.bottom; ++y) {
        // The offset indexes a caller array laid out as the whole rectangle. For whole.left −2 and
        // width 6, surface row 1 from column 0 starts at word 1 × 6 + 2 = 8.
        copy(view.Row(y) + r.left, (y - whole.top) * whole.Width() + (r.left - whole.left),
             static_cast<size_t>(r.Width()) * 4);
    }
}

}  // namespace

bool CMemorySurface::Create(int width, int height, int flags) {
    Destroy();
    // On a half surface a requested 640 × 480 is stored as 320 × 240. A requested side of 1 is
    // stored as 0 there and refused.
    const int storedWidth = Stored(width), storedHeight = Stored(height);
    if (storedWidth < 1 || storedHeight < 1 || storedWidth > kMaxSide ||
        storedHeight > kMaxSide) {
        log::Error("surface: cannot create %d x %d pixels", width, height);
        return false;
    }
    const size_t count = static_cast<size_t>(storedWidth) * static_cast<size_t>(storedHeight);
    // The () value-initialises every word to 0. The nothrow form yields null instead of throwing,
    // and that null is logged and reported as false.
    storage_.reset(new (std::nothrow) uint32_t[count]());
    if (!storage_) {
        log::Error("surface: out of memory for %d x %d pixels", width, height);
        return false;
    }
    // Pitch equals the stored width, so rows lie back to back.
    AttachPixels(storage_.get(), storedWidth, storedHeight, storedWidth);
    // The flags are recorded only once the storage exists.
    creationFlags_ = flags;
    return true;
}

void CMemorySurface::Destroy() {
    storage_.reset();
    // Emptying the view keeps it from pointing at the freed storage, and Destroy can be called
    // repeatedly.
    view_ = PixelView{};
    name_.clear();
}

void CMemorySurface::AttachPixels(uint32_t* pixels, int width, int height, int pitch) {
    view_.pixels = pixels;
    view_.width = width;
    view_.height = height;
    view_.pitch = pitch;
    // Attaching pixels always resets the clipping rectangle to the full bounds.
    view_.clip = view_.Bounds();
}

void CMemorySurface::WriteDib(const DibView& dib, int x, int y, const Rect& source) {
    // A half surface takes the 2 × 2 box reduction path.
    if (half_) {
        draw::WriteDibHalf(dib, view_, x, y, source);
    } else {
        draw::WriteDib(dib, view_, x, y, source);
    }
}

// Transfers: the source rectangle is in this surface's coordinates, the destination position
// in the destination's; each is brought to stored pixels by its own surface.

void CMemorySurface::DoBlt(DrawFamily family, CSurface& dst, int x, int y, const Rect& source,
                           uint32_t mode, int32_t param) {
    // From a half source to a full destination, a source rectangle of {0, 0, 64, 64} becomes {0,
    // 0, 32, 32} while x and y pass unchanged.
    draw::Blt(view_, dst.View(), dst.Stored(x), dst.Stored(y), Stored(source), family, mode, param);
}

void CMemorySurface::DoStretchBlt(DrawFamily family, CSurface& dst, const Rect& target,
                                  const Rect& source, uint32_t mode, int32_t param) {
    draw::StretchBlt(view_, dst.View(), dst.Stored(target), Stored(source), family, mode, param);
}

void CMemorySurface::DoQuadBlt(DrawFamily family, CSurface& dst, const Point (&corners)[4],
                               const Rect& source, uint32_t mode, int32_t param) {
    Point stored[4];
    // Each corner is in destination coordinates, so each one is converted by dst.
    for (int i = 0; i < 4; ++i) stored[i] = {dst.Stored(corners[i].x), dst.Stored(corners[i].y)};
    draw::QuadBlt(view_, dst.View(), stored, Stored(source), family, mode, param);
}

void CMemorySurface::DoRotateBlt(DrawFamily family, CSurface& dst, const Rect& target,
                                 const Rect& source, const draw::Rotation& rotation,
                                 uint32_t mode, int32_t param) {
    draw::Rotation stored = rotation;
    // Only the centre, which is given in destination coordinates, is converted; the other rotation
    // fields are copied unchanged.
    stored.centreX = dst.Stored(rotation.centreX);
    stored.centreY = dst.Stored(rotation.centreY);
    draw::RotateBlt(view_, dst.View(), dst.Stored(target), Stored(source), stored, family, mode,
                    param);
}

void CMemorySurface::DoWaveBlt(DrawFamily family, bool vertical, CSurface& dst,
                               const Rect& target, const Rect& source, const draw::Wave& wave,
                               uint32_t mode, int32_t param) {
    draw::WaveBlt(view_, dst.View(), dst.Stored(target), Stored(source), wave, vertical, family,
                  mode, param);
}

void CMemorySurface::FilterStretchBlt(CSurface& dst, const Rect& target, const Rect& source,
                                      uint32_t mode, int32_t param) {
    draw::FilterStretchBlt(view_, dst.View(), dst.Stored(target), Stored(source), mode, param);
}

void CMemorySurface::WrapStretchBlt(CSurface& dst, const Rect& target, const Rect& source,
                                    uint32_t mode, int32_t param) {
    draw::WrapStretchBlt(view_, dst.View(), dst.Stored(target), Stored(source), mode, param);
}

// Fills and lines.

void CMemorySurface::FillRect(int left, int top, int right, int bottom, uint32_t colour,
                              uint32_t mode, int32_t param) {
    draw::FillRect(view_, Stored(Rect{left, top, right, bottom}), colour, mode, param);
}

void CMemorySurface::FrameRect(int left, int top, int right, int bottom, uint32_t colour,
                               uint32_t mode, int32_t param) {
    draw::FrameRect(view_, Stored(Rect{left, top, right, bottom}), colour, mode, param);
}

void CMemorySurface::HLine(int x1, int x2, int y, uint32_t colour, uint32_t mode, int32_t param) {
    draw::HLine(view_, Stored(x1), Stored(x2), Stored(y), colour, mode, param);
}

void CMemorySurface::VLine(int x, int y1, int y2, uint32_t colour, uint32_t mode, int32_t param) {
    draw::VLine(view_, Stored(x), Stored(y1), Stored(y2), colour, mode, param);
}

void CMemorySurface::Line(int x1, int y1, int x2, int y2, uint32_t colour, uint32_t mode,
                          int32_t param) {
    draw::Line(view_, Stored(x1), Stored(y1), Stored(x2), Stored(y2), colour, mode, param);
}

void CMemorySurface::GradientHLine(int x1, int x2, int y, uint32_t colour, uint32_t colour2,
                                   uint32_t mode, int32_t param) {
    draw::GradientHLine(view_, Stored(x1), Stored(x2), Stored(y), colour, colour2, mode, param);
}

void CMemorySurface::GradientVLine(int x, int y1, int y2, uint32_t colour, uint32_t colour2,
                                   uint32_t mode, int32_t param) {
    draw::GradientVLine(view_, Stored(x), Stored(y1), Stored(y2), colour, colour2, mode, param);
}

void CMemorySurface::GradientLine(int x1, int y1, int x2, int y2, uint32_t colour,
                                  uint32_t colour2, uint32_t mode, int32_t param) {
    draw::GradientLine(view_, Stored(x1), Stored(y1), Stored(x2), Stored(y2), colour, colour2,
                       mode, param);
}

// Alpha channel.

bool CMemorySurface::LoadAlphaMask(CFile& stream, bool mirror, bool flip, bool invert) {
    // An empty surface refuses the call without reading from the stream.
    if (view_.IsEmpty()) return false;
    // The mask holds one byte per stored pixel, row by row, and is read in a single call.
    const size_t count = static_cast<size_t>(view_.width) * static_cast<size_t>(view_.height);
    std::vector<uint8_t> mask(count);
    // A short read is refused before any pixel changes.
    if (stream.Read(static_cast<uint32_t>(count), mask.data()) != count) {
        log::Error("alpha mask: %zu bytes expected for %d x %d pixels", count, view_.width,
                   view_.height);
        return false;
    }
    const uint8_t* byte = mask.data();
    for (int row = 0; row < view_.height; ++row) {
        // With flip, mask row 0 lands on the bottom row. With mirror, mask column 0 lands on the
        // last column, so on a surface 4 wide byte 0 goes to x = 3.
        const int y = flip ? view_.height - 1 - row : row;
        uint32_t* pixels = view_.Row(y);
        for (int column = 0; column < view_.width; ++column, ++byte) {
            const int x = mirror ? view_.width - 1 - column : column;
            // With invert, a mask byte of 40 gives alpha 215.
            const uint32_t a = invert ? 255u - *byte : *byte;
            pixels[x] = (pixels[x] & 0x00FFFFFF) | a << 24;
        }
    }
    return true;
}

bool CMemorySurface::CopyAlphaTo(CSurface& other, bool mirror, bool flip) {
    const PixelView& target = other.View();
    // Reported and stored sizes must both match. A half surface reporting 640 wide stores 320, so
    // it never pairs with a full surface reporting 640.
    if (view_.IsEmpty() || target.IsEmpty() || other.GetWidth() != GetWidth() ||
        other.GetHeight() != GetHeight() || target.width != view_.width ||
        target.height != view_.height) {
        return false;
    }
    for (int y = 0; y < view_.height; ++y) {
        const uint32_t* from = view_.Row(flip ? view_.height - 1 - y : y);
        uint32_t* to = target.Row(y);
        for (int x = 0; x < view_.width; ++x) {
            // Mirror reads the source row right to left and flip reads rows bottom to top, while
            // the destination is written in order.
            const uint32_t a = from[mirror ? view_.width - 1 - x : x] & 0xFF000000;
            to[x] = (to[x] & 0x00FFFFFF) | a;
        }
    }
    return true;
}

bool CMemorySurface::CopyAlphaTo(CSurface& other, const Rect& source, int x, int y, bool mirror,
                                 bool flip) {
    const PixelView& target = other.View();
    // Any surface whose reported size differs from its stored size, as a half surface with pixels
    // does, is refused on either side.
    if (other.GetWidth() != target.width || other.GetHeight() != target.height ||
        GetWidth() != view_.width || GetHeight() != view_.height) {
        return false;
    }
    // Destination columns and rows whose source pixel and destination pixel both exist; the
    // source is read backwards when mirrored or flipped.
    const int64_t width = int64_t{source.right} - source.left;
    const int64_t height = int64_t{source.bottom} - source.top;
    // The lambda gives the range of steps i in [first, last) for which to + i lies in [0, toSize)
    // and from0 + step × i lies in [0, fromSize).
    const auto span = [](int64_t length, int64_t to, int64_t toSize, int64_t from0, int64_t step,
                         int64_t fromSize) {
        int64_t first = std::max<int64_t>(0, -to);
        int64_t last = std::min<int64_t>(length, toSize - to);  // exclusive
        // from0 + step × i must lie in [0, fromSize).
        if (step > 0) {
            first = std::max(first, -from0);
            last = std::min(last, fromSize - from0);
        } else {
            first = std::max(first, from0 - fromSize + 1);
            last = std::min(last, from0 + 1);
        }
        return std::pair{first, last};
    };
    const int64_t fromX0 = mirror ? source.right - 1 : source.left, stepX = mirror ? -1 : 1;
    const int64_t fromY0 = flip ? source.bottom - 1 : source.top, stepY = flip ? -1 : 1;
    // Example: length 10, to −3, toSize 100, mirrored from0 9 with step −1, and fromSize 20 give i
    // from 3 to 9. Those steps write destination columns 0 to 6 from source columns 6 down to 0.
    const auto [firstX, lastX] = span(width, x, target.width, fromX0, stepX, view_.width);
    const auto [firstY, lastY] = span(height, y, target.height, fromY0, stepY, view_.height);
    // A source of zero or negative width or height leaves last ≤ first, so nothing is copied but
    // the call still returns true.
    for (int64_t row = firstY; row < lastY; ++row) {
        const uint32_t* from = view_.Row(static_cast<int>(fromY0 + stepY * row));
        uint32_t* to = target.Row(static_cast<int>(y + row));
        for (int64_t column = firstX; column < lastX; ++column) {
            const uint32_t a = from[fromX0 + stepX * column] & 0xFF000000u;
            to[x + column] = (to[x + column] & 0x00FFFFFFu) | a;
        }
    }
    return true;
}

void CMemorySurface::ClearAlpha(bool keep) {
    // With keep set, or on an empty surface, nothing changes; otherwise every alpha byte becomes
    // 0.
    if (keep || view_.IsEmpty()) return;
    for (int y = 0; y < view_.height; ++y) {
        uint32_t* row = view_.Row(y);
        for (int x = 0; x < view_.width; ++x) row[x] &= 0x00FFFFFF;
    }
}

// Pixel access.

void CMemorySurface::WritePixels(const uint32_t* words, const Rect* area) {
    if (words == nullptr) return;
    // A null area means the whole surface. A given area is in caller coordinates and is converted,
    // and words is laid out row by row at the area's stored width. Rows off the surface are
    // skipped but keep their place in the array.
    ForEachRow(view_, area ? Stored(*area) : view_.Bounds(),
               [&](uint32_t* pixels, long long offset, size_t bytes) {
                   std::memcpy(pixels, words + offset, bytes);
               });
}

void CMemorySurface::ReadPixels(uint32_t* words, const Rect* area) const {
    if (words == nullptr) return;
    // This mirrors WritePixels: only the words for pixels on the surface are filled, and the
    // others are left as they were.
    ForEachRow(view_, area ? Stored(*area) : view_.Bounds(),
               [&](const uint32_t* pixels, long long offset, size_t bytes) {
                   std::memcpy(words + offset, pixels, bytes);
               });
}

void CMemorySurface::SetPixel(int x, int y, uint32_t value) {
    x = Stored(x);
    y = Stored(y);
    // The point is converted before the bounds test, so on a half surface (5, 7) writes stored
    // pixel (2, 3). The test is against the bounds, not the clipping rectangle, and points outside
    // are ignored.
    if (view_.IsEmpty() || x < 0 || y < 0 || x >= view_.width || y >= view_.height) return;
    view_.At(x, y) = value;
}

uint32_t CMemorySurface::GetPixel(int x, int y) const {
    x = Stored(x);
    y = Stored(y);
    // A point off the surface, or any point on an empty surface, reads as 0.
    if (view_.IsEmpty() || x < 0 || y < 0 || x >= view_.width || y >= view_.height) return 0;
    return view_.At(x, y);
}

}  // namespace kovra
