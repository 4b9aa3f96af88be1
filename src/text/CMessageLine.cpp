/*
 * Lays a ruled line at the message text's left edge and opens it at once. Its fade is an 8-frame
 * linear tween from 0 to 256, which DrawOpacity scales by the window opacity.
 */
#include "text/CMessageLine.h"

#include "data/SystemItems.h"

namespace kovra {

namespace {
constexpr int kFadeFrames = 8;
}  // namespace

CMessageLine::CMessageLine(CObjectManager& manager, const WindowServices& services, int32_t y)
    : CFadingObject(manager, services, Descent::kStepBack) {
    priority_ = draw_priority::kMessageLine;
    x_ = Item(sysitem::kMessageWindowX) + Item(sysitem::kMessageTextX);
    y_ = y;
    SetSpritePattern(Item(sysitem::kMessageRulePicture));
    Open();
}

void CMessageLine::SetFade(bool /*up*/) {
    fadeTween_.SetLinear(kFadeFrames, 0, 256);
}

int32_t CMessageLine::DrawOpacity() const {
    if (!Services().settings.ruledLines) return 0;
    // At fade 256, an opacity of 64 gives 256 and an opacity of 32 gives 128.
    return fadeTween_.Value() * Services().settings.opacity / 64;
}

}  // namespace kovra
