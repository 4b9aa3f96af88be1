#pragma once
// The headless main window: remembers what it was asked to do and the last frame shown.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/Desktop.h"

namespace kovra::platform {

class HeadlessWindow final : public IWindow {
public:
    HeadlessWindow(std::string_view titleSjis, int width, int height);

    void Show() override { shown_ = true; }
    void SetTitle(std::string_view titleSjis) override { title_ = titleSjis; }
    void SetClientSize(int width, int height) override;
    void GetClientSize(int& width, int& height) const override;
    void GetPosition(int& x, int& y) const override;
    void Move(int x, int y) override;
    bool SetFullScreen(bool fullScreen) override;
    bool IsFullScreen() const override { return fullScreen_; }
    void Present(const FrameView& frame) override;

    bool IsShown() const { return shown_; }
    const std::string& Title() const { return title_; }
    int ClientWidth() const { return width_; }
    int ClientHeight() const { return height_; }
    /// The last frame presented, tightly packed; empty before the first.
    const std::vector<uint32_t>& LastFrame() const { return frame_; }
    int LastFrameWidth() const { return frameWidth_; }
    int LastFrameHeight() const { return frameHeight_; }
    int PresentCount() const { return presentCount_; }

private:
    std::string title_;
    int width_;
    int height_;
    int x_ = 0;
    int y_ = 0;
    bool shown_ = false;
    bool fullScreen_ = false;
    std::vector<uint32_t> frame_;
    int frameWidth_ = 0;
    int frameHeight_ = 0;
    int presentCount_ = 0;
};

}  // namespace kovra::platform
