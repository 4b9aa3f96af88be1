#pragma once
// Makes the transition object a request names, with the class's constructor.

#include "scene/CTransition.h"
#include "scene/TransitionRequest.h"

namespace kovra {

/// The transition of the request's class, kind and parameters, handed to `manager`; null for
/// a class this engine does not know.
CTransition* MakeTransition(CObjectManager& manager, const TransitionServices& services,
                            const TransitionRequest& request, bool skippable);

}  // namespace kovra
