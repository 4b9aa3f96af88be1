#pragma once
// A rectangle of 0xAARRGGBB pixels with a clipping rectangle and the engine's drawing
// operations. Transfers are called on the source surface with the destination as the first
// argument. Each transfer family (opaque, alpha, rule) runs through one virtual operation per
// geometry, so a derived class replaces whole operations, never single pixels.
//
// Modes and params are described in DrawMode.h; a mode a family does not list draws nothing.
// Drawing keeps to the destination's clipping rectangle; rectangles outside it, empty or
// inverted rectangles and impossible coordinates draw nothing.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "gfx/DibView.h"
#include "gfx/DrawMode.h"
#include "gfx/PixelView.h"
#include "gfx/SurfaceDraw.h"

namespace kovra {

class CFile;
class CPack;

class CSurface {
public:
    CSurface() = default;
    virtual ~CSurface() = default;
    CSurface(const CSurface&) = delete;
    CSurface& operator=(const CSurface&) = delete;

    // ---- creation ----
    /// Pixels of width × height, all 0 (transparent black). False, leaving the surface empty,
    /// for sizes below 1 or too large to hold.
    virtual bool Create(int width, int height, int flags) = 0;
    virtual void Destroy() = 0;
    /// Destroy, Create at the picture's size, then write the whole picture.
    bool CreateFromDib(const DibView& dib, int flags);
    /// Decodes a picture file (CBitmap) from the archive set, or from a disk file given as an
    /// engine path, and creates the surface from it. False, leaving the surface empty, when
    /// the name is missing or the picture cannot be decoded. The name is kept (Name()).
    bool LoadFromArchive(const CPack& pack, std::string_view name, int flags);
    bool LoadFromFile(std::string_view enginePath, int flags);
    /// Writes the `source` rectangle of the picture (top row 0) at (x, y).
    virtual void WriteDib(const DibView& dib, int x, int y, const Rect& source) = 0;
    void WriteDibWhole(const DibView& dib) { WriteDib(dib, 0, 0, {0, 0, dib.width, dib.Rows()}); }

    // ---- transfers, opaque family ----
    void Blt(CSurface& dst, int x, int y, const Rect& source, uint32_t mode, int32_t param) {
        DoBlt(DrawFamily::Opaque, dst, x, y, source, mode, param);
    }
    void BltWhole(CSurface& dst, int x, int y, uint32_t mode, int32_t param) {
        Blt(dst, x, y, WholeRect(), mode, param);
    }
    void StretchBlt(CSurface& dst, const Rect& target, const Rect& source, uint32_t mode,
                    int32_t param) {
        DoStretchBlt(DrawFamily::Opaque, dst, target, source, mode, param);
    }
    void StretchBltAlias(CSurface& dst, const Rect& target, const Rect& source, uint32_t mode,
                         int32_t param) {
        StretchBlt(dst, target, source, mode, param);
    }
    /// Corners in the order top-left, top-right, bottom-right, bottom-left of the source.
    void QuadBlt(CSurface& dst, const Point (&corners)[4], const Rect& source, uint32_t mode,
                 int32_t param) {
        DoQuadBlt(DrawFamily::Opaque, dst, corners, source, mode, param);
    }
    void RotateBlt(CSurface& dst, const Rect& target, const Rect& source,
                   const draw::Rotation& rotation, uint32_t mode, int32_t param) {
        DoRotateBlt(DrawFamily::Opaque, dst, target, source, rotation, mode, param);
    }
    /// Mode 0: area-averaging resample; any other mode: StretchBlt.
    virtual void FilterStretchBlt(CSurface& dst, const Rect& target, const Rect& source,
                                  uint32_t mode, int32_t param) = 0;

    // ---- transfers, alpha family ----
    void AlphaBlt(CSurface& dst, int x, int y, const Rect& source, uint32_t mode, int32_t param) {
        DoBlt(DrawFamily::Alpha, dst, x, y, source, mode, param);
    }
    void AlphaBltWhole(CSurface& dst, int x, int y, uint32_t mode, int32_t param) {
        AlphaBlt(dst, x, y, WholeRect(), mode, param);
    }
    void AlphaStretchBlt(CSurface& dst, const Rect& target, const Rect& source, uint32_t mode,
                         int32_t param) {
        DoStretchBlt(DrawFamily::Alpha, dst, target, source, mode, param);
    }
    void AlphaQuadBlt(CSurface& dst, const Point (&corners)[4], const Rect& source, uint32_t mode,
                      int32_t param) {
        DoQuadBlt(DrawFamily::Alpha, dst, corners, source, mode, param);
    }
    void AlphaRotateBlt(CSurface& dst, const Rect& target, const Rect& source,
                        const draw::Rotation& rotation, uint32_t mode, int32_t param) {
        DoRotateBlt(DrawFamily::Alpha, dst, target, source, rotation, mode, param);
    }
    /// AlphaStretchBlt whose source may run past the right and bottom edges, continuing from
    /// the left and top edges.
    virtual void WrapStretchBlt(CSurface& dst, const Rect& target, const Rect& source,
                                uint32_t mode, int32_t param) = 0;

