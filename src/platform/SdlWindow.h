/*
 * Declares the SDL-backed window, which takes ownership of the SDL_Window passed to its
 * constructor, so copying is deleted. ChangedDisplayMode reports whether the current full screen
 * came from a real display-mode switch rather than desktop full screen.
 */
#pragma once
// The main window on SDL. Frames reach it through a presenter: the SDL renderer (GPU scaling)
// or the window's own surface (CPU scaling).

#include <SDL.h>

#include "platform/Desktop.h"

namespace kovra::platform {

class SdlWindow final : public IWindow {
public:
    explicit SdlWindow(SDL_Window* window) : window_(window) {}
    ~SdlWindow() override;
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    void Show() override;
    bool IsShown() const override;
    void SetTitle(std::string_view titleSjis) override;
    void SetIcon(const FrameView& icon) override;
    void SetClientSize(int width, int height) override;
    void GetClientSize(int& width, int& height) const override;
    void GetDrawableSize(int& width, int& height) const override;
    void GetBorderSize(int& width, int& height) const override;
    void GetPosition(int& x, int& y) const override;
    void Move(int x, int y) override;
    bool EnterFullScreen(int width, int height, int refreshRate) override;
    void LeaveFullScreen() override;
    bool IsFullScreen() const override;
    bool ChangedDisplayMode() const override { return changedMode_; }
    bool IsMinimized() const override;
    void ConfineCursor(bool confine) override;
    void ShowSystemCursor(bool show) override;
    bool IsSystemCursorShown() const override;
    std::unique_ptr<IPresenter> CreatePresenter(const PresenterRequest& request) override;

    // Gives the raw handle for SDL calls outside the interface; the handle stays owned by this
    // object.
    SDL_Window* Handle() const { return window_; }

private:
    SDL_Window* window_;
    // True only while an exclusive full screen with a changed display mode is active.
    bool changedMode_ = false;
};

}  // namespace kovra::platform
