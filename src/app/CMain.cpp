/*
 * The game controller that the application builds during start-up and owns until shutdown. Its
 * layers are created in a required order: CreateCursor, then CreateScriptRunner, then
 * StartBootScript, then CreateMascots. CreateScriptRunner registers the pointer's calls only if
 * pointer_ already exists, and StartBootScript dereferences the scheduler. Each Update runs hot
 * keys, skip evaluation, screen effects, backlog, menus, messages, the script tick, sound,
 * pointer, objects and game mode, always in that order. Draw sets frameDrawn_, and the scheduler's
 * release rules read it. The destructor saves settings and script data and then tears everything
 * down in dependency order.
 */
#include "app/CMain.h"

#include "app/EngineContext.h"
#include "app/ScreenWait.h"
#include "app/Screenshot.h"
#include "fs/CAtomicFile.h"
#include "fs/CFile.h"
#include "input/LogicalButtons.h"
#include "platform/FileSystem.h"
#include "platform/Log.h"
#include "platform/TextCodec.h"
#include "scene/TransitionFactory.h"
#include "script/calls/BackgroundCalls.h"
#include "script/calls/CharacterCalls.h"
#include "script/calls/DesktopCalls.h"
#include "script/calls/FlowCalls.h"
#include "script/calls/InputCalls.h"
#include "script/calls/ScreenEffectCalls.h"
#include "script/calls/TransitionCalls.h"

