#pragma once
// The software presenter: the CPU scales the frame straight into the window's own surface
// (whole factors repeat pixels, other sizes are filtered) and paints the margins black.

#include <SDL.h>

#include <memory>
#include <vector>

#include "platform/FrameScaler.h"
#include "platform/Presenter.h"

namespace kovra::platform {

class SdlSurfacePresenter final : public IPresenter {
public:
    /// Null, with a log line, when the window has no surface to draw into.
    static std::unique_ptr<IPresenter> Create(SDL_Window* window, const PresenterRequest& request);

    bool Present(const FrameView& frame) override;
    /// Showing the surface does not wait for the display.
    bool PacesAtSixtyHertz() const override { return false; }
    bool ReadShown(std::vector<uint32_t>& pixels, int& width, int& height) override;

private:
    SdlSurfacePresenter(SDL_Window* window, const PresenterRequest& request) : window_(window), request_(request) {}
    void PaintMargins(SDL_Surface* target, const DisplayRect& rect);

    SDL_Window* window_;
    PresenterRequest request_;
    FrameScaler scaler_;
    // For window surfaces that are not 32-bit RGB: the scaled frame, then converted.
    std::vector<uint32_t> converted_;
    bool failureLogged_ = false;
};

}  // namespace kovra::platform
