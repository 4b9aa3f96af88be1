#pragma once
// The presentation back-end: owns the screen, a memory picture of the game size into which
// every frame is composed, and shows it in the main window through a presenter (GPU scaling,
// CPU scaling, or memory only for headless runs). The screen's pixels are the reference for
// every pixel result; the presenters only scale them.

#include <memory>

#include "gfx/CMemorySurface.h"
#include "platform/Desktop.h"

namespace kovra {

class CDraw {
public:
    /// Creates the screen of `request`'s game size and the presenter of its kind in `window`
    /// (which must outlive this object). False, with a log line, when either fails; the
    /// caller may then try another kind.
    bool Init(platform::IWindow& window, const platform::PresenterRequest& request);
    void Shutdown();

    /// Shows the whole screen in the window, scaled to the window's client area.
    void Present();
    /// The display dropped the presenter's uploads (a GPU reset): they are made again.
    void OnPresentationReset();

    CSurface& GetScreenSurface() { return screen_; }
    const CSurface& GetScreenSurface() const { return screen_; }
    int GetScreenWidth() const { return screen_.GetWidth(); }
    int GetScreenHeight() const { return screen_.GetHeight(); }
    platform::PresenterKind Kind() const { return kind_; }
    /// Presenting waits for the blank of a 59-61 Hz display.
    bool PacesAtSixtyHertz() const { return presenter_ && presenter_->PacesAtSixtyHertz(); }

private:
    CMemorySurface screen_;
    std::unique_ptr<platform::IPresenter> presenter_;
    platform::PresenterKind kind_ = platform::PresenterKind::Headless;
};

}  // namespace kovra
