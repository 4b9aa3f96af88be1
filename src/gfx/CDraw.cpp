/*
 * Creates, tears down and drives the game screen and its presenter. Init builds the screen before
 * asking the window for a presenter, and Present hands the screen's pixel view to that presenter
 * for each frame.
 */
#include "gfx/CDraw.h"

#include "platform/Log.h"

namespace kovra {

bool CDraw::Init(platform::IWindow& window, const platform::PresenterRequest& request) {
    // Shutdown runs first so that a second Init drops the earlier presenter and screen before
    // building new ones.
    Shutdown();
    if (!screen_.Create(request.gameWidth, request.gameHeight, 1)) {
        log::Error("cannot create a %d x %d screen", request.gameWidth, request.gameHeight);
        return false;
    }
    presenter_ = window.CreatePresenter(request);
    if (!presenter_) {
        // Without a presenter the new screen is released too, and kind_ keeps its earlier value,
        // since it is set only on success.
        screen_.Destroy();
        return false;
    }
    kind_ = request.kind;
    return true;
}

void CDraw::Shutdown() {
    presenter_.reset();
    screen_.Destroy();
}

void CDraw::Present() {
    if (!presenter_) return;
    const PixelView& view = screen_.View();
    presenter_->Present({view.pixels, view.width, view.height, view.pitch});
}

void CDraw::OnPresentationReset() {
    if (presenter_) presenter_->Reset();
}

}  // namespace kovra
