/*
 * Shows a system message box: the frame pattern plus a child text centred on the screen's height,
 * the text closed along with the box.
 */
#include "text/CMessageBox.h"

#include <memory>
#include <utility>

#include "data/SystemItems.h"
#include "scene/CObjectManager.h"

namespace kovra {

CMessageBox::CMessageBox(CObjectManager& manager, const WindowServices& services,
                         const TextServices& textServices, std::string text)
    : CFadingObject(manager, services, Descent::kStepBack) {
    layerKind_ = layer_kind::kSystem;
    priority_ = draw_priority::kMessageBox;
    x_ = Item(sysitem::kSystemBoxX);
    y_ = Item(sysitem::kSystemBoxY);
    SetSpritePattern(Item(sysitem::kSystemBoxPicture));

    const int32_t middle = manager.ScreenHeight() / 2;
    CString* shown = manager.AddChildObject(
        *this, std::make_unique<CString>(manager, textServices, text_kind::kMessageBox,
                                         std::move(text), 0, middle, manager.ScreenWidth(),
                                         services.definition.SystemColour(0), 0));
    // The text's height runs from its origin to the bottom of its last line.
    const int32_t height = shown->BottomOfLine(shown->LineIndex()) - shown->GetY();
    // Made at the middle, then lifted by half its height: a 100-pixel text on a 480 screen moves
    // from 240 to 190.
    shown->SetPosition(0, middle - height / 2);
    text_ = shown;
    Open();
}

void CMessageBox::SetFade(bool /*up*/) {
    // Half the configured fade frames, eased out from 0 to 256.
    fadeTween_.SetEaseOut(Services().settings.fadeFrames / 2, 0, 256);
}

void CMessageBox::Close() {
    CFadingObject::Close();
    if (text_) text_->Close();
    // Dropping the holder makes a later Close leave the text alone.
    text_.Reset();
}

}  // namespace kovra
