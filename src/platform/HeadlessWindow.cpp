#include "platform/HeadlessWindow.h"

#include <algorithm>

namespace kovra::platform {

HeadlessWindow::HeadlessWindow(std::string_view titleSjis, int width, int height)
    : title_(titleSjis), width_(width), height_(height) {}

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

bool HeadlessWindow::SetFullScreen(bool fullScreen) {
    fullScreen_ = fullScreen;
    return true;
}

void HeadlessWindow::Present(const FrameView& frame) {
    ++presentCount_;
    if (frame.pixels == nullptr || frame.width <= 0 || frame.height <= 0 ||
        frame.pitch < frame.width) {
        return;
    }
    frameWidth_ = frame.width;
    frameHeight_ = frame.height;
    frame_.resize(static_cast<size_t>(frame.width) * static_cast<size_t>(frame.height));
    for (int row = 0; row < frame.height; ++row) {
        const uint32_t* source = frame.pixels + static_cast<size_t>(row) * static_cast<size_t>(frame.pitch);
        std::copy(source, source + frame.width, frame_.begin() + static_cast<ptrdiff_t>(row) * frame.width);
    }
}

}  // namespace kovra::platform
