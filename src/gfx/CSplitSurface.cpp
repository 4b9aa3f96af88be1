/*
 * Cuts a picture into a grid of surfaces from a CSurfaceManager and turns whole-picture drawing
 * into per-tile drawing. Create fixes the grid and asks the manager for each tile. CreateFromDib
 * and the loaders then fill the tiles, and Destroy gives them back. Draw cuts the source rectangle
 * along tile borders and draws each piece. ReceiveBlt and DrawToSplit instead shift the
 * destination point into each destination tile's coordinates and leave trimming to that tile's
 * clipping rectangle. Tiles are stored row by row at row × columns + column.
 */
#include "gfx/CSplitSurface.h"

#include <algorithm>
#include <climits>

#include "fs/CFile.h"
#include "gfx/CBitmap.h"
#include "gfx/CSurfaceManager.h"

namespace kovra {

bool CSplitSurface::Create(CSurfaceManager& manager, int width, int height, int tileWidth,
                           int tileHeight, int flags) {
    // Returning the old tiles first means a refused size leaves the picture empty rather than half
    // old.
    Destroy();
    // With width bounded, a second column exists only when the tile is narrower than the picture,
    // so left + tileWidth_ in TileRect stays within an int; rows likewise.
    if (width <= 0 || height <= 0 || tileWidth <= 0 || tileHeight <= 0 ||
        width > CBitmap::kMaxSide || height > CBitmap::kMaxSide) {
        return false;
    }
    // manager_ is set before any tile is made, so the Destroy on a failed CreateBlank can give
    // back the tiles already pushed.
    manager_ = &manager;
    width_ = width;
    height_ = height;
    tileWidth_ = tileWidth;
    tileHeight_ = tileHeight;
    // Ceiling division: width 600 with tiles of 256 gives (600 + 255) / 256 = 3 columns, the last
    // 88 wide.
    columns_ = (width + tileWidth - 1) / tileWidth;
    rows_ = (height + tileHeight - 1) / tileHeight;
    for (int i = 0; i < rows_; ++i) {
        for (int j = 0; j < columns_; ++j) {
            Rect r = TileRect(i, j);
            // Edge tiles are requested at their trimmed size, not the full tile size.
            CSurface* tile = manager.CreateBlank(static_cast<int>(r.Width()),
                                                 static_cast<int>(r.Height()), flags);
            if (tile == nullptr) {
                Destroy();
                return false;
            }
            tiles_.push_back(tile);
        }
    }
    return true;
}

bool CSplitSurface::CreateFromDib(CSurfaceManager& manager, const DibView& dib, int tileWidth,
                                  int tileHeight, int flags) {
    // Create is skipped for a damaged picture, so this Destroy is what empties the surface then.
    if (!dib.IsValid() || !Create(manager, dib.width, dib.Rows(), tileWidth, tileHeight, flags)) {
        Destroy();
        return false;
    }
    for (int i = 0; i < rows_; ++i) {
        // Each tile receives the part of the picture under its TileRect, written at the tile's own
        // origin.
        for (int j = 0; j < columns_; ++j) TileAt(i, j).WriteDib(dib, 0, 0, TileRect(i, j));
    }
    return true;
}

bool CSplitSurface::LoadFromArchive(CSurfaceManager& manager, const CPack& pack,
                                    std::string_view name, int tileWidth, int tileHeight,
                                    int flags) {
    // Destroy comes first because a failed open or decode returns before CreateFromDib would clear
    // the old tiles; the bitmap outlives the copy into the tiles.
    Destroy();
    CFile file;
    CBitmap bitmap;
    if (!file.OpenEntry(pack, name) || !bitmap.Load(file)) return false;
    return CreateFromDib(manager, bitmap.View(), tileWidth, tileHeight, flags);
}

bool CSplitSurface::LoadFromFile(CSurfaceManager& manager, std::string_view enginePath,
                                 int tileWidth, int tileHeight, int flags) {
    Destroy();
    CFile file;
    CBitmap bitmap;
    if (!file.OpenFile(enginePath, false) || !bitmap.Load(file)) return false;
    return CreateFromDib(manager, bitmap.View(), tileWidth, tileHeight, flags);
}

void CSplitSurface::Destroy() {
    // manager_ is null only when nothing was created, and tiles_ is then empty.
    if (manager_ != nullptr) {
        for (CSurface* tile : tiles_) manager_->Release(tile);
    }
    tiles_.clear();
    manager_ = nullptr;
    width_ = height_ = tileWidth_ = tileHeight_ = columns_ = rows_ = 0;
}

CSurface* CSplitSurface::Tile(int row, int column) const {
    // TileAt has no such check and is only called with indices from the grid loops.
    if (row < 0 || row >= rows_ || column < 0 || column >= columns_) return nullptr;
    return tiles_[static_cast<size_t>(row) * columns_ + column];
}

Rect CSplitSurface::TileRect(int row, int column) const {
    int left = column * tileWidth_, top = row * tileHeight_;
    // The min trims the last column and row: column 2 of width 600 with tiles of 256 spans 512 to
    // 600.
    return {left, top, std::min(left + tileWidth_, width_), std::min(top + tileHeight_, height_)};
}

namespace {

// The alpha family draws with AlphaBlt; every other family draws with Blt.
void FamilyBlt(DrawFamily family, CSurface& source, CSurface& dst, int x, int y, const Rect& rect,
               uint32_t mode, int32_t param) {
    if (family == DrawFamily::Alpha) {
        source.AlphaBlt(dst, x, y, rect, mode, param);
    } else {
        source.Blt(dst, x, y, rect, mode, param);
    }
}

}  // namespace

void CSplitSurface::Draw(DrawFamily family, CSurface& dst, int x, int y, const Rect& source,
                         uint32_t mode, int32_t param) {
    for (int i = 0; i < rows_; ++i) {
        for (int j = 0; j < columns_; ++j) {
            const Rect tile = TileRect(i, j);
            // Pieces of the source that fall in no tile, or in this tile, decide what is drawn; a
            // source partly outside the picture draws only its inside part.
            const Rect part = source.Intersect(tile);
            if (part.IsEmpty()) continue;
            // The piece moves by its offset within the source: source {100,0,400,50} at x = 10
            // meets tile {256,0,512,…} in {256,0,400,50}, so px = 10 + 256 − 100 = 166.
            const long long px = static_cast<long long>(x) + part.left - source.left;
            const long long py = static_cast<long long>(y) + part.top - source.top;
            // A piece whose destination corner cannot be held in an int is skipped rather than
            // wrapped.
            if (px < INT32_MIN || px > INT32_MAX || py < INT32_MIN || py > INT32_MAX) continue;
            // The same piece in the tile's own coordinates: {0,0,144,50} in the example above.
            const Rect inTile{part.left - tile.left, part.top - tile.top, part.right - tile.left,
                              part.bottom - tile.top};
            FamilyBlt(family, TileAt(i, j), dst, static_cast<int>(px), static_cast<int>(py), inTile,
                      mode, param);
        }
    }
}

template <typename DrawTile>
void CSplitSurface::ForEachTile(int x, int y, DrawTile draw) {
    for (int i = 0; i < rows_; ++i) {
        for (int j = 0; j < columns_; ++j) {
            const Rect tile = TileRect(i, j);
            // Both terms are ints, so the difference fits; it only fails to fit an int when
            // the picture could not reach the tile anyway.
            const long long tx = static_cast<long long>(x) - tile.left;
            const long long ty = static_cast<long long>(y) - tile.top;
            // Only the lower bound is tested because tile.left and tile.top are never negative, so
            // the difference never exceeds x or y.
            if (tx < INT32_MIN || ty < INT32_MIN) continue;
            // Every tile is called; the destination tile's clipping rectangle discards whatever
            // misses it.
            draw(TileAt(i, j), static_cast<int>(tx), static_cast<int>(ty));
        }
    }
}

void CSplitSurface::ReceiveBlt(DrawFamily family, CSurface& source, int x, int y,
                               const Rect& sourceRect, uint32_t mode, int32_t param) {
    // Only the destination point moves per tile: x = 300 lands at 44 in the tile starting at 256,
    // while the source rectangle is unchanged.
    ForEachTile(x, y, [&](CSurface& tile, int tx, int ty) {
        FamilyBlt(family, source, tile, tx, ty, sourceRect, mode, param);
    });
}

void CSplitSurface::DrawToSplit(DrawFamily family, CSplitSurface& dst, int x, int y,
                                const Rect& source, uint32_t mode, int32_t param) {
    // For each destination tile, Draw again splits the source along this picture's tiles, so the
    // pairs drawn can reach this grid's count times the destination's.
    dst.ForEachTile(x, y, [&](CSurface& tile, int tx, int ty) {
        Draw(family, tile, tx, ty, source, mode, param);
    });
}

}  // namespace kovra
