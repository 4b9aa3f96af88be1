/*
 * Implements every pure virtual of CSurface over a block of 32-bit words in system memory. Drawing
 * reaches it through CSurface's public wrappers: each transfer family calls one protected Do*
 * override per geometry, and the fills, lines, alpha and pixel calls are overridden here directly.
 * Pixels are either owned through storage_ after Create, or borrowed through AttachPixels. A class
 * built on this one draws borrowed pixels the same way.
 */
#pragma once
// The surface whose pixels live in system memory: the reference implementation of every
// drawing operation.

#include <memory>

#include "gfx/CSurface.h"

namespace kovra {

class CMemorySurface : public CSurface {
public:
    /// Sides above this are refused by Create.
    static constexpr int kMaxSide = 16384;

    // Starts empty; nothing can be drawn until Create or AttachPixels gives it pixels.
    CMemorySurface() = default;
    ~CMemorySurface() override = default;

    // Follows the CSurface contract: on success every pixel is 0, and on failure the surface stays
    // empty.
    bool Create(int width, int height, int flags) override;
    void Destroy() override;
    void WriteDib(const DibView& dib, int x, int y, const Rect& source) override;

    void FilterStretchBlt(CSurface& dst, const Rect& target, const Rect& source, uint32_t mode,
                          int32_t param) override;
    void WrapStretchBlt(CSurface& dst, const Rect& target, const Rect& source, uint32_t mode,
                        int32_t param) override;

    void FillRect(int left, int top, int right, int bottom, uint32_t colour, uint32_t mode,
                  int32_t param) override;
    void FrameRect(int left, int top, int right, int bottom, uint32_t colour, uint32_t mode,
                   int32_t param) override;
    void HLine(int x1, int x2, int y, uint32_t colour, uint32_t mode, int32_t param) override;
    void VLine(int x, int y1, int y2, uint32_t colour, uint32_t mode, int32_t param) override;
    void Line(int x1, int y1, int x2, int y2, uint32_t colour, uint32_t mode,
              int32_t param) override;
    void GradientHLine(int x1, int x2, int y, uint32_t colour, uint32_t colour2, uint32_t mode,
                       int32_t param) override;
    void GradientVLine(int x, int y1, int y2, uint32_t colour, uint32_t colour2, uint32_t mode,
                       int32_t param) override;
    void GradientLine(int x1, int y1, int x2, int y2, uint32_t colour, uint32_t colour2,
                      uint32_t mode, int32_t param) override;

    bool LoadAlphaMask(CFile& stream, bool mirror, bool flip, bool invert) override;
    bool CopyAlphaTo(CSurface& other, bool mirror, bool flip) override;
    bool CopyAlphaTo(CSurface& other, const Rect& source, int x, int y, bool mirror,
                     bool flip) override;
    void ClearAlpha(bool keep) override;

    void WritePixels(const uint32_t* words, const Rect* area) override;
    void ReadPixels(uint32_t* words, const Rect* area) const override;
    void SetPixel(int x, int y, uint32_t value) override;
    uint32_t GetPixel(int x, int y) const override;

protected:
    // One override serves the opaque, alpha and rule wrappers at this geometry; `family` selects
    // which mode table applies, and `dst` may be any CSurface.
    void DoBlt(DrawFamily family, CSurface& dst, int x, int y, const Rect& source, uint32_t mode,
               int32_t param) override;
    void DoStretchBlt(DrawFamily family, CSurface& dst, const Rect& target, const Rect& source,
                      uint32_t mode, int32_t param) override;
    void DoQuadBlt(DrawFamily family, CSurface& dst, const Point (&corners)[4], const Rect& source,
                   uint32_t mode, int32_t param) override;
    void DoRotateBlt(DrawFamily family, CSurface& dst, const Rect& target, const Rect& source,
                     const draw::Rotation& rotation, uint32_t mode, int32_t param) override;
    void DoWaveBlt(DrawFamily family, bool vertical, CSurface& dst, const Rect& target,
                   const Rect& source, const draw::Wave& wave, uint32_t mode,
                   int32_t param) override;

    /// Makes the surface show pixels it does not own (CMemorySurfaceSupport).
    void AttachPixels(uint32_t* pixels, int width, int height, int pitch);

private:
    // Holds only pixels this surface owns, because a unique_ptr deletes its array on Destroy or
    // destruction; attached pixels must never be placed here.
    std::unique_ptr<uint32_t[]> storage_;
};

}  // namespace kovra
