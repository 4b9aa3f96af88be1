#pragma once
// A desktop without a display. Events come only from PushEvent (tests and scripted input),
// message boxes print their text on stderr and take the safe default, the window keeps the
// last frame shown in memory, and documents and wallpapers are only noted.

#include <deque>
#include <string>
#include <vector>

#include "platform/Desktop.h"

namespace kovra::platform {

class HeadlessWindow;

class HeadlessDesktop final : public IDesktop {
public:
    std::unique_ptr<IWindow> CreateMainWindow(std::string_view titleSjis, int width,
                                              int height) override;
    MessageBoxResult ShowMessageBox(IWindow* owner, std::string_view textSjis,
                                    std::string_view captionSjis, MessageBoxButtons buttons,
                                    MessageBoxIcon icon) override;
    bool PollEvent(PlatformEvent& event) override;
    void PostQuit() override;

    void PushEvent(const PlatformEvent& event) override { events_.push_back(event); }
    void GetVirtualDesktopSize(int& width, int& height) const override;
    void GetUsableDesktopSize(int& width, int& height) const override;
    /// Tests set the room a window has; by default a full-HD screen with a 40-pixel panel.
    void SetUsableDesktopSize(int width, int height) {
        usableWidth_ = width;
        usableHeight_ = height;
    }
    /// Nothing is opened or changed without a desktop: the requests are only kept.
    bool OpenDocument(const std::string& target) override;
    bool SetWallpaper(const std::string& picturePath) override;

    /// Every document and wallpaper asked for so far, oldest first.
    const std::vector<std::string>& OpenedDocuments() const { return openedDocuments_; }
    const std::vector<std::string>& Wallpapers() const { return wallpapers_; }
    /// The text of every message box shown so far (Shift-JIS), oldest first.
    const std::vector<std::string>& MessageBoxTexts() const { return messageBoxTexts_; }

private:
    std::deque<PlatformEvent> events_;
    std::vector<std::string> messageBoxTexts_;
    std::vector<std::string> openedDocuments_;
    std::vector<std::string> wallpapers_;
    int usableWidth_ = 1920;
    int usableHeight_ = 1040;
};

}  // namespace kovra::platform
