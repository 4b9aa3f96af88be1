#pragma once
// The cross-fade from the scene as it was to the scene the script has just built. Each of the
// two can turn about the screen normal and zoom about its own centre: the new scene comes from
// its angle and zooms to the plain picture, fading in over the old one, which goes from the
// plain picture to its angle and zooms (and darkens while it turns or shrinks).
//
// The base of the rule and scroll cross-fades, which share its two snapshots and its last
// picture, the new scene alone.

#include "scene/CTransition.h"

namespace kovra {

class CCrossFade : public CTransition {
public:
    /// Angles in degrees, zooms in percent, centres in screen pixels; the new scene's first,
    /// then the old scene's. Clears the blank screen when a background exists, and keeps the
    /// camera within the background.
    CCrossFade(CObjectManager& manager, const TransitionServices& services, uint32_t duration,
               int32_t newAngle, int32_t newZoomX, int32_t newZoomY, int32_t newCentreX,
               int32_t newCentreY, int32_t oldAngle, int32_t oldZoomX, int32_t oldZoomY,
               int32_t oldCentreX, int32_t oldCentreY, bool skippable);

protected:
    /// The two snapshots and nothing turned (the derived cross-fades).
    CCrossFade(CObjectManager& manager, const TransitionServices& services, uint32_t duration,
               bool skippable, std::optional<int32_t> frames = std::nullopt);

    void DrawProgress(CSurface& target, int x, int y) override;
    /// The new scene alone.
    void DrawFinal(CSurface& target, int x, int y) final;

    /// The scene as it was, and as the script has just built it; null when no surface could
    /// be made (the cross-fade then draws nothing).
    SurfacePtr old_;
    SurfacePtr new_;

private:
    /// How one of the two scenes turns and zooms: table units, 1/256, screen pixels.
    struct Turn {
        int32_t angle = 0;
        int32_t zoomX = 256, zoomY = 256;
        int32_t centreX = 0, centreY = 0;
    };
    static Turn TurnOf(int32_t angle, int32_t zoomX, int32_t zoomY, int32_t centreX,
                       int32_t centreY);
    /// `picture` drawn turned by `angle` and zoomed about the turn's centre.
    void DrawTurned(CSurface& picture, CSurface& target, int x, int y, const Turn& turn,
                    int32_t angle, int32_t zoomX, int32_t zoomY, uint32_t mode, int32_t param);

    Turn newTurn_, oldTurn_;
};

}  // namespace kovra
