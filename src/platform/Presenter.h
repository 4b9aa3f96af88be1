#pragma once
// Shows the composed game screen in the main window. The engine composes every frame into a
// memory picture of the game size; a presenter only scales that picture into the window,
// keeping its aspect by the scale mode, and hands it to the display.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/DisplayRect.h"

namespace kovra::platform {

struct FrameView;

enum class PresenterKind {
    Accelerated,  // the GPU scales one streaming texture (SDL renderer on OpenGL/GLES)
    Software,     // the CPU scales into the window's own surface
    Headless,     // memory only: the last frame is kept for tests and screenshots
};

struct PresenterRequest {
    PresenterKind kind = PresenterKind::Software;
    int gameWidth = 800;
    int gameHeight = 600;
    bool vsync = false;  // wait for the display's vertical blank when presenting
    ScaleMode scale = ScaleMode::Fit;
};

class IPresenter {
public:
    virtual ~IPresenter() = default;

    /// Shows a frame of the game size; false when the display refused it (the next frame
    /// tries again).
    virtual bool Present(const FrameView& frame) = 0;
    /// True when presenting blocks until a vertical blank of a display running at about
    /// 60 Hz (59-61), so that the frame loop may pace on the display instead of the timer.
    virtual bool PacesAtSixtyHertz() const = 0;
    /// The display dropped what the presenter had uploaded (a GPU reset): rebuild it.
    virtual void Reset() {}
    /// The window's pixels as the last frame left them, as 0xFFRRGGBB rows of `width`; false
    /// when they cannot be read back. For checks of the presenters themselves.
    virtual bool ReadShown(std::vector<uint32_t>& pixels, int& width, int& height) = 0;
};

}  // namespace kovra::platform
