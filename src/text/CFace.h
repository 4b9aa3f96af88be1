#pragma once
// The face picture beside the message: a row of the face list, drawn inside the face frame
// picture of the system sprite set at the window position plus the definition's face offset.
// It fades in over 4 frames and draws nothing while the player hides faces.

#include <cstdint>

#include "text/CFadingObject.h"

namespace kovra {

class CFace final : public CFadingObject {
public:
    /// Loads the picture the face-list row `face` names and opens; a row the list lacks or a
    /// picture that does not load releases the face at once (the message shows without one).
    CFace(CObjectManager& manager, const WindowServices& services, int32_t face);

    /// The frame, then the face: at full opacity once open, at the fade's opacity while it
    /// runs.
    void Draw(CSurface& target, int x, int y) override;

protected:
    void SetFade(bool up) override;
    /// Also while faces are hidden.
    bool ReleaseAtOnce() const override;
};

}  // namespace kovra
