#include "platform/HeadlessWindow.h"

namespace kovra::platform {

namespace {

// Shows nothing; counts what it is given for the window's report.
class HeadlessPresenter final : public IPresenter {
public:
    explicit HeadlessPresenter(int& presentCount) : presentCount_(presentCount) {}
    bool Present(const FrameView&) override {
        ++presentCount_;
        return true;
    }
    // Nothing waits here: headless runs are paced by their clock alone.
    bool PacesAtSixtyHertz() const override { return false; }
    // There is no window to read: the engine's screen is the picture.
    bool ReadShown(std::vector<uint32_t>&, int&, int&) override { return false; }

private:
    int& presentCount_;
};

}  // namespace

HeadlessWindow::HeadlessWindow(std::string_view titleSjis, int width, int height)
    : title_(titleSjis), width_(width), height_(height) {}

void HeadlessWindow::SetIcon(const FrameView& icon) { iconWidth_ = icon.pixels != nullptr ? icon.width : 0; }

void HeadlessWindow::SetClientSize(int width, int height) {
    width_ = width;
    height_ = height;
}

void HeadlessWindow::GetClientSize(int& width, int& height) const {
    width = width_;
    height = height_;
}

void HeadlessWindow::GetPosition(int& x, int& y) const {
    x = x_;
    y = y_;
}

void HeadlessWindow::Move(int x, int y) {
    x_ = x;
    y_ = y;
}

bool HeadlessWindow::EnterFullScreen(int, int, int) {
    fullScreen_ = true;
    return true;
}

std::unique_ptr<IPresenter> HeadlessWindow::CreatePresenter(const PresenterRequest&) {
    // Every kind is the same here: there is no display to differ.
    return std::make_unique<HeadlessPresenter>(presentCount_);
}

}  // namespace kovra::platform
