#pragma once
// The layer kinds that decide in which draw pass an object appears, and the draw priorities of
// the engine's own objects (smaller is drawn first; every other object keeps the default).

#include <cstdint>

namespace kovra {

namespace layer_kind {
/// Transition objects: drawn in the main pass in place of the scene while one runs.
constexpr int32_t kTransition = 1;
/// Script-created scene objects: main pass; not updated while a transition runs.
constexpr int32_t kScene = 2;
/// Script objects with the layer-4 flag: main pass of every full composition.
constexpr int32_t kSceneTop = 4;
/// Script objects with the layer-8 flag: after the screen effects, moved by the scene shake.
constexpr int32_t kEffectOverlay = 8;
/// UI windows, icons, the mascot, layer-16 script objects: moved by the window shake.
constexpr int32_t kWindow = 16;
/// Everything else (system UI, the cursor): drawn last, never shaken. The default.
constexpr int32_t kSystem = 32;
}  // namespace layer_kind

namespace draw_priority {
constexpr int32_t kTransition = 0;
constexpr int32_t kSelectionMenu = 3089;
constexpr int32_t kNamePlate = 3090;
constexpr int32_t kMessageWindow = 3092;
constexpr int32_t kBacklogRow = 3094;
constexpr int32_t kFace = 3095;
/// The ruled lines under the message text.
constexpr int32_t kMessageLine = 3096;
/// The mascot, the mode icon beside it and the configuration screen's strings.
constexpr int32_t kMascot = 3097;
/// The name plate when the definition puts the name layers on top.
constexpr int32_t kNamePlateOnTop = 3098;
constexpr int32_t kUiBar = 4100;
constexpr int32_t kButton = 4101;
constexpr int32_t kInfoMessage = 4102;
/// Help chips and the save information.
constexpr int32_t kHelpChip = 4103;
constexpr int32_t kModeIcon = 4105;
/// The system message box and the confirmation window.
constexpr int32_t kMessageBox = 4106;
constexpr int32_t kDefault = 4109;
constexpr int32_t kCursor = 4110;
}  // namespace draw_priority

}  // namespace kovra
