#pragma once
// A scene object for the compositor tests: it draws one picture at its position, through the
// picture's alpha or opaque, on the layer it is given. Also the pictures the tests compose
// and a ready 800 × 600 scene of them.

#include <memory>

#include "gfx/CMemorySurface.h"
#include "gfx/CSurfaceManager.h"
#include "scene/CObject.h"
#include "scene/CObjectManager.h"

namespace kovra::test {

class PictureObject : public CObject {
public:
    PictureObject(CObjectManager& manager, std::shared_ptr<CSurface> picture, int x, int y,
                  int32_t kind, bool alpha)
        : CObject(manager), picture_(std::move(picture)), alpha_(alpha) {
        x_ = x;
        y_ = y;
        layerKind_ = kind;
        width_ = picture_->GetWidth();
        height_ = picture_->GetHeight();
    }
    void Draw(CSurface& target, int x, int y) override {
        if (alpha_) {
            picture_->AlphaBltWhole(target, x + x_, y + y_, mode::kCopy, 0);
        } else {
            picture_->BltWhole(target, x + x_, y + y_, mode::kCopy, 0);
        }
    }
    void SetShakeMask(int32_t mask) { shakeMask_ = mask; }
    void SetPriority(int32_t priority) { priority_ = priority; }

private:
    std::shared_ptr<CSurface> picture_;
    bool alpha_;
};

inline std::shared_ptr<CMemorySurface> MakePicture(int width, int height, uint32_t colour) {
    auto picture = std::make_shared<CMemorySurface>();
    EXPECT_TRUE(picture->Create(width, height, 0));
    picture->Clear(colour);
    return picture;
}

/// Four coloured quarters under a grid every 50 pixels, a frame and a diagonal, so that
/// every geometric effect shows.
inline std::shared_ptr<CMemorySurface> MakeBackground(int width, int height) {
    auto picture = MakePicture(width, height, 0xFF305070);
    picture->FillRect(width / 2, 0, width, height / 2, 0xFF703050, mode::kCopy, 0);
    picture->FillRect(0, height / 2, width / 2, height, 0xFF507030, mode::kCopy, 0);
    picture->FillRect(width / 2, height / 2, width, height, 0xFFC0A040, mode::kCopy, 0);
    for (int x = 0; x < width; x += 50)
        picture->VLine(x, 0, height - 1, 0xFFE0E0E0, mode::kCopy, 0);
    for (int y = 0; y < height; y += 50)
        picture->HLine(0, width - 1, y, 0xFFE0E0E0, mode::kCopy, 0);
    picture->FrameRect(0, 0, width, height, 0xFFFF0000, mode::kCopy, 0);
    picture->Line(0, 0, width - 1, height - 1, 0xFFFFFFFF, mode::kCopy, 0);
    return picture;
}

/// The test scene: the background, a character with a translucent band (kind 2), a kind-8
/// badge that follows the scene shake, a second one pinned against it, and a translucent
/// window bar (kind 16).
struct PictureScene {
    static constexpr int kWidth = 800, kHeight = 600;

    CMemorySurfaceManager surfaces;
    CObjectManager manager{kWidth, kHeight};
    std::unique_ptr<CMemorySurface> target = std::make_unique<CMemorySurface>();
    PictureObject* background = nullptr;
    PictureObject* character = nullptr;
    PictureObject* badge = nullptr;
    PictureObject* pinnedBadge = nullptr;
    PictureObject* window = nullptr;

    PictureScene() {
        EXPECT_TRUE(manager.CreateWorkSurfaces(surfaces));
        EXPECT_TRUE(target->Create(kWidth, kHeight, 1));
        background = Add(MakeBackground(kWidth, kHeight), 0, 0, layer_kind::kScene, false);
        background->SetPriority(0);
        auto figure = MakePicture(160, 360, 0xFF2040A0);
        figure->FrameRect(0, 0, 160, 360, 0xFFFFFFFF, mode::kCopy, 0);
        figure->FillRect(0, 150, 160, 200, 0x80FFFF00, mode::kCopy, 0);
        character = Add(figure, 320, 140, layer_kind::kScene, true);
        badge = Add(MakePicture(40, 40, 0xFF00C000), 700, 20, layer_kind::kEffectOverlay, false);
        pinnedBadge =
            Add(MakePicture(40, 40, 0xFFC000C0), 640, 20, layer_kind::kEffectOverlay, false);
        pinnedBadge->SetShakeMask(0);
        window =
            Add(MakePicture(kWidth, 120, 0xA0000040), 0, kHeight - 130, layer_kind::kWindow, true);
        manager.FlushAdditions();
    }
    PictureObject* Add(std::shared_ptr<CSurface> picture, int x, int y, int32_t kind, bool alpha) {
        return manager.AddObject(
            std::make_unique<PictureObject>(manager, std::move(picture), x, y, kind, alpha));
    }
};

}  // namespace kovra::test
