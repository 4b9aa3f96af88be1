/*
 * Carries out the choice calls 154-156 and the button menu callback. Calls 154 and 155 fill the
 * record's 16 choice texts and open the choice menu, and 156 stores the button menu's settings in
 * the record and opens that menu. Opening a menu saves the game mode and sets mode 1. The release
 * rules registered with the scheduler end the wait once the menu is gone, then bring the saved
 * mode back, or keep mode 1 under the stop-at-choices setting. RunButtonCallback writes a code and
 * a slot to two game variables, runs the recorded entry to its end, and returns the runner to its
 * block.
 */
#include "script/calls/ChoiceCalls.h"

#include <memory>

#include "data/SettingOffsets.h"
#include "data/SystemDefinition.h"
#include "data/SystemItems.h"
#include "data/UserSettings.h"
#include "platform/Log.h"
#include "script/CDecode.h"
#include "script/ScriptContext.h"
#include "script/ScriptScheduler.h"
#include "script/calls/CallRegistration.h"
#include "ui/ChoiceMenus.h"

namespace kovra {
namespace {

constexpr uint32_t kPlaying = 1;  // the game-flow mode a menu plays in

int32_t* GameVariable(GameStateRecord& record, int32_t number) {
    // Variable numbers come from the system definition; a number outside the record's range gives
    // null, and the write is skipped.
    if (number < 0 || number >= GameStateRecord::kGameVariables) return nullptr;
    return &record.gameVariables[number];
}

class ChoiceCalls {
public:
    explicit ChoiceCalls(const ChoiceCallServices& services) : s_(services) {}

    GameStateRecord& Record() const { return *s_.context->record; }
    bool Replaying() const { return s_.context->replayMode; }

    void SetChoiceText(int32_t slot, std::string_view text) const {
        // Slots run 0..15; a text for any other slot is logged and dropped.
        if (slot < 0 || slot >= GameStateRecord::kChoices) {
            log::Warning("SetChoiceText: slot %d is outside 0..15; ignored", slot);
            return;
        }
        StoreText(Record().choiceTexts[slot], text);
    }

    // The script waits for the choice even while replaying; a replay stops there.
    void ShowChoices() const {
        s_.context->scriptState = scriptstate::kSelectMenu;
        // While replaying, the state is set but no menu opens.
        if (Replaying()) return;
        const auto texts = RecordedChoiceTexts(Record());
        if (!s_.menus->OpenChoices(texts)) {
            // Nothing to pick from: the wait ends next frame with no choice taken.
            log::Warning("ShowChoices: no choice text is set; the result is -1");
            // The result variable gets -1, and no menu mode is entered or autosave made.
            StoreResultVariable(Record(), *s_.definition, -1);
            return;
        }
        EnterMenu();
        // The autosave runs only after the menu is open and the mode has switched.
        if (s_.autoSave) s_.autoSave();
    }

    void ShowButtonMenu(const EngineCall& call) const {
        GameStateRecord& record = Record();
        // The record keeps the settings before the replay check, with the switch stored as 0 or 1
        // and the time in frames.
        record.buttonMenuEntry = call.Int(0);
        record.buttonMenuSwitch = call.Int(1) != 0 ? 1 : 0;
        record.buttonMenuFirstSlot = call.Int(2);
        record.buttonMenuTime = units::TimeToFrames(call.Int(3));
        s_.context->scriptState = scriptstate::kButtonMenu;
        if (Replaying()) return;
        ButtonMenuSettings settings;
        settings.callbackEntry = record.buttonMenuEntry;
        settings.cancelAllowed = record.buttonMenuSwitch != 0;
        settings.preferredSlot = record.buttonMenuFirstSlot;
        settings.timeoutFrames = record.buttonMenuTime;
        s_.menus->OpenButtonMenu(settings);
        EnterMenu();
        // Autosaves only when asked to. The request is cleared whether or not an autosave callback
        // exists.
        if (s_.autoSaveRequested && *s_.autoSaveRequested) {
            if (s_.autoSave) s_.autoSave();
            *s_.autoSaveRequested = false;
        }
    }

    // A menu is played in mode 1; its end brings the mode before it back.
    void EnterMenu() const {
        // Widget focus is cleared first when a callback is given, and the mode in force is saved
        // for RestoreMode.
        if (s_.clearWidgetFocus) s_.clearWidgetFocus();
        *s_.savedMode = *s_.gameMode;
        *s_.gameMode = kPlaying;
    }

