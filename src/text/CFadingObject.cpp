/*
 * Runs the shared fade of window objects: Open starts the tween up and Update advances it until
 * open. Close and Hide go through StartDescent, after which Update advances a fresh downward tween
 * (run-down) or steps the opening tween back (step-back) until DescentDone, then releases or marks
 * hidden. Instant and ReleaseAtOnce cut each of these to its final state at once.
 */
#include "text/CFadingObject.h"

#include "gfx/DrawMode.h"
#include "scene/CAnime.h"

namespace kovra {

CFadingObject::CFadingObject(CObjectManager& manager, const WindowServices& services,
                             Descent descent)
    : CObject(manager), services_(services), descent_(descent) {
    layerKind_ = layer_kind::kWindow;
}

bool CFadingObject::Instant() const {
    return services_.host.Skipping() || services_.settings.fadeOff;
}

void CFadingObject::Open() {
    state_ = visibility::kOpening;
    SetFade(true);
    // An instant open ends the tween at once, so the first draw is already at the full fade.
    if (Instant()) {
        fadeTween_.Finish();
        state_ = visibility::kOpen;
    }
}

void CFadingObject::Update() {
    switch (state_) {
        case visibility::kOpening:
            fadeTween_.Advance();
            if (fadeTween_.Finished()) state_ = visibility::kOpen;
            break;
        case visibility::kClosing:
        case visibility::kHiding:
            // A run-down object advances the tween StartDescent set; a step-back one steps its
            // opening tween back until its step reaches 0.
            if (descent_ == Descent::kRunDown) {
                fadeTween_.Advance();
            } else {
                fadeTween_.StepBack();
            }
            if (!DescentDone()) break;
            if (state_ == visibility::kClosing) {
                Release();
            } else {
                state_ = visibility::kHidden;
            }
            break;
        default:
            break;
    }
}

void CFadingObject::Close() {
    if (state_ == visibility::kClosing) return;
    if (state_ == visibility::kHidden) {
        // A hidden object shows nothing already, so closing it needs no fade.
        Release();
        return;
    }
    StartDescent(visibility::kClosing);
    if (ReleaseAtOnce()) {
        // A run-down object ends its tween first, so whatever is drawn before the flush
        // shows nothing.
        if (descent_ == Descent::kRunDown) fadeTween_.Finish();
        Release();
    }
}

void CFadingObject::Hide() {
    if (state_ == visibility::kHidden || state_ == visibility::kHiding ||
        state_ == visibility::kClosing) {
        return;
    }
    StartDescent(visibility::kHiding);
    if (!Instant()) return;
    if (descent_ == Descent::kRunDown) {
        fadeTween_.Finish();
    } else {
        SetFade(true);  // back at the start: nothing shows
    }
    state_ = visibility::kHidden;
}

void CFadingObject::StartDescent(int32_t state) {
    state_ = state;
    // A step-back object keeps its current tween, so the descent starts from wherever the opening
    // reached.
    if (descent_ == Descent::kRunDown) SetFade(false);
}

bool CFadingObject::DescentDone() const {
    return descent_ == Descent::kRunDown ? fadeTween_.Finished() : fadeTween_.step <= 0;
}

void CFadingObject::SetSpritePattern(int32_t pattern) {
    spritePattern_ = pattern;
    const AnimePattern* found = services_.sprites ? services_.sprites->Pattern(pattern) : nullptr;
    // Width and height become 0 without a sprite set or with an unknown pattern.
    width_ = found ? found->width : 0;
    height_ = found ? found->height : 0;
}

void CFadingObject::Draw(CSurface& target, int x, int y) {
    DrawSprite(target, x, y, DrawOpacity());
}

void CFadingObject::DrawSprite(CSurface& target, int x, int y, int32_t opacity) {
    if (!services_.sprites || opacity <= 0) return;
    services_.sprites->DrawPattern(target, spritePattern_, x + x_, y + y_, mode::kBlend, opacity);
}

}  // namespace kovra
