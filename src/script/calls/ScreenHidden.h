#pragma once
// Whether the player can see the scene at all: character fades are skipped while not.

namespace kovra {

struct SceneStage;

/// True without a background, while the screen is blank, before the background has been
/// revealed, or while the screen colour is darkened to black or brightened to white.
bool ScreenHidden(const SceneStage& stage);

}  // namespace kovra
