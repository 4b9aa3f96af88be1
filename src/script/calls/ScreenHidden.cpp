/*
 * Decides whether the scene is out of sight, so that character fades can be skipped.
 */
#include "script/calls/ScreenHidden.h"

#include "scene/CVisual.h"
#include "scene/SceneStage.h"

namespace kovra {

bool ScreenHidden(const SceneStage& stage) {
    const CVisual* background = CurrentBackground(stage);
    if (!background || stage.screenBlank || !background->Revealed()) return true;
    if (!stage.screen) return false;
    const ScreenParameters& screen = *stage.screen;
    const int32_t amount = screen.colourR.Value();
    // Darkening to 0 or below, or brightening to 256 or above, counts as hidden.
    return (screen.colourMode == colour_mode::kDarken && amount <= 0) ||
           (screen.colourMode == colour_mode::kBrighten && amount >= 256);
}

}  // namespace kovra
