#pragma once
// Turns the live scene into one picture: the main layers in priority order, optionally through
// a chain of full-screen stages (zoom and tilt with colour and directional blur, horizontal
// and vertical raster waves, mosaic, afterimage trails, a viewport with its border), then the
// overlay layers on top, unaffected by the stages.
//
// Without effects the scene is drawn straight onto the target. With them it is drawn into the
// manager's scene surface (the screen with room around it), and each active stage passes the
// picture on to the next through the two work surfaces, the last one writing onto the target.
// No stage runs while its parameters are neutral, so neutral parameters cost nothing and give
// the plain picture. The only state kept between frames is the trail.

#include <cstdint>
#include <span>

#include "gfx/CSurface.h"
#include "scene/DirectionTable.h"

namespace kovra {

class CObjectManager;
struct ScreenParameters;

class SceneCompositor {
public:
    /// Composes the scene of `manager`, which must outlive the compositor.
    explicit SceneCompositor(CObjectManager& manager) : manager_(manager) {}

    /// See CObjectManager::ComposeScene.
    void Compose(CSurface& target, int cameraX, int cameraY, bool overlays, bool effects);

    /// Whether the trail surface holds a trail the next afterimage frame blends onto.
    bool AfterimageValid() const { return afterimageValid_; }

    /// The parameters as the stages use them, every value brought into range.
    struct Settings {
        uint32_t colourMode = 0;  // drawing mode, 0 none
        int32_t colourParam = 0;
        int64_t zoomX = 256, zoomY = 256;
        int64_t zoomCentreX = 0, zoomCentreY = 0;
        int32_t tiltZ = 0, tiltY = 0, tiltX = 0;
        std::span<const BlurStep> blurSteps;  // empty: no blur
        int32_t blurOpacity = 0, blurDistance = 0, blurPasses = 1;
        draw::Wave wave, vwave;
        bool waveOn = false, vwaveOn = false;
        int64_t mosaic = 0;
        int32_t trailOpacity = 256, trailZoom = 0, trailDrift = 0, trailAngle = 0;
        bool viewportSet = false;
        Rect viewport;
        uint32_t border = 0;  // 0xRRGGBB
        int marginX = 0, marginY = 0;

        bool Zoomed() const { return zoomX != 256 || zoomY != 256; }
        bool Tilted() const { return tiltZ != 0 || tiltY != 0 || tiltX != 0; }
        bool Transformed() const {
            return Zoomed() || Tilted() || colourMode != 0 || blurPasses > 1;
        }
        bool Trails() const { return trailOpacity < 256; }
        bool Any() const { return Transformed() || waveOn || vwaveOn || mosaic > 0 || Trails(); }
    };
    /// Neutral settings for a `screenWidth` × `screenHeight` screen, or those of `parameters`.
    static Settings Resolve(const ScreenParameters* parameters, bool skipping, int screenWidth,
                            int screenHeight);

private:
    /// A picture a stage reads: `rect` of `surface`, standing for `window` (the zoom window,
    /// which may reach past the surface; the destination shrinks in proportion).
    struct Picture {
        CSurface* surface = nullptr;
        Rect rect;
        int64_t window[4] = {0, 0, 0, 0};
    };

    void DrawMain(CSurface& surface, int originX, int originY, int cameraX, int cameraY,
                  const Settings& s, bool effects, int shakeX, int shakeY);
    void ComposeEffects(CSurface& target, int cameraX, int cameraY, const Settings& s, int shakeX,
                        int shakeY);
    void DrawOverlays(CSurface& target, bool overlays, bool effects, int shakeX, int shakeY);

    Picture Transform(const Picture& in, const Picture& out, const Settings& s);
    Picture Wave(const Picture& in, const Picture& out, const Settings& s, bool vertical);
    Picture Mosaic(const Picture& in, const Picture& out, const Settings& s);
    void Afterimage(const Picture& in, CSurface& target, const Settings& s);

    /// Where a stage writes: the target when no stage follows, else the work surface that
    /// does not hold `in`.
    Picture Destination(const Picture& in, CSurface& target, bool last, const Settings& s) const;
    CSurface& FreeWorkSurface(const Picture& in) const;
    /// `dest` shrunk as `in`'s rectangle is within its window.
    static Rect Fit(const Picture& in, const Rect& dest);

    CObjectManager& manager_;
    bool afterimageValid_ = false;
};

}  // namespace kovra