    // ---- transfers, rule family (the source alpha is a threshold, param the progress) ----
    void RuleBlt(CSurface& dst, int x, int y, const Rect& source, uint32_t mode, int32_t param) {
        DoBlt(DrawFamily::Rule, dst, x, y, source, mode, param);
    }
    void RuleBltWhole(CSurface& dst, int x, int y, uint32_t mode, int32_t param) {
        RuleBlt(dst, x, y, WholeRect(), mode, param);
    }
    void RuleStretchBlt(CSurface& dst, const Rect& target, const Rect& source, uint32_t mode,
                        int32_t param) {
        DoStretchBlt(DrawFamily::Rule, dst, target, source, mode, param);
    }
    void RuleStretchBltAlias(CSurface& dst, const Rect& target, const Rect& source,
                             uint32_t mode, int32_t param) {
        RuleStretchBlt(dst, target, source, mode, param);
    }
    void RuleQuadBlt(CSurface& dst, const Point (&corners)[4], const Rect& source, uint32_t mode,
                     int32_t param) {
        DoQuadBlt(DrawFamily::Rule, dst, corners, source, mode, param);
    }
    void RuleRotateBlt(CSurface& dst, const Rect& target, const Rect& source,
                       const draw::Rotation& rotation, uint32_t mode, int32_t param) {
        DoRotateBlt(DrawFamily::Rule, dst, target, source, rotation, mode, param);
    }

    // ---- wave family: the three variants of each family and direction ----
    /// `family` selects the opaque, alpha or rule modes; `vertical` the column-wise variant.
    void WaveBlt(DrawFamily family, bool vertical, CSurface& dst, const Rect& target,
                 const Rect& source, const draw::Wave& wave, uint32_t mode, int32_t param) {
        DoWaveBlt(family, vertical, dst, target, source, wave, mode, param);
    }
    /// At a point, keeping the source size.
    void WaveBltAt(DrawFamily family, bool vertical, CSurface& dst, int x, int y,
                   const Rect& source, const draw::Wave& wave, uint32_t mode, int32_t param);
    /// The whole surface at a point.
    void WaveBltWhole(DrawFamily family, bool vertical, CSurface& dst, int x, int y,
                      const draw::Wave& wave, uint32_t mode, int32_t param) {
        WaveBltAt(family, vertical, dst, x, y, WholeRect(), wave, mode, param);
    }

    // ---- fills and lines ----
    virtual void FillRect(int left, int top, int right, int bottom, uint32_t colour, uint32_t mode,
                          int32_t param) = 0;
    /// The rectangle, or the whole surface when it is null.
    void FillRectOrWhole(const Rect* area, uint32_t colour, uint32_t mode, int32_t param);
    virtual void FrameRect(int left, int top, int right, int bottom, uint32_t colour,
                           uint32_t mode, int32_t param) = 0;
    void FrameRectOrWhole(const Rect* area, uint32_t colour, uint32_t mode, int32_t param);
    virtual void HLine(int x1, int x2, int y, uint32_t colour, uint32_t mode, int32_t param) = 0;
    virtual void VLine(int x, int y1, int y2, uint32_t colour, uint32_t mode, int32_t param) = 0;
    virtual void Line(int x1, int y1, int x2, int y2, uint32_t colour, uint32_t mode,
                      int32_t param) = 0;
    virtual void GradientHLine(int x1, int x2, int y, uint32_t colour, uint32_t colour2,
                               uint32_t mode, int32_t param) = 0;
    virtual void GradientVLine(int x, int y1, int y2, uint32_t colour, uint32_t colour2,
                               uint32_t mode, int32_t param) = 0;
    virtual void GradientLine(int x1, int y1, int x2, int y2, uint32_t colour, uint32_t colour2,
                              uint32_t mode, int32_t param) = 0;
    /// FillRect of the whole surface, mode 0.
    void Clear(uint32_t colour) { FillRectOrWhole(nullptr, colour, mode::kCopy, 0); }

