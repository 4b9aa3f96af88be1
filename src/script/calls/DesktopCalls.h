#pragma once
// Engine calls that reach outside the game: opening a document or web page, copying a file
// of the archives out for the player, and setting the desktop wallpaper. Every name comes
// from game data, so none may lead outside the game's own folders.

#include <string>

#include "script/EngineCallDispatcher.h"

namespace kovra {

class CPack;
struct ScriptContext;
namespace platform {
class IDesktop;
}

struct DesktopCallServices {
    const ScriptContext* context = nullptr;
    const CPack* archive = nullptr;
    platform::IDesktop* desktop = nullptr;
    /// Disk folder that receives exported files, ending without '/'.
    std::string outputFolder;
};

void RegisterDesktopCalls(EngineCallDispatcher& dispatcher, const DesktopCallServices& services);

}  // namespace kovra
