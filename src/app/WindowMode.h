#pragma once
// The main window's size, place and full-screen state, kept in the player's settings: the
// start-up mode, the window/full-screen switch (F4), the cursor confinement of full screen,
// and the place the window goes back to.

#include <cstdint>

namespace kovra {

struct EngineContext;

struct ClientSize {
    int width = 0;
    int height = 0;
    bool operator==(const ClientSize&) const = default;
};

class WindowMode {
public:
    /// The window sizes the size setting chooses from: the game's own size, then 320 × 240 up
    /// to 1600 × 1200.
    static constexpr int kSizeCount = 7;

    /// The client size for size setting `setting` (a damaged one reads as 0). A size whose
    /// window would not fit the usable desktop (`room`, with the frame's `border` added)
    /// gives way to the largest one that fits, so the title bar stays on screen; the setting
    /// itself is kept for a larger screen.
    static ClientSize ClientSizeFor(int32_t setting, ClientSize game, ClientSize room, ClientSize border);

    explicit WindowMode(EngineContext& context) : context_(context) {}

    /// Start-up: full screen when the settings ask for it; otherwise the chosen window size,
    /// and the saved place when the window fits the desktop there.
    void ApplyStartMode();
    /// Between a window and full screen.
    void ToggleFullScreen();
    /// Keeps the window's place for the next start: only that of a shown, windowed,
    /// unminimised window, so that full screen or a minimised window never leaves junk.
    void SavePlace();
    /// The window gained or lost the focus: full screen confines the pointer while active.
    void OnActivation(bool active);

private:
    ClientSize WindowedSize() const;
    void MoveToSavedPlace();

    EngineContext& context_;
};

}  // namespace kovra
