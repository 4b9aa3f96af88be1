/*
 * Presents game frames through an SDL renderer by streaming them into one texture the size of the
 * game screen, which the GPU then stretches into the window. Create picks the renderer and refuses
 * one that is not accelerated or whose textures are too small. Present runs MakeTexture when
 * needed, then Upload, Render and finally the swap. Reset drops the texture, and the next Present
 * makes it again. ReadShown reuses Render so that it reads the same picture a present would show.
 */
#include "platform/SdlRendererPresenter.h"

#include <algorithm>
#include <cstring>

#include "platform/Desktop.h"
#include "platform/Log.h"

namespace kovra::platform {

// Asks for the vertical blank wait only when the request wants it, and retries once without it.
// Limits of 0 pass the size check, and so does a limit of 4096 for a 640 x 480 game. A limit of
// 512 for that game fails, and the renderer is destroyed again.
std::unique_ptr<IPresenter> SdlRendererPresenter::Create(SDL_Window* window, const PresenterRequest& request) {
    uint32_t flags = SDL_RENDERER_ACCELERATED | (request.vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, flags);
    // Some drivers refuse the vertical blank wait; the timer paces the game then.
    if (renderer == nullptr && request.vsync) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
    if (renderer == nullptr) {
        log::Info("no accelerated renderer: %s", SDL_GetError());
        return nullptr;
    }
    SDL_RendererInfo info;
    // A limit of 0 means the driver states none.
    bool usable = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_ACCELERATED) != 0 &&
                  (info.max_texture_width == 0 || info.max_texture_width >= request.gameWidth) &&
                  (info.max_texture_height == 0 || info.max_texture_height >= request.gameHeight);
    if (!usable) {
        log::Info("the renderer cannot hold a %d x %d screen in one texture", request.gameWidth, request.gameHeight);
        SDL_DestroyRenderer(renderer);
        return nullptr;
    }
    // The constructor is private, so make_unique cannot reach it. From here on the object owns the
    // renderer.
    std::unique_ptr<SdlRendererPresenter> presenter(new SdlRendererPresenter(window, renderer, request));
    // On failure the unique_ptr's destructor destroys the renderer.
    if (!presenter->MakeTexture()) return nullptr;
    log::Debug("presenting through the %s renderer", info.name);
    return presenter;
}

SdlRendererPresenter::~SdlRendererPresenter() {
    if (texture_ != nullptr) SDL_DestroyTexture(texture_);
    SDL_DestroyRenderer(renderer_);
}

// Blending is off: the screen's alpha (0 after a clear) says nothing about what is shown.
// Whole scale factors keep sharp pixels; any other size is filtered.
bool SdlRendererPresenter::MakeTexture() {
    texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                 request_.gameWidth, request_.gameHeight);
    if (texture_ == nullptr) {
        log::Warning("cannot create the screen texture: %s", SDL_GetError());
        return false;
    }
    SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_NONE);
    SDL_SetTextureScaleMode(texture_, request_.scale == ScaleMode::Integer ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    return true;
}

// Copies only the part both sizes share. For a frame 320 wide and a game width of 256, each row
// copies 256 * 4 = 1024 bytes. The texture's pitch is in bytes, and frame.pitch steps in
// frame.pixels elements.
bool SdlRendererPresenter::Upload(const FrameView& frame) {
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(texture_, nullptr, &pixels, &pitch) != 0) return false;
    int width = std::min(frame.width, request_.gameWidth), height = std::min(frame.height, request_.gameHeight);
    for (int row = 0; row < height; ++row) {
        std::memcpy(static_cast<uint8_t*>(pixels) + static_cast<ptrdiff_t>(row) * pitch,
                    frame.pixels + static_cast<ptrdiff_t>(row) * frame.pitch, static_cast<size_t>(width) * 4);
    }
    SDL_UnlockTexture(texture_);
    return true;
}

// Takes the size of the drawable from the renderer, not the window, so the display rectangle
// follows the real pixel size. A window with no room for the picture (empty rectangle) counts as
// success and shows only black.
bool SdlRendererPresenter::Render() {
    int width = 0, height = 0;
    if (SDL_GetRendererOutputSize(renderer_, &width, &height) != 0) return false;
    DisplayRect rect = ComputeDisplayRect(request_.scale, request_.gameWidth, request_.gameHeight, width, height);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_Rect target{rect.left, rect.top, rect.width, rect.height};
    return rect.IsEmpty() || SDL_RenderCopy(renderer_, texture_, nullptr, &target) == 0;
}

// A pitch smaller than the width would make the rows overlap, so such a frame is refused. The
// warning is logged once per presenter; later failures only return false.
bool SdlRendererPresenter::Present(const FrameView& frame) {
    if (frame.pixels == nullptr || frame.pitch < frame.width) return false;
    if (texture_ == nullptr && !MakeTexture()) return false;
    bool shown = Upload(frame) && Render();
    if (shown) SDL_RenderPresent(renderer_);
    if (!shown && !failureLogged_) {
        log::Warning("cannot present through the renderer: %s", SDL_GetError());
        failureLogged_ = true;
    }
    return shown;
}

// What a present leaves behind is undefined, so the last frame is drawn again and read
// before it would be presented.
bool SdlRendererPresenter::ReadShown(std::vector<uint32_t>& pixels, int& width, int& height) {
    // Width and height are set to the drawable size. The buffer is packed at width * 4 bytes per
    // row.
    if (texture_ == nullptr || SDL_GetRendererOutputSize(renderer_, &width, &height) != 0 || !Render()) return false;
    pixels.resize(static_cast<size_t>(width) * static_cast<size_t>(height));
    return SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), width * 4) == 0;
}

// True only when the renderer really got the vertical blank wait and the display runs at 59 to 61
// Hz. A 60 Hz display gives true, while 75 Hz or an unknown rate of 0 gives false.
bool SdlRendererPresenter::PacesAtSixtyHertz() const {
    SDL_RendererInfo info;
    SDL_DisplayMode mode;
    if (SDL_GetRendererInfo(renderer_, &info) != 0 || (info.flags & SDL_RENDERER_PRESENTVSYNC) == 0) return false;
    int display = SDL_GetWindowDisplayIndex(window_);
    if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0) return false;
    return mode.refresh_rate >= 59 && mode.refresh_rate <= 61;
}

// The texture is made again before the next frame.
void SdlRendererPresenter::Reset() {
    if (texture_ != nullptr) SDL_DestroyTexture(texture_);
    texture_ = nullptr;
}

}  // namespace kovra::platform
