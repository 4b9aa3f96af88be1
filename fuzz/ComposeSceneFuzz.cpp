// The scene compositor with arbitrary screen parameters (as scripts and saves may set them), a
// few objects at arbitrary places and layers, arbitrary shakes and camera: every frame gives a
// picture or nothing, and nothing reads or writes outside a surface.

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <memory>

#include "FuzzInput.h"
#include "gfx/CMemorySurface.h"
#include "gfx/CSurfaceManager.h"
#include "scene/CObjectManager.h"
#include "scene/ScreenParameters.h"

namespace {

using namespace kovra;

// Mostly values an effect would use, sometimes extreme ones.
struct Input : FuzzInput {
    int32_t Int() { return Next(1024); }
};

/// Draws a small picture at its place.
class Sprite : public CObject {
public:
    Sprite(CObjectManager& manager, CSurface& picture, int x, int y, int32_t kind, int32_t mask)
        : CObject(manager), picture_(picture) {
        x_ = x;
        y_ = y;
        layerKind_ = kind;
        shakeMask_ = mask;
    }
    void Draw(CSurface& target, int x, int y) override {
        // Both the origin and the place come from the input: their sum is formed wide.
        const auto at = [](int64_t v) {
            return static_cast<int>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX));
        };
        picture_.AlphaBltWhole(target, at(int64_t{x} + x_), at(int64_t{y} + y_), mode::kCopy, 0);
    }

private:
    CSurface& picture_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Input in{data, size};
    static CMemorySurfaceManager surfaces;
    static CMemorySurface picture;
    constexpr int kWidth = 64, kHeight = 48;
    if (picture.IsEmpty()) {
        picture.Create(20, 16, 0);
        picture.Clear(0x80FF8040);
    }
    CObjectManager manager(kWidth, kHeight);
    if (!manager.CreateWorkSurfaces(surfaces)) return 0;
    CMemorySurface target;
    target.Create(kWidth, kHeight, 1);

    const int objects = static_cast<int>(static_cast<uint32_t>(in.Int()) % 5);
    const int32_t kinds[] = {1, 2, 4, 8, 16, 32};
    for (int i = 0; i < objects; ++i) {
        const int32_t kind = kinds[static_cast<uint32_t>(in.Int()) % 6];
        manager.AddObject(
            std::make_unique<Sprite>(manager, picture, in.Int(), in.Int(), kind, in.Int()));
    }
    manager.FlushAdditions();

    ScreenParameters p;
    p.Reset(kWidth, kHeight);
    p.colourMode = in.Int();
    p.blurType = in.Int();
    p.afterimageDriftAngle = in.Int();
    p.wavePhaseX = in.Int(), p.waveSpeedX = in.Int(), p.wavePhaseY = in.Int(),
    p.waveSpeedY = in.Int();
    p.vwavePhaseX = in.Int(), p.vwaveSpeedX = in.Int(), p.vwavePhaseY = in.Int(),
    p.vwaveSpeedY = in.Int();
    Tween* tweens[] = {&p.colourR,
                       &p.colourG,
                       &p.colourB,
                       &p.zoomX,
                       &p.zoomY,
                       &p.zoomCentreX,
                       &p.zoomCentreY,
                       &p.tiltZ,
                       &p.tiltY,
                       &p.tiltX,
                       &p.afterimageOpacity,
                       &p.afterimageZoom,
                       &p.afterimageDrift,
                       &p.waveAmpX,
                       &p.waveAmpY,
                       &p.waveJitter,
                       &p.waveJitterChance,
                       &p.vwaveAmpX,
                       &p.vwaveAmpY,
                       &p.vwaveJitter,
                       &p.vwaveJitterChance,
                       &p.blurOpacity,
                       &p.blurDistance,
                       &p.blurCopies,
                       &p.mosaic,
                       &p.viewLeft,
                       &p.viewTop,
                       &p.viewRight,
                       &p.viewBottom,
                       &p.borderR,
                       &p.borderG,
                       &p.borderB};
    // Each parameter is left at its reset value unless the input chooses to set it.
    const uint32_t chosen = static_cast<uint32_t>(in.Int());
    for (size_t i = 0; i < std::size(tweens); ++i) {
        if (chosen & (1u << i)) {
            const int32_t v = in.Int();
            tweens[i]->SetLinear(0, v, v);
        }
    }
    SceneStage& stage = manager.Stage();
    stage.screen = &p;
    stage.shakeX = in.Int(), stage.shakeY = in.Int();
    stage.windowShakeX = in.Int(), stage.windowShakeY = in.Int();
    stage.skipping = (in.Int() & 1) != 0;
    stage.screenBlank = (in.Int() & 1) != 0;
    const uint32_t flags = static_cast<uint32_t>(in.Int());
    const int cameraX = in.Int(), cameraY = in.Int();
    // Two frames: the second blends onto the trail the first left.
    for (int frame = 0; frame < 2; ++frame) {
        manager.ComposeScene(target, cameraX, cameraY, (flags & 1) != 0, (flags & 2) != 0);
    }
    return 0;
}
