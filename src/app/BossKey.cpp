/*
 * Toggles a cover screen. Turning it on loads Fake.bmp into its own surface, records whether the
 * desktop pointer was shown, shows the pointer and retitles the window. Turning it off frees the
 * picture and restores both. Draw clears the screen and copies any picture to the top-left corner.
 */
#include "app/BossKey.h"

#include "app/EngineContext.h"
#include "app/SystemTexts.h"
#include "platform/Log.h"

namespace kovra {

void BossKey::Toggle() {
    platform::IWindow* window = context_.mainWindow.get();
    active_ = !active_;
    if (active_) {
        picture_ = std::make_unique<CMemorySurface>();
        if (!picture_->LoadFromFile("Fake.bmp", 1)) {
            log::Debug("the boss key has no Fake.bmp to show");
            picture_.reset();
        }
        if (window != nullptr) {
            cursorWasShown_ = window->IsSystemCursorShown();
            window->ShowSystemCursor(true);
            window->SetTitle(texts::kBossTitle);
        }
    } else {
        picture_.reset();
        if (window != nullptr) {
            window->ShowSystemCursor(cursorWasShown_);
            window->SetTitle(context_.system.WindowTitle());
        }
    }
}

void BossKey::Draw(CSurface& screen) const {
    screen.Clear(0);
    if (picture_) picture_->BltWhole(screen, 0, 0, mode::kCopy, 0);
}

}  // namespace kovra
