/*
 * Builds the name plate through the message window's protected constructor, with style 0 at the
 * definition's plate position. Update bypasses the window's per-frame picture choice, so the plate
 * keeps its own picture.
 */
#include "text/CNameWindow.h"

#include "data/SystemItems.h"

namespace kovra {

CNameWindow::CNameWindow(CObjectManager& manager, const WindowServices& services)
    : CMessageWindow(manager, services, 0, services.definition.Int(sysitem::kNamePlateX),
                     services.definition.Int(sysitem::kNamePlateY),
                     services.definition.Int(sysitem::kNamePlateOnTop) != 0
                         ? draw_priority::kNamePlateOnTop
                         : draw_priority::kNamePlate) {
    SetSpritePattern(Item(sysitem::kNamePlatePicture));
    Open();
}

void CNameWindow::Update() {
    CFadingObject::Update();
}

}  // namespace kovra
