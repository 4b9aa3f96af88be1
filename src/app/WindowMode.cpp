/*
 * Sizes, places and switches the main window between windowed and full screen, using the
 * full-screen flag, the window-size setting and the saved position in the player's config.
 * ApplyStartMode and leaving full screen share one windowed path: WindowedSize, then
 * MoveToSavedPlace. Entering full screen first stores the windowed place through SavePlace. The
 * pointer is confined only while the window is full screen and active.
 */
#include "app/WindowMode.h"

#include <algorithm>
#include <array>

#include "app/EngineContext.h"
#include "data/SettingOffsets.h"

namespace kovra {

ClientSize WindowMode::ClientSizeFor(int32_t setting, ClientSize game, ClientSize room, ClientSize border) {
    const std::array<ClientSize, kSizeCount> sizes = {
        game, {320, 240}, {640, 480}, {800, 600}, {1024, 768}, {1280, 960}, {1600, 1200}};
    // An out-of-range setting, such as 7 or -1, falls back to the game's own size at index 0.
    if (setting < 0 || setting >= kSizeCount) setting = 0;
    auto fits = [&](ClientSize size) {
        return size.width + border.width <= room.width && size.height + border.height <= room.height;
    };
    // Example: a usable room of 1366 × 728, a border of 16 × 39 and setting 4 (1024 × 768). Since
    // 768 + 39 exceeds 728, the loop picks 800 × 600 (639 high with the frame), unless the game's
    // own size is larger than that and still fits.
    ClientSize wanted = sizes[static_cast<size_t>(setting)];
    if (fits(wanted)) return wanted;
    // The largest smaller size that fits; on a desktop too small for any, the smallest.
    ClientSize best{0, 0};
    for (ClientSize size : sizes) {
        int64_t area = int64_t{size.width} * size.height;
        // Only sizes strictly smaller in area than the wanted one compete. If none fits, best
        // stays 0 × 0 and 320 × 240 is returned even though it does not fit.
        if (fits(size) && area < int64_t{wanted.width} * wanted.height && area > int64_t{best.width} * best.height) {
            best = size;
        }
    }
    return best.width > 0 ? best : ClientSize{320, 240};
}

ClientSize WindowMode::WindowedSize() const {
    ClientSize room, border;
    context_.desktop->GetUsableDesktopSize(room.width, room.height);
    context_.mainWindow->GetBorderSize(border.width, border.height);
    return ClientSizeFor(context_.config.Get(settings::kWindowSize),
                         {context_.system.GameWidth(), context_.system.GameHeight()}, room, border);
}

// The saved place is used when the whole window, frame included, lies on the desktop there.
void WindowMode::MoveToSavedPlace() {
    platform::IWindow& window = *context_.mainWindow;
    int desktopWidth = 0, desktopHeight = 0, width = 0, height = 0, borderWidth = 0, borderHeight = 0;
    context_.desktop->GetVirtualDesktopSize(desktopWidth, desktopHeight);
    window.GetClientSize(width, height);
    window.GetBorderSize(borderWidth, borderHeight);
    int64_t left = context_.config.WindowLeft(), top = context_.config.WindowTop();
    // The strict comparisons also reject a window ending exactly at the desktop edge. A negative
    // saved coordinate leaves the window where it is.
    if (left >= 0 && top >= 0 && left + width + borderWidth < desktopWidth && top + height + borderHeight < desktopHeight) {
        window.Move(static_cast<int>(left), static_cast<int>(top));
    }
}

void WindowMode::ApplyStartMode() {
    if (context_.config.Get(settings::kFullScreen) != 0) {
        // The switch sets the flag again when it succeeds.
        context_.config.Set(settings::kFullScreen, 0);
        ToggleFullScreen();
        return;
    }
    ClientSize size = WindowedSize();
    context_.mainWindow->SetClientSize(size.width, size.height);
    MoveToSavedPlace();
}

void WindowMode::ToggleFullScreen() {
    platform::IWindow& window = *context_.mainWindow;
    if (window.IsFullScreen()) {
        window.LeaveFullScreen();
        context_.config.Set(settings::kFullScreen, 0);
        ClientSize size = WindowedSize();
        window.SetClientSize(size.width, size.height);
        MoveToSavedPlace();
        window.ConfineCursor(false);
        return;
    }
    SavePlace();
    // A display synchronised to the refresh runs at 60 Hz; otherwise the player's rate, 0 any.
    int rate = context_.config.RefreshSyncMode() ? 60 : std::max(0, context_.config.Get(settings::kFullScreenRate));
    // On failure the flag stays 0 and the window is not resized or moved.
    if (!window.EnterFullScreen(context_.system.GameWidth(), context_.system.GameHeight(), rate)) return;
    context_.config.Set(settings::kFullScreen, 1);
    // Confinement follows the focus at the moment of switching; OnActivation keeps it current
    // afterwards.
    window.ConfineCursor(context_.windowActive);
}

void WindowMode::SavePlace() {
    const platform::IWindow* window = context_.mainWindow.get();
    if (window == nullptr || !window->IsShown() || window->IsFullScreen() || window->IsMinimized()) return;
    int left = 0, top = 0;
    window->GetPosition(left, top);
    context_.config.SetWindowPosition(left, top);
}

void WindowMode::OnActivation(bool active) {
    // Confinement is released on any loss of focus, and while windowed it is off even when active.
    if (context_.mainWindow) context_.mainWindow->ConfineCursor(active && context_.mainWindow->IsFullScreen());
}

}  // namespace kovra
