#pragma once
// Engine calls of the script menus: filling the choice texts, showing the choice menu and the
// script button menu, the button callback they run, and the ends of the script's waits on
// them. Each records in the game state first; unless replaying it then opens the menu.

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "script/EngineCallDispatcher.h"

namespace kovra {

class CDecode;
class ChoiceMenus;
class ScriptScheduler;
class SystemDefinition;
class UserSettings;
struct GameStateRecord;
struct ScriptContext;

struct ChoiceCallServices {
    ScriptContext* context = nullptr;
    ChoiceMenus* menus = nullptr;
    CDecode* mainRunner = nullptr;                 // the button callback runs on it
    const SystemDefinition* definition = nullptr;  // the result and parameter variables
    const UserSettings* settings = nullptr;        // stopping automatic modes at menus
    uint32_t* gameMode = nullptr;
    uint32_t* savedMode = nullptr;  // the mode a menu's end restores
    bool* autoSaveRequested = nullptr;
    /// Clears the focused widget of the player commands; left empty until they exist.
    std::function<void()> clearWidgetFocus;
    /// Takes the automatic save; left empty until saves exist.
    std::function<void()> autoSave;
};

/// Calls 154-156 and the release rules of states 0x10000 and 0x20000.
void RegisterChoiceCalls(EngineCallDispatcher& dispatcher, ScriptScheduler& scheduler,
                         const ChoiceCallServices& services);

/// The recorded choice texts, one per slot ("" for an unused slot); a text a damaged save
/// left without its terminator is cut at 63 bytes on a character boundary.
std::array<std::string, 16> RecordedChoiceTexts(const GameStateRecord& record);

/// Stores `value` in the game variable named by the definition's result item; a number
/// outside the game variables stores nothing.
void StoreResultVariable(GameStateRecord& record, const SystemDefinition& definition,
                         int32_t value);

/// The script's button callback: the parameter variables receive (code, slot), the main runner
/// runs the recorded callback entry to its end (within the scheduler's budget of a frame; a
/// callback that would run on is stopped with a log line), returns to the start of the block
/// it was in, and the script waits on the button menu again (state 0x20000). Without that
/// entry only the wait is set.
void RunButtonCallback(const ChoiceCallServices& services, int32_t code, int32_t slot);

}  // namespace kovra
