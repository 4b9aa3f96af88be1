#include "app/CMain.h"

#include "app/EngineContext.h"

namespace kovra {

CMain::CMain(EngineContext& context) : context_(context) {}

CMain::~CMain() {
    if (context_.mainWindow) {
        context_.mainWindow->GetPosition(context_.savedWindowX, context_.savedWindowY);
    }
    context_.mainWindow.reset();
}

void CMain::ResetState() {
    context_.gameMode = gamemode::kPlaying;
    savedMode_ = gamemode::kPlaying;
    frameDrawn_ = false;
}

void CMain::Update() {
    context_.playClock.Advance();
    HandleHotKeys();
    StepGameMode();
}

void CMain::Draw() { frameDrawn_ = true; }

void CMain::Present() {
    // The frame reaches the window through the presentation back-end, which is created at
    // start-up once it exists; until then there is nothing composed to show.
}

void CMain::HandleHotKeys() {
    if (context_.moviePlaying) return;
    const KeyboardState& keys = context_.keyboard;
    if (keys.WasPressed(key::kF4) && !keys.IsAltDown() && context_.mainWindow) {
        context_.mainWindow->SetFullScreen(!context_.mainWindow->IsFullScreen());
    }
}

void CMain::StepGameMode() {
    if (context_.gameMode == gamemode::kQuit) context_.desktop->PostQuit();
}

}  // namespace kovra
