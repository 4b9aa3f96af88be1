#pragma once
// The headless main window: remembers what it was asked to do. Its presenter only counts the
// frames shown; the engine's own screen picture is what tests and screenshots look at.

#include <cstdint>
#include <string>

#include "platform/Desktop.h"

namespace kovra::platform {

class HeadlessWindow final : public IWindow {
public:
    HeadlessWindow(std::string_view titleSjis, int width, int height);

    void Show() override { shown_ = true; }
    bool IsShown() const override { return shown_; }
    void SetTitle(std::string_view titleSjis) override { title_ = titleSjis; }
    void SetIcon(const FrameView& icon) override;
    void SetClientSize(int width, int height) override;
    void GetClientSize(int& width, int& height) const override;
    /// Headless windows have one pixel per point.
    void GetDrawableSize(int& width, int& height) const override { GetClientSize(width, height); }
    /// A title bar of 30 and borders of 1 pixel.
    void GetBorderSize(int& width, int& height) const override {
        width = 2;
        height = 31;
    }
    void GetPosition(int& x, int& y) const override;
    void Move(int x, int y) override;
    bool EnterFullScreen(int width, int height, int refreshRate) override;
    void LeaveFullScreen() override { fullScreen_ = false; }
    bool IsFullScreen() const override { return fullScreen_; }
    bool ChangedDisplayMode() const override { return false; }
    bool IsMinimized() const override { return false; }
    void ConfineCursor(bool confine) override { cursorConfined_ = confine; }
    void ShowSystemCursor(bool show) override { cursorShown_ = show; }
    bool IsSystemCursorShown() const override { return cursorShown_; }
    std::unique_ptr<IPresenter> CreatePresenter(const PresenterRequest& request) override;

    const std::string& Title() const { return title_; }
    int ClientWidth() const { return width_; }
    int ClientHeight() const { return height_; }
    int IconWidth() const { return iconWidth_; }
    bool IsCursorConfined() const { return cursorConfined_; }
    /// Frames handed to this window's presenters so far.
    int PresentCount() const { return presentCount_; }

private:
    std::string title_;
    int width_;
    int height_;
    int x_ = 0;
    int y_ = 0;
    int iconWidth_ = 0;
    bool shown_ = false;
    bool fullScreen_ = false;
    bool cursorConfined_ = false;
    bool cursorShown_ = true;
    int presentCount_ = 0;
};

}  // namespace kovra::platform
