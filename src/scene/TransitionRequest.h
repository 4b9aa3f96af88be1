#pragma once
// What a script asks of a screen transition: the class, its kind and the construction
// parameters in the order the class takes them. The engine calls fill it in; the transition
// starter (the game controller's start operations) makes the object from it.

#include <array>
#include <cstdint>

namespace kovra {

enum class TransitionClass : uint8_t {
    Fade,
    CrossFade,
    RuleCrossFade,
    ScrollCrossFade,
    RuleFade,
    MosaicFade,
    CurtainFade,
    ScrollFade,
    TurnFade,
    WaveFade,
};

struct TransitionRequest {
    static constexpr int kMostParameters = 11;

    TransitionClass transitionClass = TransitionClass::Fade;
    /// The kind, for the classes that have kinds (see each class); 0 otherwise.
    int32_t kind = 0;
    /// The class's construction parameters after the kind (the duration code first), in the
    /// order its constructor takes them; the skippable flag is the starter's.
    std::array<int32_t, kMostParameters> parameters{};
    int count = 0;

    bool operator==(const TransitionRequest&) const = default;
};

/// Starts transitions for the engine calls: releases the one running, prepares the scene,
/// makes the object and holds it as the active transition.
class TransitionStarter {
public:
    virtual ~TransitionStarter() = default;
    virtual void StartTransition(const TransitionRequest& request) = 0;
};

}  // namespace kovra
