#include "platform/SdlWindow.h"

#include "platform/Log.h"
#include "platform/TextCodec.h"

namespace kovra::platform {

SdlWindow::~SdlWindow() { SDL_DestroyWindow(window_); }

void SdlWindow::Show() { SDL_ShowWindow(window_); }

void SdlWindow::SetTitle(std::string_view titleSjis) {
    SDL_SetWindowTitle(window_, text::SjisToUtf8Lossy(titleSjis).c_str());
}

void SdlWindow::SetClientSize(int width, int height) { SDL_SetWindowSize(window_, width, height); }

void SdlWindow::GetClientSize(int& width, int& height) const {
    SDL_GetWindowSize(window_, &width, &height);
}

void SdlWindow::GetPosition(int& x, int& y) const { SDL_GetWindowPosition(window_, &x, &y); }

void SdlWindow::Move(int x, int y) { SDL_SetWindowPosition(window_, x, y); }

bool SdlWindow::SetFullScreen(bool fullScreen) {
    if (SDL_SetWindowFullscreen(window_, fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        log::Warning("cannot switch full screen: %s", SDL_GetError());
        return false;
    }
    return true;
}

bool SdlWindow::IsFullScreen() const {
    return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

void SdlWindow::Present(const FrameView& frame) {
    if (frame.pixels == nullptr || frame.width <= 0 || frame.height <= 0) return;
    SDL_Surface* target = SDL_GetWindowSurface(window_);
    if (target == nullptr) return;
    SDL_Surface* source = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<uint32_t*>(frame.pixels), frame.width, frame.height, 32, frame.pitch * 4,
        SDL_PIXELFORMAT_ARGB8888);
    if (source == nullptr) return;
    SDL_SetSurfaceBlendMode(source, SDL_BLENDMODE_NONE);
    if (source->w == target->w && source->h == target->h) {
        SDL_BlitSurface(source, nullptr, target, nullptr);
    } else {
        SDL_BlitScaled(source, nullptr, target, nullptr);
    }
    SDL_FreeSurface(source);
    SDL_UpdateWindowSurface(window_);
}

}  // namespace kovra::platform
