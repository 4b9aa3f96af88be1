#pragma once
// A picture cut into tiles of a fixed size, each tile a surface of the surface manager (for
// back-ends whose textures have a size limit). Columns = ⌈width ÷ tile width⌉; the last column
// is width mod tile width wide (a full tile when that is 0), and rows likewise.

#include <string_view>
#include <vector>

#include "gfx/CSurface.h"

namespace kovra {

class CPack;
class CSurfaceManager;

class CSplitSurface {
public:
    CSplitSurface() = default;
    ~CSplitSurface() { Destroy(); }
    CSplitSurface(const CSplitSurface&) = delete;
    CSplitSurface& operator=(const CSplitSurface&) = delete;

    /// Every tile from the manager's CreateBlank. False, leaving nothing, for impossible sizes.
    bool Create(CSurfaceManager& manager, int width, int height, int tileWidth, int tileHeight,
                int flags);
    bool CreateFromDib(CSurfaceManager& manager, const DibView& dib, int tileWidth, int tileHeight,
                       int flags);
    bool LoadFromArchive(CSurfaceManager& manager, const CPack& pack, std::string_view name,
                         int tileWidth, int tileHeight, int flags);
    bool LoadFromFile(CSurfaceManager& manager, std::string_view enginePath, int tileWidth,
                      int tileHeight, int flags);
    /// Gives every tile back to the manager.
    void Destroy();

    /// The `source` rectangle (in whole-picture coordinates) drawn with its top-left at (x, y).
    void Blt(CSurface& dst, int x, int y, const Rect& source, uint32_t mode, int32_t param) {
        Draw(DrawFamily::Opaque, dst, x, y, source, mode, param);
    }
    void BltWhole(CSurface& dst, int x, int y, uint32_t mode, int32_t param) {
        Blt(dst, x, y, Whole(), mode, param);
    }
    void AlphaBlt(CSurface& dst, int x, int y, const Rect& source, uint32_t mode, int32_t param) {
        Draw(DrawFamily::Alpha, dst, x, y, source, mode, param);
    }
    void AlphaBltWhole(CSurface& dst, int x, int y, uint32_t mode, int32_t param) {
        AlphaBlt(dst, x, y, Whole(), mode, param);
    }
    /// The same into another split picture, as if it were one surface.
    void BltToSplit(CSplitSurface& dst, int x, int y, const Rect& source, uint32_t mode,
                    int32_t param) {
        DrawToSplit(DrawFamily::Opaque, dst, x, y, source, mode, param);
    }
    void BltWholeToSplit(CSplitSurface& dst, int x, int y, uint32_t mode, int32_t param) {
        BltToSplit(dst, x, y, Whole(), mode, param);
    }
    void AlphaBltToSplit(CSplitSurface& dst, int x, int y, const Rect& source, uint32_t mode,
                         int32_t param) {
        DrawToSplit(DrawFamily::Alpha, dst, x, y, source, mode, param);
    }
    void AlphaBltWholeToSplit(CSplitSurface& dst, int x, int y, uint32_t mode, int32_t param) {
        AlphaBltToSplit(dst, x, y, Whole(), mode, param);
    }
    /// A plain surface drawn into this picture, as if it were one surface.
    void ReceiveBlt(DrawFamily family, CSurface& source, int x, int y, const Rect& sourceRect,
                    uint32_t mode, int32_t param);

    int Width() const { return width_; }
    int Height() const { return height_; }
    int Columns() const { return columns_; }
    int Rows() const { return rows_; }
    int TileWidth() const { return tileWidth_; }
    int TileHeight() const { return tileHeight_; }
    /// Null outside the table.
    CSurface* Tile(int row, int column) const;
    /// The tile's place and size in whole-picture coordinates.
    Rect TileRect(int row, int column) const;

private:
    void Draw(DrawFamily family, CSurface& dst, int x, int y, const Rect& source, uint32_t mode,
              int32_t param);
    void DrawToSplit(DrawFamily family, CSplitSurface& dst, int x, int y, const Rect& source,
                     uint32_t mode, int32_t param);
    /// Calls draw(tile, x − tile left, y − tile top) for every tile.
    template <typename DrawTile>
    void ForEachTile(int x, int y, DrawTile draw);
    CSurface& TileAt(int row, int column) const {
        return *tiles_[static_cast<size_t>(row) * columns_ + column];
    }
    Rect Whole() const { return {0, 0, width_, height_}; }

    CSurfaceManager* manager_ = nullptr;
    std::vector<CSurface*> tiles_;  // row by row
    int width_ = 0, height_ = 0, tileWidth_ = 0, tileHeight_ = 0, columns_ = 0, rows_ = 0;
};

}  // namespace kovra
