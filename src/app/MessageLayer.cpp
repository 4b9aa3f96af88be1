/*
 * Implements the message layer. The constructor builds the text and window services over the
 * engine context, then the presenter over both, then the progress step over the presenter, so
 * these must be made in that order. RegisterCalls hands the presenter, progress, backlog and
 * settings to the message engine calls and installs the release rules for the window and
 * message-box waits. Step refreshes the window and progress settings from the user settings before
 * each progress step. The remaining methods answer the text and window hosts by forwarding to the
 * script context, the voice channel and the input.
 */
#include "app/MessageLayer.h"

#include "app/EngineContext.h"
#include "data/SettingOffsets.h"
#include "scene/VoiceChannel.h"
#include "script/ScriptContext.h"
#include "script/ScriptScheduler.h"
#include "script/calls/CharacterCast.h"
#include "script/calls/MessageCalls.h"
#include "script/calls/ScreenHidden.h"

namespace kovra {

// windowSettings_ is declared before text_ and windows_, so it already exists when windows_ is
// given it; its values are read from the user settings only in the body.
MessageLayer::MessageLayer(EngineContext& context, ScriptContext& script, VoiceChannel& voice,
                           std::function<bool()> textRead)
    : context_(context),
      voice_(voice),
      script_(script),
      textRead_(std::move(textRead)),
      text_{*context.surfaces, *context.glyphs, *context.archive, context.textConfig, *this},
      windows_{*context.surfaces, *context.archive, context.systemSprites, context.system,
               context.system.GetTable(tableno::kFaces), windowSettings_, *this} {
    ReadWindowSettings();
    // The presenter needs the finished windows_ and text_, and the progress needs the presenter,
    // so both are made here rather than in the initializer list.
    messages_ = std::make_unique<MessagePresenter>(*context.objects, windows_, text_);
    // The cast picks the TextHost base, because MessageLayer privately derives from both TextHost
    // and WindowHost.
    progress_ = std::make_unique<MessageProgress>(*messages_, static_cast<TextHost&>(*this));
}

// Members go in reverse declaration order: viewer_ first, then progress_, then messages_, each
// before the services it was built over.
MessageLayer::~MessageLayer() = default;

void MessageLayer::RegisterCalls(EngineCallDispatcher& dispatcher, ScriptScheduler& scheduler,
                                 CharacterCast& cast, std::function<void()> closeChoices) {
    // The services are pointers into this layer and the engine context, so the registered calls
    // rely on this layer staying alive while they can run.
    MessageCallServices services;
    services.context = &script_;
    services.messages = messages_.get();
    services.progress = progress_.get();
    services.backlog = &backlog_;
    services.settings = &context_.config;
    services.faces = &windows_.faces;
    services.closeChoices = std::move(closeChoices);
    RegisterMessageCalls(dispatcher, services);

    // cast is captured by reference, so it must outlive the presenter; whether the stage is hidden
    // is read at each face change.
    messages_->followFace = [this, &cast](int32_t face) {
        cast.FollowFace(face, script_.record->characters, ScreenHidden(context_.objects->Stage()));
    };
    // Each rule decides, per frame, whether a script waiting in that state may go on; only the
    // message-box rule looks at the frame's click.
    scheduler.SetReleaseRule(scriptstate::kWindowOpen,
                             [this](const ScriptFrameInput&) { return WindowOpenWaitOver(*messages_); });
    scheduler.SetReleaseRule(scriptstate::kWindowGone,
                             [this](const ScriptFrameInput&) { return WindowGoneWaitOver(*messages_); });
    scheduler.SetReleaseRule(scriptstate::kMessageBox, [this](const ScriptFrameInput& frame) {
        return MessageBoxWaitOver(*messages_, frame.click);
    });
}

// Five user settings are copied into the struct the window services hold; the numeric switches
// become bools, any nonzero value meaning on.
void MessageLayer::ReadWindowSettings() {
    const UserSettings& config = context_.config;
    windowSettings_.opacity = config.Get(settings::kWindowOpacity);
    windowSettings_.fadeFrames = config.Get(settings::kWindowFadeFrames);
    windowSettings_.fadeOff = config.Get(settings::kWindowFadeOff) != 0;
    windowSettings_.alternateStyle = config.Get(settings::kAltMessageWindow) != 0;
    windowSettings_.ruledLines = config.Get(settings::kRuledLines) != 0;
}

// Re-reading every frame lets a change made in the settings take effect on the next frame;
// alternateStyle comes from the window settings just refreshed.
ProgressOutcome MessageLayer::Step(const ProgressInput& input, bool autoSaveRequested) {
    ReadWindowSettings();
    const UserSettings& config = context_.config;
    ProgressSettings settings;
    settings.autoSpeed = config.Get(settings::kAutoSpeed);
    settings.stopVoiceOnAdvance = config.Get(settings::kStopVoiceOnAdvance) != 0;
    settings.readSkipAfterAdvance = config.Get(settings::kReadSkipAfterAdvance) != 0;
    settings.alternateStyle = windowSettings_.alternateStyle;
    return progress_->Step(input, settings, autoSaveRequested);
}

bool MessageLayer::OpenBacklog() {
    // An empty backlog or no input source opens nothing; the windows hide first so that only the
    // viewer shows.
    if (backlog_.Count() == 0 || !context_.input) return false;
    messages_->HideAll();
    viewer_ = context_.objects->AddObject(
        std::make_unique<CBackLogManager>(*context_.objects, windows_, text_, backlog_, context_.input->State()));
    return true;
}

void MessageLayer::CloseBacklog() {
    // Reset and ShowWindows run even without an open viewer, so a call then still brings the
    // windows back.
    if (viewer_) viewer_->Close();
    viewer_.Reset();
    messages_->ShowWindows();
}

// The cast holds because viewer_ is only filled by OpenBacklog with a CBackLogManager.
CBackLogManager* MessageLayer::BacklogViewer() const { return static_cast<CBackLogManager*>(viewer_.Get()); }

uint32_t MessageLayer::ScriptState() const { return script_.scriptState; }
void MessageLayer::SetScriptState(uint32_t state) { script_.scriptState = state; }
bool MessageLayer::Skipping() const { return context_.skipping; }
// False while progress_ does not yet exist.
bool MessageLayer::HeldAdvance() const { return progress_ && progress_->HeldAdvance(); }
bool MessageLayer::TextAlreadyRead() const { return textRead_(); }

bool MessageLayer::CentreWindowlessText() const {
    // Centred only when no message window is open and the record's lone-text width is negative.
    return messages_ && !messages_->Window() && script_.record->loneTextWidth < 0;
}

void MessageLayer::ChangeFace(std::string_view name) { messages_->ChangeFace(name); }
void MessageLayer::PlaySystemSound(int32_t index) { context_.PlaySystemSound(index); }

void MessageLayer::ClampMascots(int32_t windowX, int32_t windowY, int32_t windowWidth) {
    // placeMascots may be left empty; the call then does nothing.
    if (placeMascots) placeMascots(windowX, windowY, windowWidth);
}

bool MessageLayer::StartVoice(std::string_view name, int32_t volume) { return voice_.Start(name, volume); }
bool MessageLayer::VoicePlaying() const { return voice_.Playing(); }
CObject* MessageLayer::CurrentVoice() const { return voice_.Current(); }
int64_t MessageLayer::VoicePositionMs() const { return voice_.PositionMs(); }
void MessageLayer::AdvanceVoiceTo(int32_t centiseconds) { voice_.AdvanceTo(centiseconds); }
void MessageLayer::StopVoice() { voice_.Stop(); }
void MessageLayer::FadeOutVoice(int32_t frames) { voice_.FadeOut(frames); }
bool MessageLayer::FacesHidden() const { return script_.record->facesHidden != 0; }

void MessageLayer::SwallowInput() {
    // Without an input source there is nothing to swallow.
    if (context_.input) context_.input->SwallowInput();
}

}  // namespace kovra
