#include "app/CKovra.h"

#include <cstdio>
#include <ctime>

#include "app/CMain.h"
#include "app/EngineContext.h"
#include "app/SystemTexts.h"
#include "app/ProgramIcon.h"
#include "data/SettingOffsets.h"
#include "fs/ArchiveMount.h"
#include "gfx/AngleTables.h"
#include "platform/FileSystem.h"
#include "platform/Log.h"
#include "platform/MemoryAudioOutput.h"
#include "platform/NullAudioOutput.h"
#include "platform/SdlAudioOutput.h"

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
    // The instance lock is held: no other copy of the game is writing there.
    platform::RemoveLeftoverTemporaries(context_.saveFolder);
    platform::RemoveLeftoverTemporaries(context_.outputFolder);
    if (!context_.config.ReadFile(context_.saveFolder, context_.system)) {
        context_.config.WriteFile(context_.saveFolder);
    }
    context_.ApplyInputSettings();

    const SystemDefinition& system = context_.system;
    context_.desktop->SetApplicationId(platform::SafeFileName(system.InstanceName()));
    context_.mainWindow = context_.desktop->CreateMainWindow(system.WindowTitle(), system.GameWidth(),
                                                             system.GameHeight());
    if (!context_.mainWindow) return false;
    auto icon = DrawProgramIcon();
    context_.mainWindow->SetIcon({icon.data(), kProgramIconSide, kProgramIconSide, kProgramIconSide});
    SineTable();  // filled now rather than in the first frame that turns something
    context_.polarTables = std::make_unique<PolarTables>(system.GameWidth(), system.GameHeight());

    if (!MountArchives()) return false;

    context_.input = std::make_unique<CInput>(context_.inputSettings);
    int desktopWidth = 0, desktopHeight = 0;
    context_.desktop->GetVirtualDesktopSize(desktopWidth, desktopHeight);
    context_.input->SetDesktopSize(desktopWidth, desktopHeight);
    CreateSound();

    if (!CreatePresentation() || !CreateManagers()) return false;
    main_->Window().ApplyStartMode();
    context_.mainWindow->Show();
    // Kept for the loading screens; a game without the animation simply shows none.
    context_.loadingIndicator = LoadAnime(*context_.animes, system.Text(sysitem::kLoadingAnimation));
    context_.systemSprites = LoadAnime(*context_.animes, "SystemSprite");
    main_->ShowLoadingScreen();
    if (!LoadSystemSounds()) return false;

    main_->CreateCursor();
    main_->CreateScriptRunner();
    if (main_->StartBootScript()) {
        main_->CreateMascots();
        return true;
    }
    // The boot script is game data like any archive: the player hears of it the same way.
    log::Error("the boot script %s cannot start", log::Printable(system.Text(sysitem::kStartScriptName)).c_str());
    context_.desktop->ShowMessageBox(context_.mainWindow.get(), system.Text(sysitem::kMissingArchiveMessage),
                                     system.WindowTitle(), platform::MessageBoxButtons::Ok,
                                     platform::MessageBoxIcon::Warning);
    return false;
}

// The GPU back-end when the settings ask for it and the machine has one that holds the game
// screen in one texture; otherwise, or when it fails, the CPU back-end, and the settings then
// remember not to try the GPU again. Headless runs present into memory and change no setting.
bool CKovra::CreatePresentation() {
    const SystemDefinition& system = context_.system;
    platform::PresenterRequest request;
    request.gameWidth = system.GameWidth();
    request.gameHeight = system.GameHeight();
    request.vsync = context_.config.RefreshSyncMode();
    request.scale = context_.options.scale;
    context_.draw = std::make_unique<CDraw>();
    if (context_.options.headless) {
        request.kind = platform::PresenterKind::Headless;
        return context_.draw->Init(*context_.mainWindow, request);
    }
    if (context_.config.Get(settings::kUseDirect3D) != 0) {
        request.kind = platform::PresenterKind::Accelerated;
        if (context_.draw->Init(*context_.mainWindow, request)) return true;
        log::Info("no accelerated presentation; drawing on the CPU");
        context_.config.Set(settings::kUseDirect3D, 0);
        context_.mainWindow->SetClientSize(system.GameWidth(), system.GameHeight());
    }
    request.kind = platform::PresenterKind::Software;
    if (context_.draw->Init(*context_.mainWindow, request)) return true;
    context_.desktop->ShowMessageBox(context_.mainWindow.get(), texts::kDrawInitFailed, "",
                                     platform::MessageBoxButtons::Ok, platform::MessageBoxIcon::Error);
    return false;
}

