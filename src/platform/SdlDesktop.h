#pragma once
// The desktop on SDL: a real window, SDL message boxes, and SDL's event queue translated
// into the engine's events.

#include "platform/Desktop.h"

namespace kovra::platform {

class SdlWindow;

class SdlDesktop final : public IDesktop {
public:
    SdlDesktop() = default;
    ~SdlDesktop() override;

    /// Starts SDL's video; false with a one-line reason when there is no display.
    bool Start(std::string& error);

    std::unique_ptr<IWindow> CreateMainWindow(std::string_view titleSjis, int width,
                                              int height) override;
    MessageBoxResult ShowMessageBox(IWindow* owner, std::string_view textSjis,
                                    std::string_view captionSjis, MessageBoxButtons buttons,
                                    MessageBoxIcon icon) override;
    bool PollEvent(PlatformEvent& event) override;
    void PostQuit() override;

private:
    bool started_ = false;
};

}  // namespace kovra::platform
