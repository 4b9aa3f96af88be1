#pragma once
// The objects that follow the pointer: the mouse cursor and the mascots on the message
// window. Each frame it tells them where the pointer is, what the first button does and where
// the message window stands.

#include <cstdint>
#include <memory>

#include "scene/CMouseCursor.h"
#include "scene/MascotTroupe.h"
#include "script/EngineCallDispatcher.h"

namespace kovra {

class CMessageWindow;
struct EngineContext;

class PointerLayer {
public:
    explicit PointerLayer(EngineContext& context);

    /// Start-up: the cursor object, of the kind the player chose.
    void CreateCursor();
    /// Start-up: the mascots the game definition asks for.
    void CreateMascots();
    /// Calls 17 and 18: the script shows and hides the cursor.
    void RegisterCalls(EngineCallDispatcher& dispatcher);

    /// Once per frame before the objects update; `window` is the message window or null.
    void Step(const CMessageWindow* window);
    /// The player chose another cursor kind.
    void SetCursorKind(int32_t kind);
    /// A message window opened at (x, y), `width` wide: the mascots stand on it.
    void PlaceMascots(int32_t x, int32_t y, int32_t width) { mascots_.PlaceOnWindow(x, y, width); }

    CMouseCursor* Cursor() const { return static_cast<CMouseCursor*>(cursor_.Get()); }
    const MascotTroupe& Mascots() const { return mascots_; }

private:
    EngineContext& context_;
    PointerState pointer_;
    MascotWindow window_;
    ObjectHolder cursor_;
    MascotTroupe mascots_;
    std::unique_ptr<MascotServices> services_;
};

}  // namespace kovra
