#pragma once
// F1, the boss key: hides the game behind an innocent picture ("Fake.bmp" in the game folder)
// and window title, with the desktop's pointer shown, until F1 is pressed again. While it is
// active the game stands still.

#include <memory>

#include "gfx/CMemorySurface.h"

namespace kovra {

struct EngineContext;

class BossKey {
public:
    explicit BossKey(EngineContext& context) : context_(context) {}

    void Toggle();
    bool IsActive() const { return active_; }
    /// Puts the picture on the screen; a game without one shows black.
    void Draw(CSurface& screen) const;

private:
    EngineContext& context_;
    // Its own flag: a missing picture must not leave the key half active.
    bool active_ = false;
    bool cursorWasShown_ = true;
    std::unique_ptr<CMemorySurface> picture_;
};

}  // namespace kovra
