/*
 * Shows a background in one of two ways: a picture-list row, composed once from its main picture
 * and optional overlay with the colour effect onto a surface the size of the main picture, or, for
 * a negative number, a snapshot of the scene taken at construction. Draw places that surface with
 * the camera scaled by the parallax fraction, zooms it about the pivot by the scale channel, and
 * adds blurred copies from the blur channels. Characters take their tint from the row, and in
 * thumbnail mode a small picture is stretched to the same size and drawn instead.
 */
#include "scene/CVisual.h"

#include <algorithm>
#include <string>

#include "data/DefinitionTable.h"
#include "platform/Log.h"
#include "scene/CObjectManager.h"
#include "scene/DirectionTable.h"

namespace kovra {

namespace {

/// The thumbnail's name: "T_" before the picture's, whose extension becomes "bmp".
std::string ThumbnailName(std::string_view picture) {
    // Example: "bg/room.png" gives "T_bg/room.bmp" and "room" gives "T_room.bmp"; a dot inside a
    // folder name, as in "a.b/room", counts as no extension.
    std::string name = "T_" + std::string(picture);
    const size_t dot = name.find_last_of('.');
    const size_t folder = name.find_last_of("\\/");
    if (dot == std::string::npos || (folder != std::string::npos && dot < folder)) {
        name += ".bmp";
    } else {
        name.replace(dot + 1, std::string::npos, "bmp");
    }
    return name;
}

}  // namespace

// Null when no background is held, when it is queued for deletion, or when the held object is not
// a CVisual.
CVisual* CurrentBackground(const SceneStage& stage) {
    CObject* background = stage.backgroundObject.Get();
    if (!background || background->IsDeleted()) return nullptr;
    return dynamic_cast<CVisual*>(background);
}

PictureRow PictureRow::From(const TableRow& row) {
    PictureRow r;
    r.tintRed = row.Int(0);
    r.tintGreen = row.Int(1);
    r.tintBlue = row.Int(2);
    r.offsetX = row.Int(3);
    r.offsetY = row.Int(4);
    r.parallaxX = row.Int(5);
    r.parallaxY = row.Int(6);
    r.picture = row.Text(0);
    r.overlay = row.Text(1);
    r.overlayX = row.Int(7);
    r.overlayY = row.Int(8);
    return r;
}

CVisual::CVisual(CObjectManager& manager, const VisualServices& services, int32_t number,
                 const ColourEffect& effect)
    : CActionObject(manager, 0, 0, 0),
      services_(services.objects),
      pictures_(services.pictures),
      effect_(effect) {
    priority_ = 1;
    number_ = number;
    // The pivot at the screen centre is the point Draw zooms about.
    SetPivot(manager.ScreenWidth() / 2, manager.ScreenHeight() / 2);

    // A negative number captures the scene as composed at the stage camera now; if no surface can
    // be made, the object stays, draws nothing, and the blank screen is left as it was.
    if (number < 0) {
        surface_ = CreateWorkSurface(services_.surfaces, surface_flags::kPicture,
                                     manager.ScreenWidth(), manager.ScreenHeight());
        if (surface_) {
            width_ = manager.ScreenWidth();
            height_ = manager.ScreenHeight();
            SceneStage& stage = manager.Stage();
            manager.ComposeScene(*surface_, stage.cameraX, stage.cameraY, false, false);
            stage.screenBlank = false;
        }
        return;
    }
    const TableRow* row = Row();
    // A number past the end of the list logs a warning and releases the object.
    if (!row) {
        log::Warning("background %d: the picture list has %zu rows", number,
                     pictures_.RowCount());
        Release();
        return;
    }
    const PictureRow columns = PictureRow::From(*row);
    // A failed main picture has already released the object; the offsets and parallax then keep
    // their defaults.
    if (!AddVisualLayer(columns.picture, 0, 0, false)) return;
    if (!columns.overlay.empty()) {
        AddVisualLayer(columns.overlay, columns.overlayX, columns.overlayY, true);
    }
    // Mirroring keeps the same window of the picture on screen: width 1600, offset 100 and screen
    // 800 give 700.
    offsetX_ = effect_.Mirrored() ? width_ - columns.offsetX - manager.ScreenWidth()
                                  : columns.offsetX;
    offsetY_ = effect_.Flipped() ? height_ - columns.offsetY - manager.ScreenHeight()
                                 : columns.offsetY;
    parallaxNumX_ = columns.parallaxX;
    parallaxNumY_ = columns.parallaxY;
}

const TableRow* CVisual::Row() const {
    if (number_ < 0 || static_cast<size_t>(number_) >= pictures_.RowCount()) return nullptr;
    return &pictures_.rows[static_cast<size_t>(number_)];
}

bool CVisual::AddVisualLayer(std::string_view name, int x, int y, bool overlay) {
    SurfacePtr picture = LoadPicture(services_.surfaces, services_.pack, name);
    if (!picture) {
        if (!overlay) {
            Release();
            return false;
        }
        // The background keeps its main picture; only the overlay is left out.
        log::Warning("background %d: the overlay %.*s is missing", number_,
                     static_cast<int>(name.size()), name.data());
        return false;
    }
    // The first layer, the main picture, fixes the surface size; the overlay is composed onto that
    // surface.
    if (!surface_) {
        surface_ = CreateWorkSurface(services_.surfaces, surface_flags::kPicture,
                                     picture->GetLogicalWidth(), picture->GetLogicalHeight());
        if (!surface_) {
            Release();
            return false;
        }
        width_ = surface_->GetLogicalWidth();
        height_ = surface_->GetLogicalHeight();
    }
    // Overlays keep their place in the mirrored or flipped picture.
    if (effect_.Mirrored()) x = width_ - x - picture->GetLogicalWidth();
    if (effect_.Flipped()) y = height_ - y - picture->GetLogicalHeight();
    const DrawLook look = effect_.Look();
    // The overlay is blended by its own alpha, while the main picture is copied as it is.
    if (overlay) {
        picture->AlphaBltWhole(*surface_, x, y, look.mode, look.param);
    } else {
        picture->BltWhole(*surface_, x, y, look.mode, look.param);
    }
    return true;
}

std::optional<uint32_t> CVisual::CharacterTint() const {
    const TableRow* row = Row();
    if (!row) return std::nullopt;
    const PictureRow columns = PictureRow::From(*row);
    // A tint of 255 in every channel counts as no tint.
    if (columns.tintRed > 254 && columns.tintGreen > 254 && columns.tintBlue > 254) {
        return std::nullopt;
    }
    return ColourEffect{0, columns.tintRed, columns.tintGreen, columns.tintBlue}.PackedColour();
}

SurfacePtr CVisual::Thumbnail() const {
    // Built anew on each call; without a row, or when the small picture fails to load, it is
    // returned blank at the background's size.
    SurfacePtr thumbnail =
        CreateWorkSurface(services_.surfaces, surface_flags::kWork, width_, height_);
    const TableRow* row = Row();
    if (!thumbnail || !row) return thumbnail;
    const PictureRow columns = PictureRow::From(*row);
    const std::string name =
        ThumbnailName(columns.overlay.empty() ? columns.picture : columns.overlay);
    if (SurfacePtr small = LoadPicture(services_.surfaces, services_.pack, name)) {
        const DrawLook look = effect_.Look();
        small->StretchBlt(*thumbnail, {0, 0, width_, height_},
                          {0, 0, small->GetLogicalWidth(), small->GetLogicalHeight()}, look.mode,
                          look.param);
    }
    return thumbnail;
}

void CVisual::Draw(CSurface& target, int x, int y) {
    SurfacePtr source = thumbnailMode_ && number_ >= 0 ? Thumbnail() : surface_;
    if (!source) return;

    // The zoom keeps the screen point under the pivot in place, as the camera sees it.
    const SceneStage& stage = Manager().Stage();
    // The camera scroll is scaled by the parallax fraction, and a zero denominator pins it at 0.
    // Example: camera 400, parallax 1/2 and offset 100 give cx 100.
    const auto camera = [](int32_t position, int32_t numerator, int32_t denominator) {
        return denominator == 0 ? 0 : int64_t{position} * numerator / denominator;
    };
    const int64_t cx = camera(stage.cameraX, parallaxNumX_, parallaxDenX_) - offsetX_;
    const int64_t cy = camera(stage.cameraY, parallaxNumY_, parallaxDenY_) - offsetY_;
    const int64_t sx = Value(ActionChannel::Scale, 0);
    const int64_t sy = Value(ActionChannel::Scale, 1);
    const bool zoomed = sx != 256 || sy != 256;
    const auto clampInt = [](int64_t v) {
        return static_cast<int>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX));
    };
    const int64_t pivotX = PivotX(), pivotY = PivotY();
    // At scale 256 this is (x, y, x + width, y + height), the same as the unzoomed blit; otherwise
    // picture column pivotX - cx stays at screen x + pivotX - cx. For example, pivot 400, cx 0,
    // scale 512 and width 800 stretch the picture to x - 400 .. x + 1200.
    const Rect zoom{clampInt(x + (pivotX - cx) - (pivotX - cx) * sx / 256),
                    clampInt(y + (pivotY - cy) - (pivotY - cy) * sy / 256),
                    clampInt(x - cx + pivotX + (width_ + cx - pivotX) * sx / 256),
                    clampInt(y - cy + pivotY + (height_ + cy - pivotY) * sy / 256)};
    const Rect whole{0, 0, source->GetLogicalWidth(), source->GetLogicalHeight()};
    const auto pass = [&](int64_t dx, int64_t dy, uint32_t mode, int32_t param) {
        if (zoomed) {
            const Rect shifted{clampInt(zoom.left + dx), clampInt(zoom.top + dy),
                               clampInt(zoom.right + dx), clampInt(zoom.bottom + dy)};
            source->StretchBlt(target, shifted, whole, mode, param);
        } else {
            source->BltWhole(target, clampInt(x + dx), clampInt(y + dy), mode, param);
        }
    };

    // The main copy uses the draw flags, with the fade channel's value as its parameter.
    pass(0, 0, static_cast<uint32_t>(drawFlags_), Value(ActionChannel::Fade, 0));
    // Blur types outside 0..4 have no steps and draw the one pass.
    const auto steps = DirectionTable(BlurType());
    const int64_t opacity = Value(ActionChannel::Blur, 0);
    const int64_t distance = Value(ActionChannel::Blur, 1);
    const int64_t copies = std::clamp<int64_t>(Value(ActionChannel::Blur, 2), 0, kMaxBlurCopies);
    // Without direction steps, opacity or distance, only the main copy is drawn.
    if (steps.empty() || opacity == 0 || distance == 0) return;
    const int64_t passes = copies + 1;
    for (int64_t i = 1; i < passes; ++i) {
        // Copy i sits i/(copies+1) of the distance back along each step, and each later copy fades
        // by a further opacity/(copies+1). Example: distance 12, two copies and opacity 90 give
        // offsets 4 and 8, drawn at 90 and 60.
        const int64_t k = distance * i / passes;
        const auto param = static_cast<int32_t>(opacity - (i - 1) * opacity / passes);
        for (const BlurStep& step : steps) pass(-step.dx * k, -step.dy * k, mode::kBlend, param);
    }
}

}  // namespace kovra