// Headless runs mix frame by frame into memory (and the --audio-out file); a window plays
// through the sound device, or, without one, on a silent output that keeps time.
void CKovra::CreateSound() {
    const Options& options = context_.options;
    if (options.headless) {
        auto memory = std::make_unique<platform::MemoryAudioOutput>();
        if (!options.audioOutFile.empty() && !memory->WriteToFile(options.audioOutFile)) {
            log::Error("--audio-out: cannot write %s", options.audioOutFile.c_str());
        }
        context_.audio = std::move(memory);
    } else {
        if (!options.audioOutFile.empty()) log::Warning("--audio-out works only with --headless");
        auto device = std::make_unique<platform::SdlAudioOutput>();
        if (device->Open()) {
            context_.audio = std::move(device);
        } else {
            log::Warning("no sound device: the game runs silent");
            context_.audio = std::make_unique<platform::NullAudioOutput>(*context_.clock);
        }
    }
    context_.mixer = std::make_unique<Mixer>(*context_.audio);
    // Sounds play on behind other windows only when the player asks for it.
    context_.mixer->SetGlobalFocus(context_.config.Get(settings::kSoundInBackground) != 0);
    context_.audio->Start(*context_.mixer);
    context_.waves = std::make_unique<CWaveManager>(*context_.mixer, *context_.archive);
    context_.sound = std::make_unique<SoundServices>(*context_.mixer, *context_.archive, *context_.waves,
                                                     context_.config, context_.system);
}

bool CKovra::LoadSystemSounds() {
    std::string missing;
    if (!context_.systemSounds.Load(*context_.waves, missing)) {
        std::string message(sizeof texts::kSystemSoundFailed + missing.size(), '\0');
        message.resize(static_cast<size_t>(std::snprintf(message.data(), message.size(), texts::kSystemSoundFailed, missing.c_str())));
        context_.desktop->ShowMessageBox(context_.mainWindow.get(), message, "", platform::MessageBoxButtons::Ok,
                                         platform::MessageBoxIcon::Error);
        return false;
    }
    const UserSettings& config = context_.config;
    context_.waves->SetMasterVolume(config.Get(settings::kEffectVolume) * 4);
    context_.systemSounds.SetVolume(config.Get(settings::kSystemSoundVolume) * 4);
    return true;
}

// Tiles of 256 pixels a side suit every texture size a graphics device offers.
bool CKovra::CreateManagers() {
    context_.surfaces = std::make_unique<CMemorySurfaceManager>();
    context_.splitSurfaces = std::make_unique<CSplitSurfaceManager>();
    context_.splitSurfaces->Init(*context_.surfaces, 256, 256);
    context_.animes = std::make_unique<CAnimeManager>(*context_.surfaces, *context_.archive);
    context_.fonts = std::make_unique<CGFontManager>(*context_.archive);
    const std::string& fontFile = context_.options.fontFile;
    context_.glyphRasterizer = platform::MakeDesktopGlyphRasterizer(
        fontFile.empty() || fontFile[0] == '/' ? fontFile : context_.options.startFolder + "/" + fontFile);
    context_.glyphs = std::make_unique<GlyphCache>(context_.glyphRasterizer.get());
    context_.textConfig = MakeTextConfig(context_.system, context_.config);
    context_.objects = std::make_unique<CObjectManager>(context_.system.GameWidth(), context_.system.GameHeight());
    context_.objects->Stage().random = &context_.random;
    return context_.objects->CreateWorkSurfaces(*context_.surfaces);
}

bool CKovra::MountArchives() {
    const SystemDefinition& system = context_.system;
    MainMountSettings settings;
    for (int n = 1; n <= 8; ++n) settings.updateArchives[static_cast<size_t>(n - 1)] = system.UpdateArchiveName(n);
    settings.discVolumeLabel = system.Text(sysitem::kDiscVolumeLabel);
    settings.missingArchiveMessage = system.Text(sysitem::kMissingArchiveMessage);
    settings.windowTitle = system.WindowTitle();
    context_.archive = std::make_unique<CPack>();
    return MountMainArchives(*context_.archive, settings, *context_.desktop, context_.mainWindow.get());
}

