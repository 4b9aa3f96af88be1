#include "app/CKovra.h"

#include <ctime>

#include "app/CMain.h"
#include "app/EngineContext.h"
#include "app/SystemTexts.h"
#include "platform/FileSystem.h"
#include "platform/Log.h"

namespace kovra {

CKovra::CKovra(EngineContext& context) : context_(context) {}

CKovra::~CKovra() { Exit(); }

bool CKovra::Init() {
    pacer_.Start(context_.clock->NowMs());
    main_ = std::make_unique<CMain>(context_);
    context_.main = main_.get();
    return StartUp();
}

void CKovra::Exit() {
    main_.reset();
    context_.main = nullptr;
}

bool CKovra::StartUp() {
    context_.random.Seed(context_.options.seedGiven ? context_.options.seed
                                                    : static_cast<uint32_t>(std::time(nullptr)));
    main_->ResetState();
    if (!MakeSaveFolder()) return false;

    context_.mainWindow = context_.desktop->CreateMainWindow(
        context_.windowTitle, context_.gameWidth, context_.gameHeight);
    if (!context_.mainWindow) return false;

    context_.input = std::make_unique<CInput>(context_.inputSettings);
    int desktopWidth = 0, desktopHeight = 0;
    context_.desktop->GetVirtualDesktopSize(desktopWidth, desktopHeight);
    context_.input->SetDesktopSize(desktopWidth, desktopHeight);

    context_.mainWindow->Show();
    return true;
}

// The settings, script data and saves live in the game folder's "Save" folder; a game
// installed where the player cannot write keeps them in the player's data folder instead.
bool CKovra::MakeSaveFolder() {
    if (platform::MakeFolder("Save") && platform::IsWritableFolder("Save")) {
        context_.saveFolder = "Save";
        return true;
    }
    std::string dataFolder = platform::UserDataFolder();
    if (!dataFolder.empty()) {
        std::string folder = dataFolder + "/kovra";
        std::string game = folder + "/" + platform::SafeFileName(context_.instanceName);
        std::string save = game + "/Save";
        if (platform::MakeFolder(dataFolder) && platform::MakeFolder(folder) &&
            platform::MakeFolder(game) && platform::MakeFolder(save)) {
            log::Info("the game folder is not writable; saving to %s", save.c_str());
            context_.saveFolder = save;
            return true;
        }
    }
    log::Error("cannot create a folder for the settings and saves");
    return false;
}

void CKovra::RunMessageLoop() {
    platform::PlatformEvent event;
    for (;;) {
        if (context_.desktop->PollEvent(event)) {
            if (event.type == platform::PlatformEvent::Type::Quit) break;
            HandleEvent(event);
        } else if (!DeliverScriptedInput()) {
            IdleFrame();
        }
    }
}

// Scripted events due by the next update go to the desktop's queue, to be taken like any
// other event.
bool CKovra::DeliverScriptedInput() {
    if (context_.scriptedInput.Finished() || !context_.mainWindow) return false;
    int clientWidth = 0, clientHeight = 0;
    context_.mainWindow->GetClientSize(clientWidth, clientHeight);
    return context_.scriptedInput.Deliver(pacer_.UpdatedFrames() + 1, *context_.desktop, clientWidth,
                                  clientHeight, context_.gameWidth, context_.gameHeight);
}

void CKovra::HandleEvent(const platform::PlatformEvent& event) {
    using Type = platform::PlatformEvent::Type;
    switch (event.type) {
        case Type::CloseRequest: AskToQuit(); break;
        case Type::Activated:
        case Type::FocusGained:
            context_.windowActive = true;
            // The click that activated the window is not the game's.
            if (context_.input) context_.input->SwallowInput();
            break;
        case Type::Deactivated:
        case Type::FocusLost:
            context_.windowActive = false;
            if (context_.input) context_.input->ReleaseAll();
            break;
        default:
            if (context_.input) context_.input->OnEvent(event);
            break;
    }
}

// Closing the window asks first; Yes quits at once, without the farewell of the exit screen.
void CKovra::AskToQuit() {
    auto answer = context_.desktop->ShowMessageBox(
        context_.mainWindow.get(), texts::kQuitQuestion, context_.windowTitle, platform::MessageBoxButtons::YesNo, platform::MessageBoxIcon::None);
    if (answer == platform::MessageBoxResult::Yes) {
        context_.desktop->PostQuit();
    } else {
        // The click that closed the box is not the game's.
        if (context_.input) context_.input->SwallowInput();
    }
}

void CKovra::IdleFrame() {
    if (context_.options.frames >= 0 &&
        pacer_.UpdatedFrames() >= static_cast<uint64_t>(context_.options.frames)) {
        // The quit event is taken before the next idle frame, so this posts it once.
        context_.desktop->PostQuit();
        return;
    }
    pacer_.RunIdleFrame(*this);
}

uint32_t CKovra::NowMs() { return context_.clock->NowMs(); }
void CKovra::SleepMs(uint32_t milliseconds) { context_.clock->SleepMs(milliseconds); }
void CKovra::SampleInput() {
    if (context_.input) context_.input->SampleInput(context_.InputSampleContext());
}
bool CKovra::IsMoviePlaying() { return context_.moviePlaying; }
bool CKovra::IsPaused() { return !context_.windowActive && !context_.runInBackground; }
bool CKovra::IsFastForwardHeld() {
    return context_.input && context_.input->State().IsKeyDown(key::kF2);
}
bool CKovra::IsRefreshSynced() { return context_.refreshSyncMode; }
// The software presentation has no vertical blank to wait for.
void CKovra::WaitForPresentation() {}
void CKovra::Update() { main_->Update(); }
void CKovra::Draw() { main_->Draw(); }
void CKovra::Present() { main_->Present(); }

}  // namespace kovra
