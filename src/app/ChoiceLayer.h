#pragma once
// The script menus of a running game: the choice menu and the script button menu with their
// engine calls. It answers what the menus ask of the engine from the live state: the
// result variable in the game state, the chosen-before flags in the persistent script data,
// the backlog, the system sounds, the main runner for the button callback.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "input/InputState.h"
#include "script/calls/ChoiceCalls.h"
#include "ui/ChoiceHost.h"
#include "ui/ChoiceMenus.h"
#include "ui/ScriptButtonSlots.h"

namespace kovra {

class CDecode;
class EngineCallDispatcher;
class MessageLayer;
class PersistentScriptData;
class ScriptScheduler;
struct EngineContext;
struct ScriptContext;

class ChoiceLayer final : private ChoiceHost {
public:
    /// `savedMode` is the game controller's mode a menu's end restores; `autoSaveRequested`
    /// its automatic-save request, used up by the button menu.
    ChoiceLayer(EngineContext& context, ScriptContext& script, CDecode& runner,
                PersistentScriptData& scriptData, MessageLayer& messages, uint32_t& savedMode,
                bool& autoSaveRequested);
    ~ChoiceLayer() override;
    ChoiceLayer(const ChoiceLayer&) = delete;
    ChoiceLayer& operator=(const ChoiceLayer&) = delete;

    /// Calls 154-156 and the ends of their waits.
    void RegisterCalls(EngineCallDispatcher& dispatcher, ScriptScheduler& scheduler);

    /// Until the player commands map the keys, up and down move the choice selection
    /// (direction codes 2 and 4) while the game plays.
    void StepKeys();

    ChoiceMenus& Menus() { return *menus_; }

private:
    // ChoiceHost
    uint32_t GameMode() const override;
    void PlaySystemSound(int32_t index) override;
    bool WasChosen(int32_t slot) const override;
    void MarkChosen(int32_t slot) override;
    void StoreResult(int32_t value) override;
    void AddBacklogSummary(std::string text) override;
    // The previous-choice snapshot comes with the saves; there is nothing to take yet.
    void TakeChoiceSnapshot() override {}
    bool MessageWindowExists() const override;
    bool InGalleryReplay() const override;
    void RunButtonCallback(int32_t code, int32_t slot) override;
    void EndButtonWait() override;

    EngineContext& context_;
    ScriptContext& script_;
    CDecode& runner_;
    PersistentScriptData& scriptData_;
    MessageLayer& messages_;
    InputState noInput_;  // read when the engine runs without input devices
    // Script objects come later: until then no slot is a button.
    NoScriptButtons buttons_;
    ChoiceCallServices calls_;
    std::unique_ptr<ChoiceMenus> menus_;
};

}  // namespace kovra
