/*
 * Turns a TransitionRequest into a transition object. The first parameter is the duration code.
 * The kind and the remaining parameters are passed, by position, to the constructor of the class
 * the request names. The new object is handed to the manager, and the pointer it returns is the
 * result. Classes differ in whether they take the kind and how many parameters they use.
 */
#include "scene/TransitionFactory.h"

#include <memory>

#include "scene/CCrossFade.h"
#include "scene/CCurtainFade.h"
#include "scene/CFade.h"
#include "scene/CMosaicFade.h"
#include "scene/CObjectManager.h"
#include "scene/CRuleCrossFade.h"
#include "scene/CRuleFade.h"
#include "scene/CScrollCrossFade.h"
#include "scene/CScrollFade.h"
#include "scene/CTurnFade.h"
#include "scene/CWaveFade.h"

namespace kovra {

CTransition* MakeTransition(CObjectManager& manager, const TransitionServices& services,
                            const TransitionRequest& request, bool skippable) {
    const auto& p = request.parameters;
    // The cast keeps the code's bits, so the ease flags in bits 16 and 17 survive.
    const auto duration = static_cast<uint32_t>(p[0]);
    const int32_t kind = request.kind;
    // A template lambda, so each case names its class once; every constructor gets the manager and
    // services before its own arguments, and the manager takes ownership of the object.
    const auto make = [&manager, &services]<class T>(auto... arguments) -> CTransition* {
        return manager.AddObject(std::make_unique<T>(manager, services, arguments...));
    };
    switch (request.transitionClass) {
        case TransitionClass::Fade:
            return make.operator()<CFade>(duration, kind, p[1], p[2], p[3], p[4], p[5], skippable);
        case TransitionClass::CrossFade:
            // CrossFade takes no kind and uses parameters 1 to 10, the widest request the eleven
            // slots allow.
            return make.operator()<CCrossFade>(duration, p[1], p[2], p[3], p[4], p[5], p[6], p[7],
                                               p[8], p[9], p[10], skippable);
        case TransitionClass::RuleCrossFade:
            // The rule code is read unsigned so its mirror, flip and invert bits stay intact.
            return make.operator()<CRuleCrossFade>(duration, static_cast<uint32_t>(p[1]), skippable);
        case TransitionClass::ScrollCrossFade:
            return make.operator()<CScrollCrossFade>(duration, p[1], p[2], skippable);
        case TransitionClass::RuleFade:
            return make.operator()<CRuleFade>(duration, kind, static_cast<uint32_t>(p[1]), skippable);
        case TransitionClass::MosaicFade:
            return make.operator()<CMosaicFade>(duration, kind, skippable);
        case TransitionClass::CurtainFade:
            return make.operator()<CCurtainFade>(duration, kind, skippable);
        case TransitionClass::ScrollFade:
            return make.operator()<CScrollFade>(duration, kind, p[1], skippable);
        case TransitionClass::TurnFade:
            return make.operator()<CTurnFade>(duration, kind, p[1], skippable);
        case TransitionClass::WaveFade:
            return make.operator()<CWaveFade>(duration, kind, p[1], p[2], skippable);
    }
    // Reached only by a class value outside the enumerators.
    return nullptr;
}

}  // namespace kovra
