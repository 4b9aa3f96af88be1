#include "app/CMain.h"

#include "app/EngineContext.h"

namespace kovra {

CMain::CMain(EngineContext& context) : context_(context) {}

CMain::~CMain() {
    if (context_.mainWindow) {
        int left = 0, top = 0;
        context_.mainWindow->GetPosition(left, top);
        context_.config.SetWindowPosition(left, top);
    }
    // Written even after a failed start-up, so that the play time and window place persist.
    if (!context_.saveFolder.empty()) context_.config.WriteFile(context_.saveFolder);
    context_.archive.reset();
    context_.mainWindow.reset();
}

void CMain::ResetState() {
    context_.gameMode = gamemode::kPlaying;
    savedMode_ = gamemode::kPlaying;
    frameDrawn_ = false;
    command_ = 0;
}

void CMain::Update() {
    context_.config.AdvancePlayClock();
    HandleHotKeys();
    if (context_.input) {
        context_.input->UpdateIdleTracking(context_.InputSampleContext());
        command_ = context_.input->DecodeCommand(context_.skipLabelSet);
    }
    StepGameMode();
}

void CMain::Draw() { frameDrawn_ = true; }

void CMain::Present() {
    // The frame reaches the window through the presentation back-end, which is created at
    // start-up once it exists; until then there is nothing composed to show.
}

void CMain::HandleHotKeys() {
    if (context_.moviePlaying || !context_.input) return;
    const InputState& keys = context_.input->State();
    bool alt = keys.IsKeyDown(key::kLeftAlt) || keys.IsKeyDown(key::kRightAlt);
    if (keys.WasKeyPressed(key::kF4) && !alt && context_.mainWindow) {
        context_.mainWindow->SetFullScreen(!context_.mainWindow->IsFullScreen());
    }
}

void CMain::StepGameMode() {
    if (context_.gameMode == gamemode::kQuit) context_.desktop->PostQuit();
}

}  // namespace kovra
