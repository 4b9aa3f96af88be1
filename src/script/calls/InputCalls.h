#pragma once
// Engine calls that ask about the mouse.

#include "script/EngineCallDispatcher.h"

namespace kovra {

class CInput;

/// `input` must outlive the dispatcher's use of the calls.
void RegisterInputCalls(EngineCallDispatcher& dispatcher, const CInput& input);

}  // namespace kovra
