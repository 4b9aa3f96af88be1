#include "script/calls/InputCalls.h"

#include "input/CInput.h"

namespace kovra {

void RegisterInputCalls(EngineCallDispatcher& dispatcher, const CInput& input) {
    const CInput* devices = &input;
    // IsMouseActive: the mouse was used lately and no keyboard command came since.
    dispatcher.Register(45, [devices](const EngineCall&) { return devices->State().cursorShown ? 1 : 0; });
    dispatcher.Register(46, [devices](const EngineCall&) { return devices->State().mouseX; });  // GetMouseX
    dispatcher.Register(47, [devices](const EngineCall&) { return devices->State().mouseY; });  // GetMouseY
}

}  // namespace kovra
