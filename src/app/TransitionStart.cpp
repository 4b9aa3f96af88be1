/*
 * Decides which transitions end on the scene and starts new transitions. StartTransition releases
 * the running transition, settles the characters, the speaker name, the background and the screen
 * colour, then builds the new object through the factory and stores it as the stage's active
 * transition. A cross-fade also writes the current camera into the game-state record.
 */
#include "app/TransitionStart.h"

#include "scene/CVisual.h"
#include "scene/SceneStage.h"
#include "scene/ScreenEffects.h"
#include "scene/TransitionKinds.h"
#include "script/GameStateRecord.h"
#include "script/calls/CharacterCast.h"

namespace kovra {

// Cross-fades end on the scene for every kind. For the other classes the kind sets the direction:
// a turn fade of kind 2 ends on the scene, while kind 1 ends on a blank.
bool EndsOnScene(const TransitionRequest& request) {
    const int32_t kind = request.kind;
    switch (request.transitionClass) {
        case TransitionClass::CrossFade:
        case TransitionClass::RuleCrossFade:
        case TransitionClass::ScrollCrossFade:
            return true;
        case TransitionClass::Fade:
        case TransitionClass::MosaicFade:
        case TransitionClass::ScrollFade:
            return fade_kind::EndsOnScene(kind);
        case TransitionClass::RuleFade:
        case TransitionClass::WaveFade:
            return kind == 0 || kind == 1;
        case TransitionClass::TurnFade:
            return kind == 0 || kind == 2;
        case TransitionClass::CurtainFade:
            return kind == 0;
    }
    return false;
}

TransitionStart::TransitionStart(SceneStage& stage, CharacterCast& cast, ScreenEffects& effects,
                                 GameStateRecord& record, Factory factory)
    : stage_(stage), cast_(cast), effects_(effects), record_(record), factory_(std::move(factory)) {}

void TransitionStart::StartTransition(const TransitionRequest& request) {
    if (CObject* running = stage_.activeTransition.Get()) running->Release();
    stage_.activeTransition.Reset();
    const bool crossFade = request.transitionClass == TransitionClass::CrossFade ||
                           request.transitionClass == TransitionClass::RuleCrossFade ||
                           request.transitionClass == TransitionClass::ScrollCrossFade;
    // Only non-cross-fade transitions force characters to finish their change of pose.
    if (!crossFade) cast_.FinishChangeRows();
    if (closeNameWithoutText) closeNameWithoutText();
    if (EndsOnScene(request)) {
        // The background is revealed and the blank flag cleared only when there is a current
        // background.
        if (CVisual* background = CurrentBackground(stage_)) {
            background->SetRevealed(true);
            stage_.screenBlank = false;
        }
    }
    // A record with skipping forbidden makes the new transition unskippable. A null factory or a
    // null result leaves no active transition, which releases a kind-0 screen wait at once.
    const bool skippable = record_.skipForbidden == 0;
    effects_.FinishColour();
    stage_.activeTransition = factory_ ? factory_(request, skippable) : nullptr;
    if (crossFade) {
        record_.cameraX = effects_.CameraX();
        record_.cameraY = effects_.CameraY();
    }
}

}  // namespace kovra
