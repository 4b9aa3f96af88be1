#pragma once
// The name plate above the message window, behind the speaker's name. It fades like the
// window; the definition can move it (and the name) in front of the other window layers.

#include "text/CMessageWindow.h"

namespace kovra {

class CNameWindow final : public CMessageWindow {
public:
    /// At the definition's plate position with its picture; opens at once.
    CNameWindow(CObjectManager& manager, const WindowServices& services);

    /// The plate keeps its one picture: only the fade steps.
    void Update() override;
};

}  // namespace kovra
