#pragma once
// The objects that put story text on screen: the message window, the message text, the name
// plate with the speaker's name, the face beside the text, the ruled lines under the text's
// lines and the centred system message box. The message calls and the message progress step
// drive it; it holds each object through a holder, so an object that ends by itself (a face
// without a picture) simply leaves its holder empty.

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "scene/CObjectManager.h"
#include "text/CString.h"
#include "text/CMessageWindow.h"
#include "text/WindowServices.h"

namespace kovra {

class MessagePresenter {
public:
    /// The most ruled lines a message has; text lines below them get none.
    static constexpr int kMostLines = 8;

    MessagePresenter(CObjectManager& objects, const WindowServices& windows,
                     const TextServices& text);

    /// Creates the message window of `style` unless one exists.
    void OpenWindow(int32_t style);
    /// Shows story text (kind 1) for `speaker` with `face` (−1 none): in the window with the
    /// name on its plate, or without a window at the window-less place.
    void ShowMessage(std::string_view name, std::string text, int32_t speaker, int32_t face);
    /// Appends to the shown message and lays it out again; false when none is shown.
    bool AppendText(std::string_view text);
    /// Closes the message text and its lines, the name plate, the name and the face.
    void CloseMessage();
    /// The same, and the window too.
    void CloseWindow();
    /// Where text without a window goes; a negative width keeps the default layout.
    void SetWindowlessGeometry(int32_t x, int32_t y, int32_t width);
    /// One frame of ruled lines: while the window is open, a line under each text line as its
    /// first characters start to type.
    void UpdateLines();
    /// The centred system message box with `text`.
    void ShowMessageBox(std::string text);

    CMessageWindow* Window() const;
    CString* Text() const;
    CString* NameText() const;
    CObject* Face() const { return face_.Get(); }
    int32_t LinesCreated() const { return linesCreated_; }

    /// Called before a face is created for `face`: standing characters of its group follow it.
    std::function<void(int32_t face)> followFace;

private:
    void CloseText();
    void ShowName(std::string_view name, uint32_t colour, int32_t speaker);
    static void Close(ObjectHolder& holder);

    CObjectManager& objects_;
    const WindowServices& windows_;
    const TextServices& text_;
    ObjectHolder window_, message_, plate_, name_, face_, box_;
    std::array<ObjectHolder, kMostLines> lines_;
    int32_t linesCreated_ = 0;
    int32_t windowlessX_ = 0, windowlessY_ = 0, windowlessWidth_ = -1;
};

}  // namespace kovra
