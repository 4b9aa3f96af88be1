#include "scene/SceneCompositor.h"

#include <algorithm>
#include <cstdlib>

#include "gfx/AngleTables.h"
#include "scene/CObjectManager.h"
#include "scene/ScreenParameters.h"

namespace kovra {

namespace {

// The room the trail and the shakes get around the screen while trails are drawn; the effect
// surfaces are made this much larger than the screen.
constexpr int kTrailMarginX = 32, kTrailMarginY = 24;
// More copies would only make one frame's work unbounded; 64 already blurs smoothly.
constexpr int32_t kMostBlurCopies = 64;
constexpr int32_t kMostTrailShrink = -24;
constexpr int32_t kMostTrailDrift = 6144;

/// Rectangle coordinates from 64-bit arithmetic: far enough out to mean "off every surface",
/// near enough that sums and differences of two of them still fit 32 bits.
int Coord(int64_t v) {
    return static_cast<int>(std::clamp<int64_t>(v, -0x40000000LL, 0x40000000LL));
}

Rect MakeRect(int64_t left, int64_t top, int64_t right, int64_t bottom) {
    return {Coord(left), Coord(top), Coord(right), Coord(bottom)};
}

uint32_t Opaque(uint32_t rgb) {
    return 0xFF000000u | (rgb & 0xFFFFFFu);
}

/// Colour channels outside 0..255 would run into their neighbours once packed.
uint32_t PackColour(int32_t r, int32_t g, int32_t b) {
    auto channel = [](int32_t v) { return static_cast<uint32_t>(std::clamp(v, 0, 255)); };
    return channel(r) << 16 | channel(g) << 8 | channel(b);
}

/// Fills the bands `across` wide at the left and right of `area` and `down` high at its top
/// and bottom.
void FillBands(CSurface& surface, const Rect& area, int64_t across, int64_t down, uint32_t rgb) {
    const uint32_t colour = Opaque(rgb);
    const int64_t l = area.left, t = area.top, r = area.right, b = area.bottom;
    if (down > 0) {
        const Rect top = MakeRect(l, t, r, std::min(t + down, b));
        const Rect bottom = MakeRect(l, std::max(b - down, t), r, b);
        for (const Rect& band : {top, bottom}) {
            surface.FillRect(band.left, band.top, band.right, band.bottom, colour, mode::kCopy, 0);
        }
    }
    if (across > 0) {
        const Rect left = MakeRect(l, t, std::min(l + across, r), b);
        const Rect right = MakeRect(std::max(r - across, l), t, r, b);
        for (const Rect& band : {left, right}) {
            surface.FillRect(band.left, band.top, band.right, band.bottom, colour, mode::kCopy, 0);
        }
    }
}

}  // namespace

SceneCompositor::Settings SceneCompositor::Resolve(const ScreenParameters* parameters,
                                                   bool skipping, int screenWidth,
                                                   int screenHeight) {
    Settings s;
    s.zoomCentreX = screenWidth / 2;
    s.zoomCentreY = screenHeight / 2;
    if (parameters == nullptr) return s;
    const ScreenParameters& p = *parameters;

    const int32_t r = p.colourR.Value(), g = p.colourG.Value(), b = p.colourB.Value();
    const uint32_t colour = PackColour(r, g, b);
    switch (p.colourMode) {
        case colour_mode::kDarken:
            if (r < 256) s.colourMode = mode::kScale, s.colourParam = std::max(r, 0);
            break;
        case colour_mode::kBrighten:
            if (r >= 1) s.colourMode = mode::kBrighten, s.colourParam = std::min(r, 256);
            break;
        case colour_mode::kTint:
            if (colour != 0xFFFFFF)
                s.colourMode = mode::kTint, s.colourParam = static_cast<int32_t>(colour);
            break;
        case colour_mode::kScreen:
            if (colour != 0)
                s.colourMode = mode::kScreen, s.colourParam = static_cast<int32_t>(colour);
            break;
        default:
            break;
    }

    // A zoom of 0 % (or below) would divide by zero: the smallest zoom is 1/256 %.
    s.zoomX = std::max<int64_t>(p.zoomX.Value(), 1);
    s.zoomY = std::max<int64_t>(p.zoomY.Value(), 1);
    s.zoomCentreX = p.zoomCentreX.Value();
    s.zoomCentreY = p.zoomCentreY.Value();
    s.tiltZ = p.tiltZ.Value();
    s.tiltY = p.tiltY.Value();
    s.tiltX = p.tiltX.Value();

    // Only the five blur types have a row of steps; any other type (negative ones too) draws
    // the picture once, unblurred.
    const std::span<const BlurStep> steps = DirectionTable(p.blurType);
    const int32_t copies = p.blurCopies.Value();
    s.blurOpacity = p.blurOpacity.Value();
    s.blurDistance = p.blurDistance.Value();
    if (!steps.empty() && s.blurOpacity > 0 && s.blurDistance > 0 && copies > 0) {
        s.blurSteps = steps;
        s.blurPasses = std::min(copies, kMostBlurCopies) + 1;
    }

    s.wave = {p.wavePhaseX,       p.waveAmpX.Value(),   p.waveSpeedX,
              p.waveAmpX.Value(), p.wavePhaseY,         p.waveAmpY.Value(),
              p.waveSpeedY,       p.waveJitter.Value(), p.waveJitterChance.Value()};
    s.waveOn = s.wave.amplitudeX > 0 || s.wave.amplitudeY > 0 || s.wave.jitter > 0;
    s.vwave = {p.vwavePhaseX,       p.vwaveAmpX.Value(),   p.vwaveSpeedX,
               p.vwaveAmpX.Value(), p.vwavePhaseY,         p.vwaveAmpY.Value(),
               p.vwaveSpeedY,       p.vwaveJitter.Value(), p.vwaveJitterChance.Value()};
    s.vwaveOn = s.vwave.amplitudeX > 0 || s.vwave.amplitudeY > 0 || s.vwave.jitter > 0;
    s.mosaic = std::max(p.mosaic.Value(), 0);

    // Trails are never drawn while skipping; they need room around the screen.
    s.trailOpacity = skipping ? 256 : p.afterimageOpacity.Value();
    if (s.Trails()) {
        s.marginX = kTrailMarginX;
        s.marginY = kTrailMarginY;
    }
    s.trailZoom = std::max(p.afterimageZoom.Value(), kMostTrailShrink);
    s.trailDrift = std::min(p.afterimageDrift.Value(), kMostTrailDrift);
    s.trailAngle = p.afterimageDriftAngle;

    const Rect view{p.viewLeft.Value(), p.viewTop.Value(), p.viewRight.Value(),
                    p.viewBottom.Value()};
    s.viewportSet = !view.IsEmpty();
    if (s.viewportSet) s.viewport = view;
    s.border = PackColour(p.borderR.Value(), p.borderG.Value(), p.borderB.Value());
    return s;
}

void SceneCompositor::Compose(CSurface& target, int cameraX, int cameraY, bool overlays,
                              bool effects) {
    SceneStage& stage = manager_.stage_;
    if (stage.renderingSuspended) return;
    // Without `effects` every parameter counts as neutral and the scene does not shake.
    const Settings s = Resolve(effects ? stage.screen : nullptr, stage.skipping,
                               manager_.screenWidth_, manager_.screenHeight_);
    const int shakeX = effects ? stage.shakeX : 0;
    const int shakeY = effects ? stage.shakeY : 0;
    manager_.SortDrawList();
    target.SetClipRect(nullptr);

    const bool workSurfaces =
        manager_.SceneSurface() && manager_.EffectSurfaceA() && manager_.EffectSurfaceB();
    if (s.Any() && workSurfaces) {
        ComposeEffects(target, cameraX, cameraY, s, shakeX, shakeY);
    } else {
        // The plain path: straight onto the target, no intermediate copy.
        if (s.viewportSet) {
            target.Clear(Opaque(s.border));
            target.SetClipRect(&s.viewport);
        }
        DrawMain(target, 0, 0, cameraX, cameraY, s, effects, shakeX, shakeY);
    }
    // A frame without trails discards the trail; a capture without effects leaves it alone.
    if (effects && !s.Trails()) afterimageValid_ = false;
    DrawOverlays(target, overlays, effects, shakeX, shakeY);
}

// The main layer pass. The cleared picture is made opaque, as the decoded pictures drawn on
// it are, so a composed picture keeps no holes when it is later drawn through its alpha
// (transition sources, captures).
void SceneCompositor::DrawMain(CSurface& surface, int originX, int originY, int cameraX,
                               int cameraY, const Settings& s, bool effects, int shakeX,
                               int shakeY) {
    const SceneStage& stage = manager_.stage_;
    int32_t mask = 0;
    if (stage.activeTransition) {
        mask = effects ? layer_kind::kTransition | layer_kind::kSceneTop : layer_kind::kTransition;
    } else if (stage.screenBlank) {
        surface.Clear(Opaque(stage.blankColour));
        mask = effects ? layer_kind::kSceneTop : 0;
    } else {
        // A screen-sized background under a still camera covers the screen; the clear is
        // only skipped when nothing beyond the screen is read (the zoom window within it).
        const Rect screen{originX, originY, originX + manager_.screenWidth_,
                          originY + manager_.screenHeight_};
        const Rect& clip = surface.ClipRect();
        const bool withinScreen = clip.Intersect(screen) == clip;
        CObject* background = stage.backgroundObject.Get();
        const bool covered = background != nullptr && cameraX == 0 && cameraY == 0 &&
                             background->GetWidth() >= manager_.screenWidth_ &&
                             background->GetHeight() >= manager_.screenHeight_ && withinScreen;
        if (!covered) surface.Clear(Opaque(s.border));
        mask = effects ? layer_kind::kScene | layer_kind::kSceneTop : layer_kind::kScene;
    }
    if (mask != 0) {
        manager_.DrawLayers(mask, surface, originX, originY, cameraX, cameraY, shakeX, shakeY);
    }
    surface.SetClipRect(nullptr);
}

void SceneCompositor::ComposeEffects(CSurface& target, int cameraX, int cameraY, const Settings& s,
                                     int shakeX, int shakeY) {
    CSurface& scene = *manager_.SceneSurface();
    const int originX = manager_.OriginX(), originY = manager_.OriginY();
    // The zoom window: the part of the scene surface that fills the screen (and its margins),
    // kept still at the zoom centre. All in 64 bits: script values reach it unchecked.
    const int64_t halfW = manager_.screenWidth_ / 2, halfH = manager_.screenHeight_ / 2;
    const int64_t centreX = (manager_.screenWidth_ + 2 * int64_t{originX}) / 2;
    const int64_t centreY = (manager_.screenHeight_ + 2 * int64_t{originY}) / 2;
    const int64_t hx = ((s.marginX + halfW) * 256) / s.zoomX;
    const int64_t hy = ((s.marginY + halfH) * 256) / s.zoomY;
    const int64_t kx = halfW - halfW * 256 / s.zoomX;
    const int64_t ky = halfH - halfH * 256 / s.zoomY;
    const int64_t panX = halfW > 0 ? ((halfW - s.zoomCentreX) * kx) / -halfW : 0;
    const int64_t panY = halfH > 0 ? ((halfH - s.zoomCentreY) * ky) / -halfH : 0;
    const Rect window = MakeRect(centreX - hx + panX, centreY - hy + panY, centreX + hx + panX,
                                 centreY + hy + panY);

    scene.SetClipRect(&window);
    if (s.viewportSet) {
        scene.Clear(Opaque(s.border));
        const Rect view =
            MakeRect(int64_t{s.viewport.left} + originX, int64_t{s.viewport.top} + originY,
                     int64_t{s.viewport.right} + originX, int64_t{s.viewport.bottom} + originY);
        scene.SetClipRect(&view);
    }
    DrawMain(scene, originX, originY, cameraX, cameraY, s, true, shakeX, shakeY);

    Picture current{&scene,
                    window.Intersect({0, 0, scene.GetWidth(), scene.GetHeight()}),
                    {window.left, window.top, window.right, window.bottom}};
    const bool active[] = {s.Transformed(), s.waveOn, s.vwaveOn, s.mosaic > 0, s.Trails()};
    auto last = [&active](int stage) {
        return std::none_of(active + stage + 1, std::end(active), [](bool on) { return on; });
    };
    if (active[0]) current = Transform(current, Destination(current, target, last(0), s), s);
    if (active[1]) current = Wave(current, Destination(current, target, last(1), s), s, false);
    if (active[2]) current = Wave(current, Destination(current, target, last(2), s), s, true);
    if (active[3]) {
        // The small picture goes to the free work surface, so the enlarged one goes back where
        // the picture came from.
        Picture out = Destination(current, target, last(3), s);
        if (!last(3)) out.surface = current.surface;
        current = Mosaic(current, out, s);
    }
    if (active[4]) Afterimage(current, target, s);
}

SceneCompositor::Picture SceneCompositor::Destination(const Picture& in, CSurface& target,
                                                      bool last, const Settings& s) const {
    const int w = manager_.screenWidth_, h = manager_.screenHeight_;
    Picture out;
    if (last) {
        out.surface = &target;
        out.rect = {-s.marginX, -s.marginY, w + s.marginX, h + s.marginY};
    } else {
        out.surface = &FreeWorkSurface(in);
        out.rect = {0, 0, w + 2 * s.marginX, h + 2 * s.marginY};
    }
    const Rect& r = out.rect;
    out.window[0] = r.left, out.window[1] = r.top, out.window[2] = r.right,
    out.window[3] = r.bottom;
    return out;
}

CSurface& SceneCompositor::FreeWorkSurface(const Picture& in) const {
    CSurface* scene = manager_.SceneSurface().get();
    return in.surface == scene ? *manager_.EffectSurfaceA() : *scene;
}

Rect SceneCompositor::Fit(const Picture& in, const Rect& dest) {
    const int64_t winW = in.window[2] - in.window[0], winH = in.window[3] - in.window[1];
    if (winW <= 0 || winH <= 0 || in.rect.IsEmpty()) return {};
    const int64_t w = dest.Width(), h = dest.Height();
    return MakeRect(dest.left + (in.rect.left - in.window[0]) * w / winW,
                    dest.top + (in.rect.top - in.window[1]) * h / winH,
                    dest.right - (in.window[2] - in.rect.right) * w / winW,
                    dest.bottom - (in.window[3] - in.rect.bottom) * h / winH);
}

// Zoom, tilts and the colour mode in one transfer, then the blurred copies on top, each pass
// fainter and further out along the blur type's steps.
SceneCompositor::Picture SceneCompositor::Transform(const Picture& in, const Picture& out,
                                                    const Settings& s) {
    const Rect dest = Fit(in, out.rect);
    // A tilted picture, a viewport or a window cut short by the scene surface leaves part of
    // the destination uncovered: it shows the border colour.
    if (s.Tilted() || s.viewportSet || dest != out.rect) {
        out.surface->FillRect(out.rect.left, out.rect.top, out.rect.right, out.rect.bottom,
                              Opaque(s.border), mode::kCopy, 0);
    }
    const int centreX = Coord((int64_t{out.rect.left} + out.rect.right) / 2);
    const int centreY = Coord((int64_t{out.rect.top} + out.rect.bottom) / 2);
    in.surface->RotateBlt(*out.surface, dest, in.rect,
                          {centreX, centreY, s.tiltZ, s.tiltY, s.tiltX}, s.colourMode,
                          s.colourParam);
    const int64_t passes = s.blurPasses;
    for (int64_t j = 1; j < passes; ++j) {
        // Beyond a screen's width a copy lands off every surface anyway.
        const int64_t offset = std::min<int64_t>(j * s.blurDistance / passes, 0x100000);
        const auto opacity = static_cast<int32_t>(s.blurOpacity - (j - 1) * s.blurOpacity / passes);
        for (const BlurStep& step : s.blurSteps) {
            const int64_t dx = -step.dx * offset, dy = -step.dy * offset;
            const Rect shifted =
                MakeRect(dest.left + dx, dest.top + dy, dest.right + dx, dest.bottom + dy);
            const draw::Rotation turn{Coord(centreX + dx), Coord(centreY + dy), s.tiltZ, s.tiltY,
                                      s.tiltX};
            in.surface->RotateBlt(*out.surface, shifted, in.rect, turn, mode::kBlend, opacity);
        }
    }
    return out;
}

// Each row (column) shifted along a cosine, the rows themselves wobbling, with random shifts;
// the destination is widened by the shift so the edges stay covered.
SceneCompositor::Picture SceneCompositor::Wave(const Picture& in, const Picture& out,
                                               const Settings& s, bool vertical) {
    const draw::Wave& wave = vertical ? s.vwave : s.wave;
    const Rect fitted = Fit(in, out.rect);
    Rect dest = fitted;
    if (vertical) {
        dest = MakeRect(fitted.left, int64_t{fitted.top} - wave.amplitudeY, fitted.right,
                        int64_t{fitted.bottom} + wave.amplitudeY);
    } else {
        dest = MakeRect(int64_t{fitted.left} - wave.amplitudeX, fitted.top,
                        int64_t{fitted.right} + wave.amplitudeX, fitted.bottom);
    }
    // The lines nearest the ends whose wobbled source line falls outside the picture are not
    // drawn, and random shifts beyond the widening leave the sides bare: those bands show the
    // border colour rather than whatever the destination held.
    const int64_t wobble = std::abs(int64_t{vertical ? wave.amplitudeX : wave.amplitudeY});
    const int64_t cross = vertical ? wave.amplitudeY : wave.amplitudeX;
    const int64_t bare = std::max<int64_t>(wave.jitter, 0) + 4 * std::max<int64_t>(-cross, 0);
    FillBands(*out.surface, out.rect, vertical ? bare : wobble, vertical ? wobble : bare, s.border);
    in.surface->WaveBlt(DrawFamily::Opaque, vertical, *out.surface, dest, in.rect, wave,
                        mode::kCopy, 0);
    return out;
}

// Down to one pixel per block, then back up without filtering.
SceneCompositor::Picture SceneCompositor::Mosaic(const Picture& in, const Picture& out,
                                                 const Settings& s) {
    CSurface& small = FreeWorkSurface(in);
    const int64_t w = manager_.screenWidth_ + 2 * int64_t{s.marginX};
    const int64_t h = manager_.screenHeight_ + 2 * int64_t{s.marginY};
    // A block larger than the picture still leaves one pixel: an empty small picture would
    // write nothing and let the last frame show through.
    const Rect reduced = MakeRect(0, 0, std::max<int64_t>(w / (s.mosaic + 1), 1),
                                  std::max<int64_t>(h / (s.mosaic + 1), 1));
    in.surface->StretchBlt(small, Fit(in, reduced), in.rect, mode::kCopy, 256);
    small.StretchBlt(*out.surface, out.rect, reduced, mode::kCopy, 256);
    return out;
}

// The trail keeps the blend of every frame so far: each frame it is moved or scaled a little,
// the current picture blended onto it with the trail opacity, and the result shown.
void SceneCompositor::Afterimage(const Picture& in, CSurface& target, const Settings& s) {
    CSurface& trail = *manager_.EffectSurfaceB();
    const Rect t{0, 0, manager_.screenWidth_ + 2 * s.marginX,
                 manager_.screenHeight_ + 2 * s.marginY};
    const Rect from = Fit(in, t);
    if (!afterimageValid_) {
        in.surface->StretchBlt(trail, from, in.rect, mode::kCopy, 256);
        afterimageValid_ = true;
    } else {
        // The scratch copy goes to the work surface that does not hold the current picture,
        // which is still to be read.
        CSurface& scratch = FreeWorkSurface(in);
        if (s.trailDrift != 0) {
            // Angles beyond one turn wrap onto the tables.
            const auto angle = static_cast<size_t>(s.trailAngle & 0xFFFF);
            const int64_t dx = int64_t{CosineTable()[angle]} * s.trailDrift / 65536;
            const int64_t dy = int64_t{SineTable()[angle]} * s.trailDrift / 65536;
            if (dx != 0 || dy != 0) {
                trail.Blt(scratch, 0, 0, t, mode::kCopy, 0);
                scratch.Blt(trail, Coord(dx), Coord(dy), t, mode::kCopy, 0);
            }
        } else if (s.trailZoom != 0) {
            const int64_t p = s.trailZoom;
            trail.Blt(scratch, 0, 0, t, mode::kCopy, 0);
            scratch.StretchBlt(trail, MakeRect(-p, -p, t.right + p, t.bottom + p), t, mode::kCopy,
                               256);
        }
        in.surface->StretchBlt(trail, from, in.rect, mode::kBlend, s.trailOpacity);
    }
    trail.Blt(target, -s.marginX, -s.marginY, t, mode::kCopy, 0);
}

// Kind 8 follows the scene shake, kind 16 the window shake, kind 32 stays put; a shake mask
// of 0 pins an object.
void SceneCompositor::DrawOverlays(CSurface& target, bool overlays, bool effects, int shakeX,
                                   int shakeY) {
    if (!overlays && !effects) return;
    const SceneStage& stage = manager_.stage_;
    for (CObject* object : manager_.drawList_) {
        const int32_t kind = object->GetLayerKind();
        const int32_t shakeMask = object->ShakeMask();
        if (kind == layer_kind::kEffectOverlay) {
            object->Draw(target, shakeX & shakeMask, shakeY & shakeMask);
        } else if (!overlays) {
            continue;
        } else if (kind == layer_kind::kWindow) {
            object->Draw(target, stage.windowShakeX & shakeMask, stage.windowShakeY & shakeMask);
        } else if (kind == layer_kind::kSystem) {
            object->Draw(target, 0, 0);
        }
    }
}

}  // namespace kovra
