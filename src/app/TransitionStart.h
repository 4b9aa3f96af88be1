#pragma once
// The game controller's start of a screen transition: the running one goes, characters end
// their changes of pose (the new transition shows them as they stand), a transition that
// ends on the scene reveals the background, the screen colour reaches its target, and the new
// transition is made and held as the active one. A cross-fade may have kept the camera within
// the background: the record takes the camera as it then stands.

#include <functional>

#include "scene/TransitionRequest.h"

namespace kovra {

class CObject;
class CharacterCast;
class ScreenEffects;
struct GameStateRecord;
struct SceneStage;

/// Whether the transition leaves the scene on screen when it ends (fade-ins, cross-fades, the
/// curtain opening), rather than a blank.
bool EndsOnScene(const TransitionRequest& request);

class TransitionStart final : public TransitionStarter {
public:
    /// Makes the transition object (handed to the object manager) for a request; null when it
    /// cannot be made.
    using Factory = std::function<CObject*(const TransitionRequest& request, bool skippable)>;

    TransitionStart(SceneStage& stage, CharacterCast& cast, ScreenEffects& effects,
                    GameStateRecord& record, Factory factory);

    void StartTransition(const TransitionRequest& request) override;

    /// Closes the speaker's name when no message text is shown (the message windows fill it
    /// in; empty until then).
    std::function<void()> closeNameWithoutText;

private:
    SceneStage& stage_;
    CharacterCast& cast_;
    ScreenEffects& effects_;
    GameStateRecord& record_;
    Factory factory_;
};

}  // namespace kovra
