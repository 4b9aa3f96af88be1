#pragma once
// The desktop session: the main window, message boxes and the event pump. The SDL desktop
// talks to the real display; the headless desktop has no window at all and serves tests,
// servers and scripted runs.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/PlatformEvent.h"
#include "platform/Presenter.h"

namespace kovra::platform {

/// A frame of 0xAARRGGBB pixels to show; `pitch` counts pixels per row.
struct FrameView {
    const uint32_t* pixels = nullptr;
    int width = 0;
    int height = 0;
    int pitch = 0;
};

/// The main window. Sizes are in the desktop's points; on a HiDPI screen the drawable area
/// has more pixels than the window has points.
class IWindow {
public:
    virtual ~IWindow() = default;

    virtual void Show() = 0;
    /// Shown and not minimised.
    virtual bool IsShown() const = 0;
    virtual void SetTitle(std::string_view titleSjis) = 0;
    /// The picture the desktop shows for the program (task bar, window corner).
    virtual void SetIcon(const FrameView& icon) = 0;
    virtual void SetClientSize(int width, int height) = 0;
    virtual void GetClientSize(int& width, int& height) const = 0;
    /// The client area in pixels.
    virtual void GetDrawableSize(int& width, int& height) const = 0;
    /// How much the frame (title bar, borders) adds to the client size; 0 when unknown.
    virtual void GetBorderSize(int& width, int& height) const = 0;
    virtual void GetPosition(int& x, int& y) const = 0;
    virtual void Move(int x, int y) = 0;
    /// Full screen in a display mode of exactly `width` × `height` (at `refreshRate` Hz, 0 for
    /// any) when the display has one; otherwise the desktop's own mode with the picture scaled.
    /// False when the desktop refuses.
    virtual bool EnterFullScreen(int width, int height, int refreshRate) = 0;
    /// Back to a window, and to the desktop's display mode.
    virtual void LeaveFullScreen() = 0;
    virtual bool IsFullScreen() const = 0;
    /// True when full screen changed the display mode (the window then gives way to other
    /// windows by minimising).
    virtual bool ChangedDisplayMode() const = 0;
    virtual bool IsMinimized() const = 0;
    /// Keeps the pointer inside the window (full screen) or lets it go.
    virtual void ConfineCursor(bool confine) = 0;
    /// Shows or hides the desktop's own pointer over the window.
    virtual void ShowSystemCursor(bool show) = 0;
    virtual bool IsSystemCursorShown() const = 0;
    /// The presenter that shows frames in this window; null (with a log line) when the kind
    /// is not available here. The window must outlive it.
    virtual std::unique_ptr<IPresenter> CreatePresenter(const PresenterRequest& request) = 0;
};

enum class MessageBoxButtons { Ok, OkCancel, YesNo };
enum class MessageBoxIcon { None, Error, Warning, Information };
enum class MessageBoxResult { Ok, Cancel, Yes, No };

class IDesktop {
public:
    virtual ~IDesktop() = default;

    /// The name the desktop groups the program's windows under (its window class); set before
    /// the main window is made. Desktops without the notion ignore it.
    virtual void SetApplicationId(const std::string& id) { static_cast<void>(id); }
    /// Creates the (still hidden) main window with a client area of `width` × `height`;
    /// nullptr with a log line when that is not possible.
    virtual std::unique_ptr<IWindow> CreateMainWindow(std::string_view titleSjis, int width,
                                                      int height) = 0;
    /// Shows a modal message box and returns the button chosen. `owner` may be null.
    virtual MessageBoxResult ShowMessageBox(IWindow* owner, std::string_view textSjis,
                                            std::string_view captionSjis,
                                            MessageBoxButtons buttons, MessageBoxIcon icon) = 0;
    /// Takes the next waiting event; false when none waits. Never blocks.
    virtual bool PollEvent(PlatformEvent& event) = 0;
    /// Puts a quit event at the end of the queue.
    virtual void PostQuit() = 0;
    /// Puts an event at the end of the queue, as if the desktop had reported it (scripted
    /// input, tests).
    virtual void PushEvent(const PlatformEvent& event) = 0;
    /// Size of the whole desktop across every screen, the limit for pointer positions.
    virtual void GetVirtualDesktopSize(int& width, int& height) const = 0;
    /// The part of the main screen windows may use (without panels and task bars).
    virtual void GetUsableDesktopSize(int& width, int& height) const = 0;

    /// Opens a document (an absolute disk path) or a web address with the program the user
    /// prefers for it; false when no program could be asked.
    virtual bool OpenDocument(const std::string& target) = 0;
    /// Makes a picture file (an absolute disk path) the desktop wallpaper where the desktop
    /// lets programs do that; false when it could not be asked.
    virtual bool SetWallpaper(const std::string& picturePath) = 0;
};

/// Opens the real desktop. Without a display it fails with a one-line explanation in `error`.
std::unique_ptr<IDesktop> CreateSdlDesktop(std::string& error);

/// The answer a message box gets when no one can click it: the button that changes nothing.
MessageBoxResult SafeDefault(MessageBoxButtons buttons);

}  // namespace kovra::platform
