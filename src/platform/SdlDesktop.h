#pragma once
// The desktop on SDL: a real window, SDL message boxes, and SDL's event queue translated
// into the engine's events.

#include <SDL.h>

#include <deque>

#include "platform/Desktop.h"

namespace kovra::platform {

class SdlWindow;

class SdlDesktop final : public IDesktop {
public:
    SdlDesktop() = default;
    ~SdlDesktop() override;

    /// Starts SDL's video; false with a one-line reason when there is no display.
    bool Start(std::string& error);

    /// Through the window class SDL gives X11 and Wayland windows, unless the user set one.
    void SetApplicationId(const std::string& id) override;
    std::unique_ptr<IWindow> CreateMainWindow(std::string_view titleSjis, int width,
                                              int height) override;
    MessageBoxResult ShowMessageBox(IWindow* owner, std::string_view textSjis,
                                    std::string_view captionSjis, MessageBoxButtons buttons,
                                    MessageBoxIcon icon) override;
    bool PollEvent(PlatformEvent& event) override;
    void PostQuit() override;
    void PushEvent(const PlatformEvent& event) override { pushed_.push_back(event); }
    void GetVirtualDesktopSize(int& width, int& height) const override;
    void GetUsableDesktopSize(int& width, int& height) const override;
    /// Through xdg-open.
    bool OpenDocument(const std::string& target) override;
    /// Through gsettings, where the desktop has it.
    bool SetWallpaper(const std::string& picturePath) override;

private:
    // Translates one SDL event; false when it means nothing to the engine.
    bool Translate(const SDL_Event& sdl, PlatformEvent& event);
    bool TranslatePad(const SDL_Event& sdl, PlatformEvent& event);
    // Opens the first attached game controller when none is open.
    bool OpenFirstPad();
    PlatformEvent StickEvent() const;

    bool started_ = false;
    bool padsAvailable_ = false;
    std::deque<PlatformEvent> pushed_;

    // The engine's pad: the first attached game controller.
    SDL_GameController* pad_ = nullptr;
    SDL_JoystickID padId_ = -1;
    int16_t stickX_ = 0;
    int16_t stickY_ = 0;
    bool dpad_[4] = {};  // up, down, left, right
    bool triggers_[2] = {};
};

}  // namespace kovra::platform
