#pragma once
// The main window on SDL. Frames are scaled into the window surface on the CPU.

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
    void SetTitle(std::string_view titleSjis) override;
    void SetClientSize(int width, int height) override;
    void GetClientSize(int& width, int& height) const override;
    void GetPosition(int& x, int& y) const override;
    void Move(int x, int y) override;
    bool SetFullScreen(bool fullScreen) override;
    bool IsFullScreen() const override;
    void Present(const FrameView& frame) override;

    SDL_Window* Handle() const { return window_; }

private:
    SDL_Window* window_;
};

}  // namespace kovra::platform
