#pragma once
// The objects that put story text on screen: the message window, the message text, the name
// plate with the speaker's name, the face beside the text, the ruled lines under the text's
// lines and the centred system message box. The message calls and the message progress step
// drive it; it holds each object through a holder, so an object that ends by itself (a face
// without a picture) simply leaves its holder empty.

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "scene/CObjectManager.h"
#include "scene/CStand.h"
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
    /// After a click wait: the message text and its lines, the name and the face go; the
    /// window and the name plate stay for the next message.
    void ClearMessage();
    /// The same, and the window too.
    void CloseWindow();
    /// Where text without a window goes; a negative width keeps the default layout.
    void SetWindowlessGeometry(int32_t x, int32_t y, int32_t width);
    /// One frame of ruled lines: while the window is open, a line under each text line as its
    /// first characters start to type.
    void UpdateLines();
    /// The centred system message box with `text`.
    void ShowMessageBox(std::string text);
    void CloseMessageBox() { Close(box_); }

    /// The face code: the row of the shown face's group named `name` (in any case) replaces
    /// the face, and the group's standing characters follow; nothing without a face or match.
    void ChangeFace(std::string_view name);
    /// A standing character took `picture`: a face of the same character group follows it.
    void FollowCharacter(int32_t picture);
    /// The player hides the windows: window, plate, texts, face and lines fade away in place.
    void HideAll();
    /// The window and the name plate come back.
    void ShowWindows();
    /// The message text, the name, the face and the lines come back.
    void ShowMessageParts();

    CMessageWindow* Window() const;
    CString* Text() const;
    CString* NameText() const;
    CObject* Face() const { return face_.Get(); }
    CObject* MessageBox() const { return box_.Get(); }
    int32_t LinesCreated() const { return linesCreated_; }

    /// Called before a face is created for `face`: standing characters of its group follow it.
    std::function<void(int32_t face)> followFace;

private:
    void CloseText();
    /// A face for row `face` of the face list; none, with a log line, outside the list.
    void CreateFace(int32_t face);
    std::optional<int32_t> FaceGroup(int32_t row) const { return kovra::FaceGroup(windows_.faces, row); }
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