// The settings, script data and saves live in the game folder's "Save" folder; a game
// installed where the player cannot write keeps them in the player's data folder instead.
bool CKovra::MakeSaveFolder() {
    if (platform::MakeFolder("Save") && platform::IsWritableFolder("Save")) {
        context_.saveFolder = "Save";
        context_.outputFolder = ".";
        return true;
    }
    std::string dataFolder = platform::UserDataFolder();
    if (!dataFolder.empty()) {
        std::string folder = dataFolder + "/kovra";
        std::string game = folder + "/" + platform::SafeFileName(context_.system.InstanceName());
        std::string save = game + "/Save";
        if (platform::MakeFolder(dataFolder) && platform::MakeFolder(folder) &&
            platform::MakeFolder(game) && platform::MakeFolder(save)) {
            log::Info("the game folder is not writable; saving to %s", save.c_str());
            context_.saveFolder = save;
            context_.outputFolder = game;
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

// Scripted events due by the next frame go to the desktop's queue, to be taken like any
// other event.
bool CKovra::DeliverScriptedInput() {
    if (context_.scriptedInput.Finished() || !context_.mainWindow) return false;
    return context_.scriptedInput.Deliver(pacer_.ElapsedFrames() + 1, *context_.desktop, context_.DisplayLayout());
}

void CKovra::HandleEvent(const platform::PlatformEvent& event) {
    using Type = platform::PlatformEvent::Type;
    switch (event.type) {
        case Type::CloseRequest: AskToQuit(); break;
        case Type::Activated:
        case Type::FocusGained:
            context_.windowActive = true;
            if (context_.mixer) context_.mixer->SetFocused(true);
            // The click that activated the window is not the game's.
            if (context_.input) context_.input->SwallowInput();
            main_->OnActivation(true);
            break;
        case Type::Deactivated:
        case Type::FocusLost:
            context_.windowActive = false;
            if (context_.mixer) context_.mixer->SetFocused(false);
            if (context_.input) context_.input->ReleaseAll();
            main_->OnActivation(false);
            break;
        case Type::Exposed:
            if (!context_.moviePlaying) {
                main_->Draw();
                main_->Present();
            }
            break;
        case Type::Minimized:
        case Type::Restored:
            if (context_.objects) context_.objects->Stage().renderingSuspended = event.type == Type::Minimized;
            break;
        case Type::PresentationReset:
            if (context_.draw) context_.draw->OnPresentationReset();
            break;
        // Presenters take the client size afresh for every frame.
        case Type::Moved:
        case Type::Resized: break;
        default:
            if (context_.input) context_.input->OnEvent(event);
            break;
    }
}

// Closing the window asks first; Yes quits at once, without the farewell of the exit screen.
void CKovra::AskToQuit() {
    auto answer = context_.desktop->ShowMessageBox(
        context_.mainWindow.get(), texts::kQuitQuestion, context_.system.WindowTitle(), platform::MessageBoxButtons::YesNo, platform::MessageBoxIcon::None);
    if (answer == platform::MessageBoxResult::Yes) {
        context_.desktop->PostQuit();
    } else {
        // The click that closed the box is not the game's.
        if (context_.input) context_.input->SwallowInput();
    }
}

void CKovra::IdleFrame() {
    if (context_.options.frames >= 0 &&
        pacer_.ElapsedFrames() >= static_cast<uint64_t>(context_.options.frames)) {
        // The quit event is taken before the next idle frame, so this posts it once.
        context_.desktop->PostQuit();
        return;
    }
    pacer_.RunIdleFrame(*this);
    WriteScriptedScreenshots();
}

// Scripted screenshots are PNG pictures of the screen, named relative to the folder the
// engine was started in.
void CKovra::WriteScriptedScreenshots() {
    std::string name;
    while (context_.scriptedInput.TakeScreenshot(pacer_.ElapsedFrames(), name)) {
        if (!context_.draw) continue;
        if (name.size() < 4 || name.compare(name.size() - 4, 4, ".png") != 0) name += ".png";
        std::string path = name[0] == '/' ? name : context_.options.startFolder + "/" + name;
        if (!context_.draw->GetScreenSurface().SavePng(path, false)) log::Error("cannot write the screenshot %s", path.c_str());
    }
}

uint32_t CKovra::NowMs() { return context_.clock->NowMs(); }
void CKovra::SleepMs(uint32_t milliseconds) { context_.clock->SleepMs(milliseconds); }
void CKovra::SampleInput() {
    if (context_.input) context_.input->SampleInput(context_.InputSampleContext());
}
bool CKovra::IsMoviePlaying() { return context_.moviePlaying; }
bool CKovra::IsPaused() { return !context_.windowActive && !context_.config.RunInBackground(); }
bool CKovra::IsFastForwardHeld() {
    return context_.input && context_.input->State().IsKeyDown(key::kF2);
}
// Pacing on the display works only where presenting waits for a 60 Hz blank; the CPU and
// headless back-ends present at once, and a faster display would run the game fast.
bool CKovra::IsRefreshSynced() {
    return context_.config.RefreshSyncMode() && context_.draw && context_.draw->PacesAtSixtyHertz();
}
// Presenting itself waits for the blank.
void CKovra::WaitForPresentation() {}
void CKovra::Update() {
    main_->Update();
    // A headless output mixes the frames of this update now.
    if (context_.audio) context_.audio->EndFrame();
}
void CKovra::Draw() { main_->Draw(); }
void CKovra::Present() { main_->Present(); }

}  // namespace kovra
