/*
 * Draws game frames on the CPU into the window's own SDL surface. Each Present fetches the surface
 * again, works out the picture's rectangle, blacks out the margins and scales the frame with
 * FrameScaler. It writes straight into 32-bit RGB surfaces and goes through a converted buffer for
 * any other format. ReadShown turns the surface back into opaque ARGB pixels.
 */
#include "platform/SdlSurfacePresenter.h"

#include "platform/Desktop.h"
#include "platform/Log.h"

namespace kovra::platform {

// Fetches the surface once only to find out whether the window can give one; Present fetches it
// again for each frame.
std::unique_ptr<IPresenter> SdlSurfacePresenter::Create(SDL_Window* window, const PresenterRequest& request) {
    if (SDL_GetWindowSurface(window) == nullptr) {
        log::Error("the window has no surface to draw into: %s", SDL_GetError());
        return nullptr;
    }
    return std::unique_ptr<IPresenter>(new SdlSurfacePresenter(window, request));
}

// Fills the bands above and below the picture across the full width, and the bands left and right
// of it at the picture's height. For an 800 x 600 surface with the picture at left 80, top 0, 640
// x 600, the top and bottom bands have height 0 and are skipped, and the sides are each 80 x 600.
void SdlSurfacePresenter::PaintMargins(SDL_Surface* target, const DisplayRect& rect) {
    uint32_t black = SDL_MapRGB(target->format, 0, 0, 0);
    const SDL_Rect margins[] = {
        {0, 0, target->w, rect.top},
        {0, rect.top + rect.height, target->w, target->h - rect.top - rect.height},
        {0, rect.top, rect.left, rect.height},
        {rect.left + rect.width, rect.top, target->w - rect.left - rect.width, rect.height},
    };
    for (const SDL_Rect& margin : margins) {
        if (margin.w > 0 && margin.h > 0) SDL_FillRect(target, &margin, black);
    }
}

// The window surface is fetched for every frame: SDL makes it anew after a size change.
bool SdlSurfacePresenter::Present(const FrameView& frame) {
    SDL_Surface* target = SDL_GetWindowSurface(window_);
    if (target == nullptr) {
        if (!failureLogged_) log::Warning("the window has no surface: %s", SDL_GetError());
        failureLogged_ = true;
        return false;
    }
    DisplayRect rect = ComputeDisplayRect(request_.scale, request_.gameWidth, request_.gameHeight, target->w, target->h);
    // A surface too small for any picture is not an error; nothing is drawn or updated.
    if (rect.IsEmpty()) return true;
    PaintMargins(target, rect);
    const SDL_PixelFormat* format = target->format;
    // These masks mean 32-bit XRGB, the layout FrameScaler writes. The surface pitch is in bytes,
    // so pitch / 4 gives the row stride in pixels.
    bool direct = format->BytesPerPixel == 4 && format->Rmask == 0xFF0000 && format->Gmask == 0xFF00 &&
                  format->Bmask == 0xFF;
    if (SDL_MUSTLOCK(target) && SDL_LockSurface(target) != 0) return false;
    bool scaled;
    if (direct) {
        scaled = scaler_.Scale(frame, {static_cast<uint32_t*>(target->pixels), target->w, target->h, target->pitch / 4},
                               rect);
    } else {
        // The buffer is kept between frames and only resized, and the frame is scaled into it at
        // offset 0, 0.
        converted_.resize(static_cast<size_t>(rect.width) * static_cast<size_t>(rect.height));
        scaled = scaler_.Scale(frame, {converted_.data(), rect.width, rect.height, rect.width},
                               {0, 0, rect.width, rect.height});
        uint8_t* corner = static_cast<uint8_t*>(target->pixels) + static_cast<ptrdiff_t>(rect.top) * target->pitch +
                          static_cast<ptrdiff_t>(rect.left) * format->BytesPerPixel;
        scaled = scaled && SDL_ConvertPixels(rect.width, rect.height, SDL_PIXELFORMAT_ARGB8888, converted_.data(),
                                             rect.width * 4, format->format, corner, target->pitch) == 0;
    }
    if (SDL_MUSTLOCK(target)) SDL_UnlockSurface(target);
    // The window shows the new surface only after this call.
    return scaled && SDL_UpdateWindowSurface(window_) == 0;
}

bool SdlSurfacePresenter::ReadShown(std::vector<uint32_t>& pixels, int& width, int& height) {
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    if (surface == nullptr) return false;
    width = surface->w;
    height = surface->h;
    pixels.resize(static_cast<size_t>(width) * static_cast<size_t>(height));
    if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return false;
    bool read = SDL_ConvertPixels(width, height, surface->format->format, surface->pixels, surface->pitch,
                                  SDL_PIXELFORMAT_ARGB8888, pixels.data(), width * 4) == 0;
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    // Window surfaces often have no alpha of their own.
    for (uint32_t& pixel : pixels) pixel |= 0xFF000000u;
    return read;
}

}  // namespace kovra::platform
