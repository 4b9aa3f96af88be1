/*
 * Shows a face picture beside the message: the constructor loads it from the face list or releases
 * itself, and SetFade, ReleaseAtOnce and Draw adapt the shared fade so it appears over 4 frames,
 * steps back when closing and vanishes while faces are hidden.
 */
#include "text/CFace.h"

#include "data/SystemItems.h"
#include "gfx/DrawMode.h"
#include "platform/Log.h"
#include "scene/CStand.h"

namespace kovra {

namespace {
constexpr int kFadeFrames = 4;
}  // namespace

CFace::CFace(CObjectManager& manager, const WindowServices& services, int32_t face)
    : CFadingObject(manager, services, Descent::kStepBack) {
    number_ = face;
    priority_ = draw_priority::kFace;
    x_ = Item(sysitem::kMessageWindowX) + Item(sysitem::kFaceX);
    y_ = Item(sysitem::kMessageWindowY) + Item(sysitem::kFaceY);
    const Table& faces = services.faces;
    if (face >= 0 && static_cast<size_t>(face) < faces.RowCount()) {
        surface_ = LoadPicture(services.surfaces, services.pack,
                               FaceRow::From(faces.rows[static_cast<size_t>(face)]).picture);
    }
    if (!surface_) {
        log::Warning("face %d: no picture to show", face);
        // Returning before Open means the face does not start opening.
        Release();
        return;
    }
    SetSpritePattern(Item(sysitem::kFaceFramePicture));
    Open();
}

void CFace::SetFade(bool /*up*/) {
    // The same tween both ways: a step-back object only runs it up and steps it back.
    fadeTween_.SetLinear(kFadeFrames, 0, 256);
}

bool CFace::ReleaseAtOnce() const {
    return Instant() || Services().host.FacesHidden();
}

void CFace::Draw(CSurface& target, int x, int y) {
    if (Services().host.FacesHidden()) return;
    // Once open it draws at full opacity whatever the tween holds.
    const int32_t opacity = state_ == visibility::kOpen ? 256 : fadeTween_.Value();
    if (opacity <= 0) return;
    DrawSprite(target, x, y, opacity);
    if (surface_) surface_->BltWhole(target, x + x_, y + y_, mode::kBlend, opacity);
}

}  // namespace kovra
