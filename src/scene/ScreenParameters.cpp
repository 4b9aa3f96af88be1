/*
 * Puts every screen parameter back to its defaults, then holds zoom at 100 % about the screen's
 * centre with trails off.
 */
#include "scene/ScreenParameters.h"

namespace kovra {

void ScreenParameters::Reset(int screenWidth, int screenHeight) {
    *this = ScreenParameters{};
    auto hold = [](Tween& tween, int32_t value) { tween.SetLinear(0, value, value); };
    hold(zoomX, 256);
    hold(zoomY, 256);
    // Integer halves: a 641-wide screen centres at 320.
    hold(zoomCentreX, screenWidth / 2);
    hold(zoomCentreY, screenHeight / 2);
    hold(afterimageOpacity, 256);
}

}  // namespace kovra
