#pragma once
// What the message-window objects (window, name plate, face, ruled lines, system box) need of
// the engine: where pictures come from, the definition's placement items, the player's window
// settings, and a few live questions and requests answered by the game controller.

#include <cstdint>

#include "data/DefinitionTable.h"
#include "data/SystemDefinition.h"
#include "fs/CPack.h"
#include "gfx/CSurfaceManager.h"
#include "scene/CAnimeManager.h"

namespace kovra {

/// The player's window settings; the controller keeps the instance current, the objects read
/// it whenever they start a fade or draw.
struct WindowSettings {
    int32_t opacity = 64;  // 0..64; the window and plate fade to opacity × 4
    int32_t fadeFrames = 0;
    bool fadeOff = false;         // windows appear and vanish at once
    bool alternateStyle = false;  // a non-zero window style shows the alternate picture
    bool ruledLines = true;
};

class WindowHost {
public:
    virtual ~WindowHost() = default;
    /// Skipping runs this frame: every fade ends at once.
    virtual bool Skipping() const = 0;
    /// The player hid the faces beside messages.
    virtual bool FacesHidden() const = 0;
    /// The input that hid the window is taken, so it does not also advance the message.
    virtual void SwallowInput() = 0;
    /// A normal-style window is created: the mascots move to y = windowY + the mascot offset
    /// and into the x range the definition's left and right offsets give around the window.
    virtual void ClampMascots(int32_t windowX, int32_t windowY, int32_t windowWidth) = 0;
    /// Plays a sound of the definition's system sound table (0 focus, 1 decide, 3 refused).
    virtual void PlaySystemSound(int32_t index) = 0;
    /// A modal object (a confirmation window) is open: the screens under it take no input.
    virtual bool ModalOpen() const = 0;
};

struct WindowServices {
    CSurfaceManager& surfaces;
    const CPack& pack;
    /// The system sprite set every frame picture is a pattern of; null draws nothing.
    AnimePtr sprites;
    const SystemDefinition& definition;
    const Table& faces;  // the face list
    const WindowSettings& settings;
    WindowHost& host;
};

}  // namespace kovra
