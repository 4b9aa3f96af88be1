/*
 * Wraps one SDL_Window, which it owns from construction and destroys in the destructor, behind the
 * desktop window interface; most methods are single SDL calls on that handle. The only other state
 * is changedMode_. EnterFullScreen sets it when an exclusive display-mode switch succeeded,
 * LeaveFullScreen clears it, and the destructor reads it to decide whether to leave full screen
 * first. Presenters are created from the same raw handle, by the SDL renderer for the accelerated
 * kind or the window surface for the software kind.
 */
#include "platform/SdlWindow.h"

#include "platform/Log.h"
#include "platform/SdlRendererPresenter.h"
#include "platform/SdlSurfacePresenter.h"
#include "platform/TextCodec.h"

namespace kovra::platform {

// Only a window that really switched the display mode leaves full screen explicitly before its
// handle is destroyed.
SdlWindow::~SdlWindow() {
    if (changedMode_) LeaveFullScreen();
    SDL_DestroyWindow(window_);
}

void SdlWindow::Show() { SDL_ShowWindow(window_); }

// A shown window that is minimised counts as not shown.
bool SdlWindow::IsShown() const {
    uint32_t flags = SDL_GetWindowFlags(window_);
    return (flags & SDL_WINDOW_SHOWN) != 0 && (flags & SDL_WINDOW_MINIMIZED) == 0;
}

void SdlWindow::SetTitle(std::string_view titleSjis) {
    SDL_SetWindowTitle(window_, text::SjisToUtf8Lossy(titleSjis).c_str());
}

// The surface only wraps icon.pixels without copying them. The pitch is counted in 32-bit pixels,
// so a 32-pixel-wide icon with pitch 32 gives 128 bytes per row. The surface is freed as soon as
// the icon is set.
void SdlWindow::SetIcon(const FrameView& icon) {
    if (icon.pixels == nullptr || icon.width <= 0 || icon.height <= 0) return;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<uint32_t*>(icon.pixels), icon.width, icon.height, 32, icon.pitch * 4,
        SDL_PIXELFORMAT_ARGB8888);
    if (surface == nullptr) return;
    SDL_SetWindowIcon(window_, surface);
    SDL_FreeSurface(surface);
}

void SdlWindow::SetClientSize(int width, int height) { SDL_SetWindowSize(window_, width, height); }

void SdlWindow::GetClientSize(int& width, int& height) const {
    SDL_GetWindowSize(window_, &width, &height);
}

void SdlWindow::GetDrawableSize(int& width, int& height) const {
    SDL_GetWindowSizeInPixels(window_, &width, &height);
}

void SdlWindow::GetBorderSize(int& width, int& height) const {
    int top = 0, left = 0, bottom = 0, right = 0;
    // When SDL cannot report the borders, all four are zeroed, so both sums come out 0 rather than
    // from partly filled values.
    if (SDL_GetWindowBordersSize(window_, &top, &left, &bottom, &right) != 0) top = left = bottom = right = 0;
    width = left + right;
    height = top + bottom;
}

void SdlWindow::GetPosition(int& x, int& y) const { SDL_GetWindowPosition(window_, &x, &y); }

void SdlWindow::Move(int x, int y) { SDL_SetWindowPosition(window_, x, y); }

// A display mode of exactly the game size shows the picture unscaled; without one the
// desktop's own mode is kept and the picture is scaled into it. Only a real mode change makes
// the window minimise when another window takes the focus, so that the desktop gets its mode
// back; the desktop's refresh rate is never changed for a window.
bool SdlWindow::EnterFullScreen(int width, int height, int refreshRate) {
    // A display index of -1 skips the search, so it falls to desktop full screen. The search stops
    // at the first mode of exactly width by height, and a refreshRate of 0 accepts any rate: for
    // 640, 480, 0 it takes the first 640x480 mode listed.
    int display = SDL_GetWindowDisplayIndex(window_);
    SDL_DisplayMode chosen{};
    bool found = false;
    for (int index = 0; display >= 0 && index < SDL_GetNumDisplayModes(display) && !found; ++index) {
        SDL_DisplayMode mode;
        if (SDL_GetDisplayMode(display, index, &mode) != 0) continue;
        found = mode.w == width && mode.h == height && (refreshRate == 0 || mode.refresh_rate == refreshRate);
        if (found) chosen = mode;
    }
    // The hint is set again on every call so that it matches this attempt: minimise on focus loss
    // only when the mode is really changed.
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, found ? "1" : "0");
    int result = -1;
    if (found && SDL_SetWindowDisplayMode(window_, &chosen) == 0) {
        result = SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN);
    }
    // True only when both the mode set and the exclusive switch succeeded. Any other outcome,
    // including a mode set followed by a failed switch, falls back to desktop full screen below.
    changedMode_ = result == 0;
    if (result != 0) result = SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
    if (result != 0) {
        log::Warning("cannot switch to full screen: %s", SDL_GetError());
        return false;
    }
    return true;
}

void SdlWindow::LeaveFullScreen() {
    // The flag is cleared even when SDL reports a failure.
    if (SDL_SetWindowFullscreen(window_, 0) != 0) log::Warning("cannot leave full screen: %s", SDL_GetError());
    changedMode_ = false;
}

bool SdlWindow::IsFullScreen() const {
    return (SDL_GetWindowFlags(window_) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP)) != 0;
}

bool SdlWindow::IsMinimized() const {
    // Unlike IsShown, a hidden window also counts here.
    return (SDL_GetWindowFlags(window_) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN)) != 0;
}

void SdlWindow::ConfineCursor(bool confine) { SDL_SetWindowGrab(window_, confine ? SDL_TRUE : SDL_FALSE); }

// SDL_ShowCursor acts on the cursor for the whole program, not only this window.
void SdlWindow::ShowSystemCursor(bool show) { SDL_ShowCursor(show ? SDL_ENABLE : SDL_DISABLE); }

bool SdlWindow::IsSystemCursorShown() const { return SDL_ShowCursor(SDL_QUERY) == SDL_ENABLE; }

// Headless, and any value outside the switch, reaches the log line and yields nullptr.
std::unique_ptr<IPresenter> SdlWindow::CreatePresenter(const PresenterRequest& request) {
    switch (request.kind) {
        case PresenterKind::Accelerated: return SdlRendererPresenter::Create(window_, request);
        case PresenterKind::Software: return SdlSurfacePresenter::Create(window_, request);
        case PresenterKind::Headless: break;
    }
    log::Error("a window on the display cannot present headless");
    return nullptr;
}

}  // namespace kovra::platform