namespace kovra {

// Only the window-mode, boss-key and screen-effect helpers exist from construction. The layers
// held by pointer stay null until the Create methods run, so every use of them checks first.
CMain::CMain(EngineContext& context)
    : context_(context), windowMode_(context), bossKey_(context), screenEffects_(context.random) {}

CMain::~CMain() {
    // Persistence runs before any teardown: window place, then settings, then script data. Saving
    // script data needs the runner, which is reset further down.
    if (context_.objects) context_.objects->FlushDeletions();
    windowMode_.SavePlace();
    // Written even after a failed start-up, so that the play time and window place persist.
    if (!context_.saveFolder.empty()) context_.config.WriteFile(context_.saveFolder);
    // Both exist only after CreateScriptRunner ran, so a start-up that failed earlier saves no
    // script data.
    if (scriptData_ && runner_) scriptData_->SaveAll(*runner_);
    if (messages_) messages_->Backlog().Clear();
    // Scene objects are destroyed while the layers and caches they were built from still exist.
    if (context_.objects) context_.objects->DestroyAll();
    // The message and choice layers share the system sprite set: they go before the caches do.
    choices_.reset();
    messages_.reset();
    scheduler_.reset();
    runner_.reset();
    context_.loadingIndicator.reset();
    context_.systemSprites.reset();
    // The scene goes before the picture, tile and animation caches and the archive, because its
    // work surfaces came from the picture cache.
    context_.objects.reset();
    // The presenter is shut down explicitly before it is released, and the window it draws into is
    // released last.
    if (context_.draw) context_.draw->Shutdown();
    context_.draw.reset();
    context_.animes.reset();
    context_.splitSurfaces.reset();
    context_.surfaces.reset();
    context_.archive.reset();
    context_.mainWindow.reset();
}

// At start-up this runs before the message layer exists. In that case only the fields and the
// screen effects are reset, and the effects are sized to the game screen.
void CMain::ResetState() {
    context_.gameMode = gamemode::kPlaying;
    savedMode_ = gamemode::kPlaying;
    frameDrawn_ = false;
    command_ = 0;
    autoSaveRequested_ = false;
    readSkipLatch_ = false;
    if (messages_) messages_->Progress().ResetAutoRead();
    screenEffects_.Reset(context_.system.GameWidth(), context_.system.GameHeight());
}

// Without the scene or the animation cache, pointer_ stays null. The pointer calls, mascots,
// pointer step and mascot placement are then all skipped.
void CMain::CreateCursor() {
    if (!context_.objects || !context_.animes) return;
    pointer_ = std::make_unique<PointerLayer>(context_);
    pointer_->CreateCursor();
}

void CMain::CreateMascots() {
    if (pointer_) pointer_->CreateMascots();
}

void CMain::CreateScriptRunner() {
    // Persistent script data lives in Script.dat in the save folder chosen at start-up.
    scriptData_ = std::make_unique<PersistentScriptData>(context_.saveFolder + "/Script.dat");
    runner_ = std::make_unique<CScript>(dispatcher_);
    if (context_.archive) {
        // Source maps come from Debug.pac, found through its disk path. The diagnostics hooks
        // describe a script image's instruction through them and route errors to
        // ReportScriptError.
        sourceMaps_ = std::make_unique<SourceMaps>(*context_.archive, platform::ToDiskPath("Debug.pac"));
        runner_->SetDiagnostics(
            [this](std::string_view image, uint32_t instruction) { return sourceMaps_->Describe(image, instruction); },
            [this](const std::string& message) { ReportScriptError(message); });
    }
    const SystemDefinition& system = context_.system;
    ScriptScheduler::Settings settings;
    // Any nonzero chaining value in the system definition turns chaining on.
    settings.chaining = system.Int(sysitem::kScriptChaining) != 0;
    settings.startScript = system.Text(sysitem::kStartScriptName);
    settings.startEntry = system.Int(sysitem::kStartScriptEntry);
    settings.showLoadingScreen = [this] { ShowLoadingScreen(); };
    // The scheduler fetches script images through LoadScriptImage, so images come only from the
    // mounted archive.
    scheduler_ = std::make_unique<ScriptScheduler>(
        script_, *runner_, *scriptData_,
        [this](std::string_view name, CDecode& runner) { return LoadScriptImage(name, runner); },
        settings);
    // Release rules tell the scheduler when a waiting state may continue. For the transition
    // state, the rule returns false while there is no scene.
    scheduler_->SetReleaseRule(scriptstate::kTransition, [this](const ScriptFrameInput&) {
        return context_.objects &&
               ScreenWaitOver(script_, screenEffects_, context_.objects->Stage(), frameDrawn_);
    });
    // frameDrawn_ becomes true in Draw, so this wait lasts until at least one frame has been
    // composed.
    scheduler_->SetReleaseRule(scriptstate::kFrameDrawn,
                               [this](const ScriptFrameInput&) { return frameDrawn_; });

    FlowCallServices flow;
    flow.context = &script_;
    flow.scheduler = scheduler_.get();
    flow.scriptData = scriptData_.get();
    flow.mainRunner = runner_.get();
    flow.random = &context_.random;
    flow.definition = &context_.system;
    flow.settings = &context_.config;
    flow.archive = context_.archive.get();
    // Flow calls reach back into this controller through the GameControl interface it implements.
    flow.control = this;
    RegisterFlowCalls(dispatcher_, flow);

    DesktopCallServices desktop;
    desktop.context = &script_;
    desktop.archive = context_.archive.get();
    desktop.desktop = context_.desktop;
    desktop.outputFolder = context_.outputFolder;
    RegisterDesktopCalls(dispatcher_, desktop);
    if (context_.input) RegisterInputCalls(dispatcher_, *context_.input);
    if (pointer_) pointer_->RegisterCalls(dispatcher_);
    // Scene calls are registered last because they use the scheduler and runner made above.
    RegisterSceneCalls();
}

void CMain::RegisterSceneCalls() {
    // Without the scene, picture cache, animation cache or archive, no scene calls are registered.
    // cast_, the sound layer, messages and choices then stay null.
    if (!context_.objects || !context_.surfaces || !context_.animes || !context_.archive) return;
    CObjectManager& objects = *context_.objects;
    const SystemDefinition& system = context_.system;
    // One set of action-object services is shared by pictures and the cast. The font manager may
    // be null.
    const ActionObjectServices actionServices{*context_.surfaces, *context_.animes,
                                              *context_.archive, context_.fonts.get()};
    visuals_ = std::make_unique<VisualServices>(
        VisualServices{actionServices, system.GetTable(tableno::kPictures)});
    cast_ = std::make_unique<CharacterCast>(
        objects, StandServices{actionServices, system.GetTable(tableno::kFaces),
                               system.Int(sysitem::kCharacterBaseY),
                               system.Int(sysitem::kCharacterZoomCentreY)});

    BackgroundCallServices background;
    background.context = &script_;
    background.objects = &objects;
    background.visuals = visuals_.get();
    background.effects = &screenEffects_;
    background.settings = &context_.config;
    background.control = this;
    RegisterBackgroundCalls(dispatcher_, background);
    // This rule dereferences the scene without a check, which holds because the function has
    // already returned when the scene is missing.
    scheduler_->SetReleaseRule(scriptstate::kBackground, [this](const ScriptFrameInput&) {
        return BackgroundWaitOver(script_, context_.objects->Stage());
    });

    if (context_.sound) {
        // The sound layer is made only when sound services exist. It is handed this controller as
        // its GameControl.
        sound_ = std::make_unique<SoundLayer>(context_, script_, static_cast<GameControl&>(*this));
        sound_->RegisterCalls(dispatcher_, *scheduler_);
    }
    // The message layer takes its voice from the sound layer, so messages and choices need both
    // the glyph cache and sound_.
    if (context_.glyphs && sound_) {
        messages_ = std::make_unique<MessageLayer>(context_, script_, sound_->Voice(),
                                                   [this] { return CurrentTextRead(); });
        // Choices are handed savedMode_ and autoSaveRequested_, the same fields that
        // StepBacklogCommands, StepGameMode and StepMessages use.
        choices_ = std::make_unique<ChoiceLayer>(context_, script_, *runner_, *scriptData_, *messages_,
                                                 savedMode_, autoSaveRequested_);
        messages_->RegisterCalls(dispatcher_, *scheduler_, *cast_,
                                 [this] { choices_->Menus().CloseChoices(); });
        choices_->RegisterCalls(dispatcher_, *scheduler_);
        if (pointer_) {
            messages_->placeMascots = [this](int32_t x, int32_t y, int32_t width) {
                pointer_->PlaceMascots(x, y, width);
            };
        }
    }

    CharacterCallServices characters;
    characters.context = &script_;
    characters.cast = cast_.get();
    characters.stage = &objects.Stage();
    if (messages_) {
        // Faces follow the speaker only when the message layer exists. Otherwise followFace stays
        // empty.
        characters.followFace = [this](int32_t picture) { messages_->Messages().FollowCharacter(picture); };
    }
    RegisterCharacterCalls(dispatcher_, characters);
    scheduler_->SetReleaseRule(scriptstate::kCharacter, [this](const ScriptFrameInput&) {
        return CharacterWaitOver(script_, *cast_);
    });

    RegisterScreenEffectCalls(dispatcher_, {&script_, &screenEffects_, &objects.Stage()});

    // Without polar tables there are no transition calls, and transitionStart_ stays null.
    if (!context_.polarTables) return;
    const TransitionServices transitions{*context_.surfaces, *context_.archive,
                                         *context_.polarTables, &screenEffects_};
    // The factory lambda copies the transition services and holds the scene by reference, so it
    // must not outlive the scene.
    transitionStart_ = std::make_unique<TransitionStart>(
        objects.Stage(), *cast_, screenEffects_, *script_.record,
        [&objects, transitions](const TransitionRequest& request, bool skippable) -> CObject* {
            return MakeTransition(objects, transitions, request, skippable);
        });
    RegisterTransitionCalls(dispatcher_, {&script_, transitionStart_.get()});
}

bool CMain::LoadScriptImage(std::string_view name, CDecode& runner) const {
    CFile file;
    // Returns false when there is no archive or no entry of that name. Otherwise the runner's Load
    // decides.
    if (!context_.archive || !file.OpenEntry(*context_.archive, name)) return false;
    return runner.Load(name, file);
}

// Script errors go to the log; in developer mode also to a message box, and the game runs on.
void CMain::ReportScriptError(const std::string& message) const {
    log::Error("%s", message.c_str());
    if (!context_.options.dev || !context_.desktop) return;
    std::string sjis;
    // Converted to Shift JIS for the message box. If conversion fails, the UTF-8 text is shown
    // unchanged.
    if (!text::Utf8ToSjis(message, sjis)) sjis = message;
    context_.desktop->ShowMessageBox(context_.mainWindow.get(), sjis, context_.system.WindowTitle(),
                                     platform::MessageBoxButtons::Ok, platform::MessageBoxIcon::Warning);
}

bool CMain::StartBootScript() {
    const SystemDefinition& system = context_.system;
    // Authors and tests may start anywhere in the game.
    const Options& options = context_.options;
    const bool warp = !options.warpScript.empty();
    // Game variables from the options are written before the script starts, so the first
    // instructions already see them.
    for (const auto& [variable, value] : options.gameVariables) script_.record->gameVariables[variable] = value;
    // A warp script from the options replaces the definition's start script and entry.
    if (!scheduler_->StartScript(warp ? options.warpScript : system.Text(sysitem::kStartScriptName),
                                 warp ? options.warpEntry : system.Int(sysitem::kStartScriptEntry))) {
        return false;
    }
    // The script is marked running only once it has started. On failure the state set by
    // ResetState is left untouched.
    script_.scriptState = scriptstate::kRunning;
    if (context_.glyphRasterizer) faceList_ = context_.glyphRasterizer->FaceList();
    return true;
}

// Text counts as read inside a gallery replay and outside any block.
bool CMain::CurrentTextRead() const {
    // An index outside the flags also counts as read. For example, block 3 with two flags gives
    // true, and block -1 gives true. Only a zero flag means unread.
    if (script_.galleryReplay.active || !runner_) return true;
    int32_t block = runner_->CurrentBlock();
    auto flags = runner_->BlockReadFlags();
    return block < 0 || static_cast<size_t>(block) >= flags.size() || flags[static_cast<size_t>(block)] != 0;
}

// Skipping runs in the skip mode, while the continuing command is held in play or automatic
// reading, or through read text after a message advanced with read-skip on (a click ends
// that); never past unread text when only read text may be skipped, nor while the script
// forbids it or waits on its skip label.
void CMain::EvaluateSkip() {
    const GameStateRecord& record = *script_.record;
    const bool read = CurrentTextRead();
    // While the latch holds on read text, a press of either mouse button or A or B ends it. The
    // press is swallowed and command_ is cleared, so the continuing command cannot keep skipping
    // this frame.
    if (readSkipLatch_ && read && context_.input) {
        const InputState& input = context_.input->State();
        if (((input.first | input.second) & mousestate::kPressed) != 0 ||
            (input.triggered & (button::kA | button::kB)) != 0) {
            readSkipLatch_ = false;
            context_.input->SwallowInput();
            command_ = 0;
        }
    }
    uint32_t mode = context_.gameMode;
    bool held = (mode == gamemode::kPlaying || mode == gamemode::kAutoRead) &&
                (command_ & CInput::kContinuingCommand) != 0;
    // Example: in play with the continuing command held, on becomes true. If only read text may be
    // skipped and this text is unread, the next line turns it off again.
    bool on = mode == gamemode::kSkipping || held || (readSkipLatch_ && read);
    bool readOnly = context_.config.Get(settings::kSkipReadOnly) != 0;
    if ((readOnly && !read) || record.skipForbidden != 0 || record.skipLabelSet != 0) on = false;
    // An open menu always stops skipping, whatever the mode.
    if (choices_ && choices_->Menus().AnyOpen()) on = false;
    context_.skipping = on;
}

// What this frame's input means to a waiting script.
void CMain::TickScript() {
    if (!scheduler_) return;
    ScriptFrameInput frame;
    if (context_.input) {
        const InputState& input = context_.input->State();
        // Either mouse button, or A or B, counts as a click for a waiting script.
        frame.click = input.first & mousestate::kPressed || input.second & mousestate::kPressed ||
                      (input.triggered & (button::kA | button::kB)) != 0;
        frame.wheelTowardPlayer = input.wheel < 0;
    }
    frame.skipping = context_.skipping;
    scheduler_->TickScript(frame);
}

// A click that completes the awaited effect: the first mouse button, button A, or the wheel
// turned toward the player.
void CMain::StepScreenEffects() {
    EffectFrameInput frame;
    frame.skipping = context_.skipping;
    // The wait kind is passed only while the script is in the transition state. Otherwise the
    // frame keeps its default.
    if (script_.scriptState == scriptstate::kTransition) frame.waitKind = script_.waitKind;
    if (context_.input) {
        const InputState& input = context_.input->State();
        frame.click = (input.first & mousestate::kPressed) != 0 ||
                      (input.triggered & button::kA) != 0 || input.wheel < 0;
    }
    screenEffects_.Advance(frame);
    // The advanced effect state is copied into the stage so that composing this frame sees it.
    if (context_.objects) screenEffects_.Publish(context_.objects->Stage());
}

void CMain::Update() {
    // The play clock advances even behind the boss key.
    context_.config.AdvancePlayClock();
    // Hot keys are read before the boss-key check so that F1 can still end the cover.
    HandleHotKeys();
    // Behind the boss key the game stands still.
    if (bossKey_.IsActive()) return;
    if (context_.input) {
        context_.input->UpdateIdleTracking(context_.InputSampleContext());
        // command_ is decoded before EvaluateSkip, which reads it.
        command_ = context_.input->DecodeCommand(context_.skipLabelSet);
    }
    EvaluateSkip();
    if (context_.objects) {
        SceneStage& stage = context_.objects->Stage();
        stage.skipping = context_.skipping;
        // The player's hurry switches hold unless the script forbids skipping.
        const bool hurry = script_.record->skipForbidden == 0;
        stage.instantCharacters = context_.config.Get(settings::kCharacterEffectsOff) != 0 && hurry;
        stage.instantTransitions = context_.config.Get(settings::kTransitionsOff) != 0 && hurry;
    }
    // Effects, backlog, menus and messages step before the script tick, and objects update after
    // all of them.
    StepScreenEffects();
    StepBacklogCommands();
    if (choices_) choices_->StepKeys();
    StepMessages();
    TickScript();
    if (sound_) sound_->Step();
    if (pointer_) pointer_->Step(messages_ ? messages_->Messages().Window() : nullptr);
    if (context_.objects) context_.objects->UpdateAll();
    StepGameMode();
    if (context_.objects) {
        // Objects added or deleted during this update are applied only after every step has run.
        context_.objects->FlushAdditions();
        context_.objects->FlushDeletions();
    }
}

// The decision inputs: the first mouse button or button A; held inside the screen they
// advance every message after a second. The down arrow also ends a message.
void CMain::StepMessages() {
    if (!messages_) return;
    ProgressInput frame;
    const uint32_t mode = context_.gameMode;
    frame.reading = mode == gamemode::kPlaying || mode == gamemode::kAutoRead || mode == gamemode::kSkipping;
    frame.autoMode = mode == gamemode::kAutoRead;
    frame.skipMode = mode == gamemode::kSkipping;
    frame.skipping = context_.skipping;
    if (context_.input) {
        const InputState& input = context_.input->State();
        const SystemDefinition& system = context_.system;
        // Example: with a game width of 800, mouseX 799 is inside and 800 is outside. Negative
        // coordinates are outside.
        const bool inside = input.mouseX >= 0 && input.mouseY >= 0 && input.mouseX < system.GameWidth() &&
                            input.mouseY < system.GameHeight();
        frame.decision = (input.first & mousestate::kPressed) != 0 || (input.triggered & button::kA) != 0;
        frame.secondKey = input.WasKeyPressed(key::kDown);
        frame.wheelTowardPlayer = input.wheel < 0;
        frame.pointerHeldInside = (input.first & mousestate::kHeld) != 0 && inside;
        frame.holdKey = (input.held & button::kA) != 0;
        frame.inputSwallowed = input.swallow;
    }
    const ProgressOutcome outcome = messages_->Step(frame, autoSaveRequested_);
    // The automatic save itself comes with the saves; the request is used up here.
    if (outcome.autoSave) autoSaveRequested_ = false;
    // Set here and cleared only by a click in EvaluateSkip.
    if (outcome.latchReadSkip) readSkipLatch_ = true;
}

// Until the player commands exist, the wheel and the Page keys are the backlog's commands:
// the wheel toward the screen opens it from play or automatic reading while the script waits
// on a message (or has stopped, or waits on a menu), and inside it scrolls by lines; the Page
// keys move the focus four rows.
void CMain::StepBacklogCommands() {
    if (!messages_ || !context_.input) return;
    const InputState& input = context_.input->State();
    const uint32_t mode = context_.gameMode;
    // Inside the viewer, a positive wheel scrolls up and a negative one scrolls down. Nothing else
    // in this step runs.
    if (mode == gamemode::kLeaveViewer) {
        CBackLogManager* viewer = messages_->BacklogViewer();
        if (!viewer) return;
        if (input.wheel > 0) viewer->LineUp();
        if (input.wheel < 0) viewer->LineDown();
        if (input.WasKeyPressed(key::kPageUp)) viewer->MoveFocusOlder();
        if (input.WasKeyPressed(key::kPageDown)) viewer->MoveFocusNewer();
        return;
    }
    const uint32_t state = script_.scriptState;
    const bool stateAllowed = state == scriptstate::kStopped || state == scriptstate::kAdvanceInput ||
                              state == scriptstate::kSelectMenu || state == scriptstate::kButtonMenu;
    // The mode changes only if OpenBacklog succeeds. The mode in force is kept in savedMode_,
    // which StepGameMode restores when the windows come back.
    if (input.wheel > 0 && (mode == gamemode::kPlaying || mode == gamemode::kAutoRead) && stateAllowed &&
        messages_->OpenBacklog()) {
        if (choices_) choices_->Menus().Hide();
        savedMode_ = mode;
        context_.gameMode = gamemode::kLeaveViewer;
    }
}

void CMain::PlaySystemSound(int32_t index) { context_.PlaySystemSound(index); }

void CMain::PlaySystemVoice(int32_t index) { context_.PlaySystemVoice(index); }

// The sound layer is told whether the boss key is active, as well as the window's new state.
void CMain::OnActivation(bool active) {
    windowMode_.OnActivation(active);
    if (sound_) sound_->OnActivation(active, bossKey_.IsActive());
}

void CMain::ClearBacklog() {
    if (messages_) messages_->Backlog().Clear();
}

void CMain::ResetAutoReadCounter() {
    if (messages_) messages_->Progress().ResetAutoRead();
}

void CMain::ShowExitScreen() { context_.gameMode = gamemode::kExitScreen; }

void CMain::PostQuit() { context_.desktop->PostQuit(); }

void CMain::WriteSettings() { context_.config.WriteFile(context_.saveFolder); }

void CMain::StopAutoOrSkip() {
    if (context_.gameMode == gamemode::kAutoRead || context_.gameMode == gamemode::kSkipping) {
        // savedMode_ is reset too, so closing the backlog later cannot bring automatic reading or
        // skipping back.
        savedMode_ = gamemode::kPlaying;
        context_.gameMode = gamemode::kPlaying;
    }
}

bool CMain::IsSkipping() const { return context_.skipping; }

bool CMain::WriteStateDump(const std::string& diskPath) const {
    const GameStateRecord& record = *script_.record;
    std::string text;
    // Each entry is one line: a name, a space, then the value.
    auto line = [&text](const std::string& name, const std::string& value) { text += name + " " + value + "\n"; };
    line("script", log::Printable(TextOf(record.currentScriptName)));
    line("entry", std::to_string(record.currentEntry));
    const char* stateName = scriptstate::Name(script_.scriptState);
    line("state", std::to_string(script_.scriptState) + (stateName ? std::string(" (") + stateName + ")" : ""));
    line("call-depth", std::to_string(record.callDepth));
    if (!script_.formattedText.empty()) line("formatted-text", log::Printable(script_.formattedText));
    // Only nonzero game variables are written, each as its index and value.
    for (int i = 0; i < GameStateRecord::kGameVariables; ++i) {
        if (record.gameVariables[i] != 0) {
            line("variable", std::to_string(i) + " " + std::to_string(record.gameVariables[i]));
        }
    }
    line("window", std::to_string(record.messageWindowStyle));
    line("music", std::to_string(record.musicTrack) + " " + std::to_string(record.musicVolume));
    line("music2", std::to_string(record.music2Track) + " " + std::to_string(record.music2Volume));
    if (messages_) {
        const auto& entries = messages_->Backlog().Entries();
        line("backlog-count", std::to_string(entries.size()));
        for (const BacklogEntry& entry : entries) {
            line("backlog", std::to_string(entry.speaker) + " " + std::to_string(entry.face) + " " +
                                log::Printable(entry.text));
        }
    }
    // The text is written in one call. On failure the path is logged and false is returned.
    if (!CAtomicFile::WriteWholeDiskFile(diskPath, std::vector<uint8_t>(text.begin(), text.end()))) {
        log::Error("--dump-state: could not write %s", diskPath.c_str());
        return false;
    }
    return true;
}

void CMain::Draw() {
    // Nothing is drawn while minimized or before the scene exists, and frameDrawn_ is then left as
    // it was.
    if (!context_.draw || !context_.objects || context_.objects->Stage().renderingSuspended) return;
    CSurface& screen = context_.draw->GetScreenSurface();
    if (bossKey_.IsActive()) {
        bossKey_.Draw(screen);
    } else {
        context_.objects->ComposeScene(screen, screenEffects_.CameraX(), screenEffects_.CameraY(),
                                       true, true);
    }
    // Set after either kind of frame, so release rules that wait on frameDrawn_ see a boss-key
    // frame as drawn.
    frameDrawn_ = true;
}

void CMain::Present() {
    // Presenting is skipped while a movie plays.
    if (context_.draw && !context_.moviePlaying) context_.draw->Present();
}

// The indicator's pattern sits in the bottom-right corner of a cleared screen.
void CMain::ShowLoadingScreen() {
    if (!context_.draw) return;
    CSurface& screen = context_.draw->GetScreenSurface();
    screen.Clear(0);
    if (const AnimePtr& indicator = context_.loadingIndicator) {
        int pattern = context_.system.Int(sysitem::kLoadingFrame);
        if (const AnimePattern* extent = indicator->Pattern(pattern)) {
            // Example: on a 640 by 480 screen, a 64 by 32 pattern is drawn at 576, 448. The screen
            // is presented at once, outside the paced frame.
            indicator->AlphaDrawPattern(screen, pattern, screen.GetWidth() - extent->width,
                                        screen.GetHeight() - extent->height, mode::kCopy, 0);
        }
    }
    context_.draw->Present();
}

void CMain::HandleHotKeys() {
    // Hot keys are ignored during a movie.
    if (context_.moviePlaying || !context_.input) return;
    const InputState& keys = context_.input->State();
    bool alt = keys.IsKeyDown(key::kLeftAlt) || keys.IsKeyDown(key::kRightAlt);
    // F4 toggles full screen only without either Alt key, and only once the window exists.
    if (keys.WasKeyPressed(key::kF4) && !alt && context_.mainWindow) windowMode_.ToggleFullScreen();
    if (keys.WasKeyPressed(key::kF1)) {
        bossKey_.Toggle();
        // The sound layer follows the boss key's new state: hidden when it turned on, shown when
        // it turned off.
        if (sound_ && bossKey_.IsActive()) {
            sound_->HideForBoss();
        } else if (sound_) {
            sound_->ShowAfterBoss();
        }
    }
    // F9 does nothing behind the boss key.
    if (keys.WasKeyPressed(key::kF9) && sound_ && !bossKey_.IsActive()) sound_->Cheer();
    if (keys.WasKeyPressed(key::kF3) && context_.draw) {
        // The saver returns an empty name when nothing was written.
        std::string name = SaveNumberedScreenshot(context_.draw->GetScreenSurface(), context_.outputFolder);
        // The notice that names the file comes with the notices; only a written file earns it.
        if (!name.empty()) log::Info("screenshot saved as %s", name.c_str());
    }
}

void CMain::StepGameMode() {
    const bool swallowed = context_.input && context_.input->State().swallow;
    const CMessageWindow* window = messages_ ? messages_->Messages().Window() : nullptr;
    switch (context_.gameMode) {
        // Cancel leaves the backlog; the windows come back, then the message parts.
        case gamemode::kLeaveViewer:
            // The backlog closes on the second mouse button or B. The press is not taken while the
            // message window is closing.
            if (messages_ && context_.input && !(window && window->State() == visibility::kClosing)) {
                const InputState& input = context_.input->State();
                if ((input.second & mousestate::kPressed) != 0 || (input.triggered & button::kB) != 0) {
                    messages_->CloseBacklog();
                    context_.gameMode = gamemode::kWindowsRestored;
                }
            }
            break;
        case gamemode::kWindowsRestored:
            // Restoring waits for a frame without swallowed input and for the message window to
            // finish opening. It then shows the message parts and menus and returns to the saved
            // mode.
            if (messages_ && !swallowed && !(window && window->State() == visibility::kOpening)) {
                messages_->Messages().ShowMessageParts();
                if (choices_) choices_->Menus().Show();
                context_.gameMode = savedMode_;
            }
            break;
        // The exit screen's farewell ends the game; nothing else keeps it busy yet.
        case gamemode::kExitScreen: context_.gameMode = gamemode::kQuit; break;
        // The farewell voice is heard out.
        case gamemode::kQuit:
            // The quit is posted once the system voice has stopped. The mode stays kQuit.
            if (!context_.systemVoice.IsPlaying()) context_.desktop->PostQuit();
            break;
        default: break;
    }
}

}  // namespace kovra
