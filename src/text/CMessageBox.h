#pragma once
// The system message box: a frame picture at the definition's box position with a text
// centred on the middle of the screen, used for the engine's own notices. It eases in over
// half the window fade frames; closing it closes its text too.

#include <string>

#include "text/CFadingObject.h"
#include "text/CString.h"

namespace kovra {

class CMessageBox final : public CFadingObject {
public:
    /// Creates the text (Shift-JIS, a child of the box) across the whole screen width in
    /// system colour 0, centred vertically on the screen's middle, and opens.
    CMessageBox(CObjectManager& manager, const WindowServices& services,
                const TextServices& textServices, std::string text);

    void Close() override;

    /// Null once the text has gone.
    CString* Text() const { return static_cast<CString*>(text_.Get()); }

protected:
    void SetFade(bool up) override;

private:
    ObjectHolder text_;
};

}  // namespace kovra