    // ---- alpha channel ----
    /// Reads width × height bytes and makes each the alpha of its pixel (255 − byte when
    /// inverted), rows top-down; mirror and flip reverse the order. False when the stream
    /// ends early (the surface then stays as it was).
    virtual bool LoadAlphaMask(CFile& stream, bool mirror, bool flip, bool invert) = 0;
    bool LoadAlphaMaskFromFile(const std::string& enginePath, bool mirror, bool flip, bool invert);
    bool LoadAlphaMaskFromArchive(const CPack& pack, std::string_view name, bool mirror, bool flip,
                                  bool invert);
    /// Copies this surface's alpha into `other`, which must have the same logical size.
    virtual bool CopyAlphaTo(CSurface& other, bool mirror, bool flip) = 0;
    /// Copies the alpha of `source` (read right to left with mirror, bottom to top with flip)
    /// onto `other` with its top-left at (x, y); pixels outside either surface are left out.
    /// False for surfaces whose stored pixels are not their logical ones.
    virtual bool CopyAlphaTo(CSurface& other, const Rect& source, int x, int y, bool mirror,
                             bool flip) = 0;
    /// With keep false, every pixel's alpha becomes 0.
    virtual void ClearAlpha(bool keep) = 0;

    // ---- pixel access ----
    /// Copies words row by row into the rectangle (the whole surface when null), which is
    /// trimmed to the surface; `words` holds the untrimmed rectangle's rows (in stored pixels
    /// on the half classes).
    virtual void WritePixels(const uint32_t* words, const Rect* area) = 0;
    void WritePixelsFromArray(const std::vector<uint32_t>& words, const Rect* area);
    virtual void ReadPixels(uint32_t* words, const Rect* area) const = 0;
    /// The array is resized to the rectangle's size first; it is left empty for a rectangle
    /// wider or taller than the surface.
    void ReadPixelsToArray(std::vector<uint32_t>& words, const Rect* area) const;
    /// Memory surfaces need nothing around pixel access.
    virtual bool Lock() { return true; }
    virtual void Unlock() {}
    /// Outside the surface a write does nothing and a read gives 0.
    virtual void SetPixel(int x, int y, uint32_t value) = 0;
    virtual uint32_t GetPixel(int x, int y) const = 0;

    // ---- clipping ----
    /// The rectangle (trimmed to the surface), or the whole surface when null.
    void SetClipRect(const Rect* area);
    void SetClip(int left, int top, int right, int bottom);
    const Rect& ClipRect() const { return view_.clip; }
    static bool ClipBlit(int& x, int& y, Rect& source, const Rect& clip) {
        return draw::ClipBlit(x, y, source, clip);
    }

    // ---- files ----
    /// A bottom-up 24-bit BMP of the stored pixels.
    bool SaveBmp24(const std::string& diskPath) const;
    /// 8-bit RGBA PNG; alpha 255 everywhere unless keepAlpha.
    bool SavePng(const std::string& diskPath, bool keepAlpha) const;

    // ---- size ----
    /// The logical size (twice the stored size for the half-resolution classes).
    virtual int GetWidth() const { return view_.width; }
    virtual int GetHeight() const { return view_.height; }
    int GetLogicalWidth() const { return GetWidth(); }
    int GetLogicalHeight() const { return GetHeight(); }
    int GetPitch() const { return view_.pitch; }
    /// Bytes of the stored pixels.
    long long GetByteSize() const { return 4LL * view_.width * view_.height; }
    int CreationFlags() const { return creationFlags_; }
    bool IsHalf() const { return half_; }
    bool IsEmpty() const { return view_.IsEmpty(); }
    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    /// The stored pixels; empty for surfaces without memory pixels.
    const PixelView& View() const { return view_; }
    /// A caller's coordinate in stored pixels: halved, truncating, on the half classes.
    int Stored(int v) const { return half_ ? v / 2 : v; }
    Rect Stored(const Rect& r) const {
        return {Stored(r.left), Stored(r.top), Stored(r.right), Stored(r.bottom)};
    }

protected:
    virtual void DoBlt(DrawFamily family, CSurface& dst, int x, int y, const Rect& source,
                       uint32_t mode, int32_t param) = 0;
    virtual void DoStretchBlt(DrawFamily family, CSurface& dst, const Rect& target,
                              const Rect& source, uint32_t mode, int32_t param) = 0;
    virtual void DoQuadBlt(DrawFamily family, CSurface& dst, const Point (&corners)[4],
                           const Rect& source, uint32_t mode, int32_t param) = 0;
    virtual void DoRotateBlt(DrawFamily family, CSurface& dst, const Rect& target,
                             const Rect& source, const draw::Rotation& rotation, uint32_t mode,
                             int32_t param) = 0;
    virtual void DoWaveBlt(DrawFamily family, bool vertical, CSurface& dst, const Rect& target,
                           const Rect& source, const draw::Wave& wave, uint32_t mode,
                           int32_t param) = 0;

    /// The whole surface in the coordinates callers use (logical size).
    Rect WholeRect() const { return {0, 0, GetWidth(), GetHeight()}; }

    PixelView view_;
    int creationFlags_ = 0;
    bool half_ = false;
    std::string name_;
};

}  // namespace kovra
