/*
 * Creates the choice menus over the running game and answers what they ask by passing each
 * question on to the engine context, the script state, the persistent script data or the message
 * layer. The constructor stores in `calls_` the addresses of the script state, the main runner,
 * the game definition, the settings, the game mode and the controller's saved mode and save
 * request. It then builds the menus and adds them to `calls_`, so `RegisterCalls` must come after
 * construction. The menus read the input device's state, or `noInput_` when there is no device.
 */
#include "app/ChoiceLayer.h"

#include "app/EngineContext.h"
#include "app/MessageLayer.h"
#include "data/SettingOffsets.h"
#include "input/LogicalButtons.h"
#include "script/CDecode.h"
#include "script/PersistentScriptData.h"
#include "script/ScriptContext.h"

namespace kovra {

ChoiceLayer::ChoiceLayer(EngineContext& context, ScriptContext& script, CDecode& runner,
                         PersistentScriptData& scriptData, MessageLayer& messages,
                         uint32_t& savedMode, bool& autoSaveRequested)
    : context_(context),
      script_(script),
      runner_(runner),
      scriptData_(scriptData),
      messages_(messages) {
    // `calls_` keeps only addresses, so the controller that owns `savedMode` and
    // `autoSaveRequested` has to outlive this layer.
    calls_.context = &script_;
    calls_.mainRunner = &runner_;
    calls_.definition = &context_.system;
    calls_.settings = &context_.config;
    calls_.gameMode = &context_.gameMode;
    calls_.savedMode = &savedMode;
    calls_.autoSaveRequested = &autoSaveRequested;
    // The widget focus comes with the player commands and the automatic save with the saves:
    // both hooks stay empty until then.
    const ChoiceServices services{*context_.surfaces,
                                  context_.systemSprites,
                                  context_.system,
                                  messages_.Text(),
                                  context_.config,
                                  context_.input ? context_.input->State() : noInput_,
                                  *this};
    // The menus are built only after `calls_` is filled, and `calls_.menus` is set just below, so
    // registered calls that reach the menus through `calls_` find them.
    menus_ = std::make_unique<ChoiceMenus>(*context_.objects, services, buttons_);
    calls_.menus = menus_.get();
}

ChoiceLayer::~ChoiceLayer() = default;

void ChoiceLayer::RegisterCalls(EngineCallDispatcher& dispatcher, ScriptScheduler& scheduler) {
    RegisterChoiceCalls(dispatcher, scheduler, calls_);
}

void ChoiceLayer::StepKeys() {
    // Without an input device, or in any mode other than playing, the keys do nothing.
    if (!context_.input || context_.gameMode != gamemode::kPlaying) return;
    const uint32_t triggered = context_.input->State().triggered;
    if ((triggered & button::kUp) != 0) menus_->Navigate(CSelectMenuManager::kPrevious);
    if ((triggered & button::kDown) != 0) menus_->Navigate(CSelectMenuManager::kNext);
}

uint32_t ChoiceLayer::GameMode() const {
    return context_.gameMode;
}

void ChoiceLayer::PlaySystemSound(int32_t index) {
    context_.PlaySystemSound(index);
}

bool ChoiceLayer::WasChosen(int32_t slot) const {
    return scriptData_.WasChoicePicked(runner_, slot);
}

void ChoiceLayer::MarkChosen(int32_t slot) {
    scriptData_.MarkChoicePicked(runner_, slot);
}

void ChoiceLayer::StoreResult(int32_t value) {
    StoreResultVariable(*script_.record, context_.system, value);
}

void ChoiceLayer::AddBacklogSummary(std::string text) {
    // The capacity is read from the settings on every add, so a changed backlog setting takes
    // effect with the next summary.
    messages_.Backlog().Add({-1, -1, std::move(text)},
                            context_.config.Get(settings::kBacklogCapacity));
}

bool ChoiceLayer::MessageWindowExists() const {
    return messages_.Messages().Window() != nullptr;
}

bool ChoiceLayer::InGalleryReplay() const {
    return script_.galleryReplay.active;
}

void ChoiceLayer::RunButtonCallback(int32_t code, int32_t slot) {
    kovra::RunButtonCallback(calls_, code, slot);
}

void ChoiceLayer::EndButtonWait() {
    // Ending the wait puts the script back into the button-menu state.
    script_.scriptState = scriptstate::kButtonMenu;
}

}  // namespace kovra
