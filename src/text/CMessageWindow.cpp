/*
 * Builds the message window, and through the protected constructor the name plate, which shares
 * its fade. The public constructor takes the definition's window position and chooses the picture.
 * When the normal picture is chosen, it lets the host place the mascots around the window, then
 * opens. Each Update chooses the picture again before stepping the fade, and hiding also swallows
 * that frame's input.
 */
#include "text/CMessageWindow.h"

#include "data/SystemItems.h"

namespace kovra {

CMessageWindow::CMessageWindow(CObjectManager& manager, const WindowServices& services,
                               int32_t style, int32_t x, int32_t y, int32_t priority)
    : CFadingObject(manager, services, Descent::kRunDown) {
    number_ = style;
    priority_ = priority;
    x_ = x;
    y_ = y;
}

CMessageWindow::CMessageWindow(CObjectManager& manager, const WindowServices& services,
                               int32_t style)
    : CMessageWindow(manager, services, style, services.definition.Int(sysitem::kMessageWindowX),
                     services.definition.Int(sysitem::kMessageWindowY),
                     draw_priority::kMessageWindow) {
    ChoosePicture();
    if (pattern_ == 0) Services().host.ClampMascots(x_, y_, width_);
    Open();
}

void CMessageWindow::ChoosePicture() {
    pattern_ = number_ != 0 && Services().settings.alternateStyle ? 1 : 0;
    SetSpritePattern(
        Item(pattern_ == 0 ? sysitem::kMessageWindowPicture : sysitem::kMessageWindowAltPicture));
}

void CMessageWindow::SetFade(bool up) {
    // The target is the opacity times 4, so an opacity of 64 gives 256. Opening ramps from 0 to
    // the target, and closing ramps from the target to 0.
    const int32_t target = Services().settings.opacity * 4;
    fadeTween_.SetLinear(Services().settings.fadeFrames, up ? 0 : target, up ? target : 0);
}

void CMessageWindow::Update() {
    ChoosePicture();
    CFadingObject::Update();
}

void CMessageWindow::Hide() {
    Services().host.SwallowInput();
    CFadingObject::Hide();
}

}  // namespace kovra
