#pragma once
// The ripple: rings moving outwards from the screen's centre displace the scene while it
// fades from or to black or white (kinds 0 to 3 of fade_kind). The rings die away as a
// fade-in ends and build up as a fade-out goes on. The wavelength is 2^(11 − frequency
// exponent) pixels; the largest displacement 2^(amplitude exponent − 1) pixels.
//
// The screen is walked once per frame reading tables in step with it: each pixel's distance
// and direction from the centre come from the polar tables, and the rings' displacement at
// each distance is worked out once per frame.

#include <vector>

#include "scene/CTransition.h"

namespace kovra {

class CWaveFade final : public CTransition {
public:
    /// Both exponents are held within 0..9. Polar tables of another size than the screen
    /// (logged) leave the scene unmoved.
    CWaveFade(CObjectManager& manager, const TransitionServices& services, uint32_t duration,
              int32_t kind, int32_t amplitudeExponent, int32_t frequencyExponent, bool skippable);

private:
    /// Writes every screen pixel at (x, y) + its place, within the target's clipping
    /// rectangle. A displaced pixel that falls outside the snapshot counts as black.
    void DrawProgress(CSurface& target, int x, int y) override;

    SurfacePtr snapshot_;
    int32_t kind_;
    int32_t amplitudeExponent_;
    int32_t frequencyExponent_;
    bool ripples_;  // the polar tables fit the screen
    std::vector<int32_t> rings_;  // the displacement at each distance, for the frame drawn
};

}  // namespace kovra
