#pragma once
// The engine's two holders of script menus: the choice menu and the script button menu. The
// engine calls open them, the player commands steer them, and the script's waits end once the
// holder is empty again.

#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "scene/ObjectHolder.h"
#include "ui/CSelectButtonManager.h"
#include "ui/CSelectMenuManager.h"
#include "ui/ChoiceServices.h"
#include "ui/ScriptButtonSlots.h"

namespace kovra {

class CObjectManager;

class ChoiceMenus {
public:
    ChoiceMenus(CObjectManager& objects, const ChoiceServices& services, ScriptButtonSlots& slots);
    ~ChoiceMenus();
    ChoiceMenus(const ChoiceMenus&) = delete;
    ChoiceMenus& operator=(const ChoiceMenus&) = delete;

    /// A choice menu of the 16 slot texts (empty = unused); false, creating nothing, when no
    /// slot is used. An open one is closed first.
    bool OpenChoices(std::span<const std::string, 16> texts);
    /// A button menu; an open one is released first.
    void OpenButtonMenu(const ButtonMenuSettings& settings);
    /// Closes the choice menu without a decision (the message it stood beside was cleared).
    void CloseChoices();

    /// The choice menu hides with the message windows (a screen over the game) and opens again
    /// when they come back.
    void Hide();
    void Show();

    /// Direction codes 2, 4, 6, 8 of the player commands to the choice menu.
    void Navigate(int32_t code);
    /// Direction movement of the player commands to the button menu.
    void Move(CSelectButtonManager::Direction direction);

    CSelectMenuManager* Choices() const { return static_cast<CSelectMenuManager*>(choices_.Get()); }
    CSelectButtonManager* Buttons() const {
        return static_cast<CSelectButtonManager*>(buttons_.Get());
    }
    /// Either menu is open: skipping is off while one is.
    bool AnyOpen() const { return choices_ || buttons_; }

private:
    CObjectManager& objects_;
    ChoiceServices services_;
    ScriptButtonSlots& slots_;
    ObjectHolder choices_;
    ObjectHolder buttons_;
};

}  // namespace kovra
