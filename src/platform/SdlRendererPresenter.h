#pragma once
// The accelerated presenter: the frame is copied into one streaming texture of the game size,
// which the GPU scales into the window through an SDL renderer (OpenGL or OpenGL ES).

#include <SDL.h>

#include <memory>

#include "platform/Presenter.h"

namespace kovra::platform {

class SdlRendererPresenter final : public IPresenter {
public:
    /// Null, with a log line, when the window gets no accelerated renderer or its textures
    /// cannot hold the game screen in one piece.
    static std::unique_ptr<IPresenter> Create(SDL_Window* window, const PresenterRequest& request);
    ~SdlRendererPresenter() override;
    SdlRendererPresenter(const SdlRendererPresenter&) = delete;
    SdlRendererPresenter& operator=(const SdlRendererPresenter&) = delete;

    bool Present(const FrameView& frame) override;
    bool PacesAtSixtyHertz() const override;
    void Reset() override;
    bool ReadShown(std::vector<uint32_t>& pixels, int& width, int& height) override;

private:
    SdlRendererPresenter(SDL_Window* window, SDL_Renderer* renderer, const PresenterRequest& request)
        : window_(window), renderer_(renderer), request_(request) {}
    bool MakeTexture();
    /// Clears the drawable and draws the texture into the picture's rectangle.
    bool Render();
    bool Upload(const FrameView& frame);

    SDL_Window* window_;
    SDL_Renderer* renderer_;
    SDL_Texture* texture_ = nullptr;
    PresenterRequest request_;
    bool failureLogged_ = false;
};

}  // namespace kovra::platform
