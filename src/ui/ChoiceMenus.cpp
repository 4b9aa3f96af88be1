/*
 * Holds at most one choice menu and one button menu through ObjectHolders and forwards player
 * commands to them. OpenChoices closes any old choice menu, adds the new one only when a slot is
 * used, and calls Build on the added object. OpenButtonMenu releases the previous button menu
 * first. The steering calls skip a menu that is already deleted.
 */
#include "ui/ChoiceMenus.h"

#include <memory>

#include "scene/CObjectManager.h"

namespace kovra {

ChoiceMenus::ChoiceMenus(CObjectManager& objects, const ChoiceServices& services,
                         ScriptButtonSlots& slots)
    : objects_(objects), services_(services), slots_(slots) {}

ChoiceMenus::~ChoiceMenus() = default;

bool ChoiceMenus::OpenChoices(std::span<const std::string, 16> texts) {
    CloseChoices();
    auto menu = std::make_unique<CSelectMenuManager>(objects_, services_, texts);
    // Returning here lets the unique_ptr destroy the unadded menu, before any button exists.
    if (menu->Layout().count == 0) return false;
    CSelectMenuManager* added = objects_.AddObject(std::move(menu));
    added->Build();
    choices_ = added;
    return true;
}

void ChoiceMenus::OpenButtonMenu(const ButtonMenuSettings& settings) {
    if (buttons_) buttons_->Release();
    buttons_ = objects_.AddObject(std::make_unique<CSelectButtonManager>(
        objects_, services_.host, services_.input, slots_, settings));
}

void ChoiceMenus::CloseChoices() {
    if (choices_) choices_->Close();
    choices_.Reset();
}

void ChoiceMenus::Hide() {
    CSelectMenuManager* menu = Choices();
    if (menu && !menu->IsDeleted()) menu->Hide();
}

void ChoiceMenus::Show() {
    CSelectMenuManager* menu = Choices();
    // Only a hidden menu reopens, so Show on an opening or open menu does nothing.
    if (menu && !menu->IsDeleted() && menu->State() == visibility::kHidden) menu->Open();
}

void ChoiceMenus::Navigate(int32_t code) {
    CSelectMenuManager* menu = Choices();
    if (menu && !menu->IsDeleted()) menu->Navigate(code);
}

void ChoiceMenus::Move(CSelectButtonManager::Direction direction) {
    CSelectButtonManager* menu = Buttons();
    if (menu && !menu->IsDeleted()) menu->Move(direction);
}

}  // namespace kovra