    void RestoreMode() const {
        // With the stop-at-choices setting on, play stays in mode 1 and the saved mode becomes 1
        // too; otherwise the saved mode comes back.
        if (s_.settings->Get(settings::kStopAtChoices) != 0) {
            *s_.savedMode = kPlaying;
            *s_.gameMode = kPlaying;
        } else {
            *s_.gameMode = *s_.savedMode;
        }
    }

    bool ChoiceWaitOver() const {
        // Waits while the choice menu is open. When it ends, every choice text is cleared, so the
        // next menu starts empty.
        if (s_.menus->Choices()) return false;
        for (auto& text : Record().choiceTexts) text[0] = '\0';
        RestoreMode();
        return true;
    }

    bool ButtonWaitOver() const {
        if (s_.menus->Buttons()) return false;
        RestoreMode();
        return true;
    }

    ChoiceCallServices s_;
};

}  // namespace

std::array<std::string, 16> RecordedChoiceTexts(const GameStateRecord& record) {
    std::array<std::string, 16> texts;
    for (size_t slot = 0; slot < texts.size(); ++slot) {
        char field[sizeof(record.choiceTexts[0])];
        StoreText(field, TextOf(record.choiceTexts[slot]));
        texts[slot] = TextOf(field);
    }
    return texts;
}

void StoreResultVariable(GameStateRecord& record, const SystemDefinition& definition,
                         int32_t value) {
    // Nothing is written when the system item names no valid variable.
    if (int32_t* variable = GameVariable(record, definition.Int(sysitem::kResultVariable)))
        *variable = value;
}

void RunButtonCallback(const ChoiceCallServices& services, int32_t code, int32_t slot) {
    ScriptContext& context = *services.context;
    GameStateRecord& record = *context.record;
    const SystemDefinition& definition = *services.definition;
    // The code goes to the first parameter variable and the slot to the one after it. Each write
    // is skipped if its number is out of range.
    if (int32_t* variable = GameVariable(record, definition.Int(sysitem::kFirstParameterVariable)))
        *variable = code;
    if (int32_t* variable =
            GameVariable(record, definition.Int(sysitem::kFirstParameterVariable + 1))) {
        *variable = slot;
    }
    context.scriptState = scriptstate::kButtonMenu;
    CDecode& runner = *services.mainRunner;
    const int32_t entry = record.buttonMenuEntry;
    // A missing entry logs and returns without running anything, leaving the state at kButtonMenu.
    if (!runner.GoToEntry(entry)) {
        log::Warning("button callback: entry %d does not exist", entry);
        return;
    }
    record.currentEntry = entry;
    // The current block is saved so that the main runner can go back to it after the callback.
    const int32_t block = runner.CurrentBlock();
    // The waits the callback's calls set are overwritten below; only its end or the budget
    // stops it.
    uint64_t steps = 0, calls = 0;
    while (true) {
        // The scheduler's own step and call budgets bound the callback; reaching either one stops
        // it with a warning.
        if (steps >= ScriptScheduler::kStepBudget || calls >= ScriptScheduler::kCallBudget) {
            log::Warning("button callback: entry %d runs on; stopped", entry);
            break;
        }
        // Run gets the steps left in the budget along with the counter. The loop ends when the
        // entry ends, and each engine call counts toward the call budget.
        const int result = runner.Run(ScriptScheduler::kStepBudget - steps, steps);
        if (result == kStepEnded) break;
        if (result == kStepCalled) ++calls;
    }
    if (!runner.GoToBlock(block))
        log::Warning("button callback: block %d to return to does not exist", block);
    // Set again because the callback's calls may have set another state.
    context.scriptState = scriptstate::kButtonMenu;
}

void RegisterChoiceCalls(EngineCallDispatcher& dispatcher, ScriptScheduler& scheduler,
                         const ChoiceCallServices& services) {
    auto calls = std::make_shared<ChoiceCalls>(services);
    // The release rules capture the same shared instance, so it lives as long as they do.
    auto on = CallRegistrar(dispatcher, calls);
    using H = const ChoiceCalls&;
    using C = const EngineCall&;
    on(154, [](H h, C call) { h.SetChoiceText(call.Int(0), call.Text(1)); });
    on(155, [](H h, C) { h.ShowChoices(); });
    on(156, [](H h, C call) { h.ShowButtonMenu(call); });
    // The scheduler asks these rules whether the select-menu and button-menu states may end.
    scheduler.SetReleaseRule(scriptstate::kSelectMenu,
                             [calls](const ScriptFrameInput&) { return calls->ChoiceWaitOver(); });
    scheduler.SetReleaseRule(scriptstate::kButtonMenu,
                             [calls](const ScriptFrameInput&) { return calls->ButtonWaitOver(); });
}

}  // namespace kovra
