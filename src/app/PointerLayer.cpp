/*
 * Feeds the cursor and mascots. CreateCursor and CreateMascots make the objects at start-up,
 * handing them pointer_ and window_, which Step refreshes each frame from the input state and the
 * message window before the objects update.
 */
#include "app/PointerLayer.h"

#include "app/EngineContext.h"
#include "data/SettingOffsets.h"
#include "data/SystemItems.h"
#include "input/LogicalButtons.h"
#include "text/CMessageWindow.h"

namespace kovra {

PointerLayer::PointerLayer(EngineContext& context) : context_(context) {}

void PointerLayer::CreateCursor() {
    // The cursor's two motions come from the motion item and the item after it; its kind comes
    // from the user settings.
    const int32_t motions[2] = {context_.system.Int(sysitem::kMouseCursorMotion),
                                context_.system.Int(sysitem::kMouseCursorMotion + 1)};
    CObjectManager& objects = *context_.objects;
    cursor_ = objects.AddObject(std::make_unique<CMouseCursor>(objects, context_.systemSprites, motions,
                                                               context_.mainWindow.get(), pointer_));
    SetCursorKind(context_.config.Get(settings::kMouseCursor));
}

void PointerLayer::CreateMascots() {
    services_ = std::make_unique<MascotServices>(MascotServices{
        *context_.animes, context_.config, context_.system, pointer_, window_, context_.gameMode, context_.random,
        [this](int32_t index) { context_.PlaySystemSound(index); }});
    mascots_.Create(*context_.objects, *services_);
}

void PointerLayer::RegisterCalls(EngineCallDispatcher& dispatcher) {
    // With no cursor made yet, both calls do nothing and still return 0.
    dispatcher.Register(17, [this](const EngineCall&) {  // ShowMouseCursor
        if (cursor_) cursor_->Open();
        return 0;
    });
    dispatcher.Register(18, [this](const EngineCall&) {  // HideMouseCursor
        if (cursor_) cursor_->Hide();
        return 0;
    });
}

void PointerLayer::SetCursorKind(int32_t kind) {
    if (cursor_) cursor_->SetNumber(kind);
}

void PointerLayer::Step(const CMessageWindow* window) {
    // Without input the pointer fields keep their last values; with no window only exists turns
    // false and the other window fields keep theirs.
    if (context_.input) {
        const InputState& input = context_.input->State();
        pointer_.x = input.mouseX;
        pointer_.y = input.mouseY;
        pointer_.cursorShown = input.cursorShown;
        pointer_.pressed = (input.first & mousestate::kPressed) != 0;
        pointer_.held = (input.first & mousestate::kHeld) != 0;
    }
    pointer_.windowActive = context_.windowActive;
    window_.exists = window != nullptr;
    if (window) {
        window_.x = window->GetX();
        window_.y = window->GetY();
        window_.width = window->GetWidth();
        window_.state = window->State();
        window_.number = window->GetNumber();
        window_.alpha = window->GetAlpha();
    }
}

}  // namespace kovra
