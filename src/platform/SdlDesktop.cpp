/*
 * Connects the engine to an SDL desktop session. Start brings up video and events, and game pads
 * when it can. PollEvent hands out self-queued events first, then translates SDL events one at a
 * time, skipping those with no engine meaning. One game pad is tracked through pad_ and padId_,
 * with its direction pad and left stick folded into a single axis event. Message boxes, desktop
 * sizes, opening documents and setting the wallpaper go through SDL or detached helper programs.
 */
#include "platform/SdlDesktop.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <iterator>

#include "platform/Log.h"
#include "platform/PadAxis.h"
#include "platform/ProcessLauncher.h"
#include "platform/SdlKeyMap.h"
#include "platform/SdlWindow.h"
#include "platform/TextCodec.h"

namespace kovra::platform {

// Returns null when Start fails, leaving the reason in error; destroying the desktop shuts down
// whatever Start did bring up.
std::unique_ptr<IDesktop> CreateSdlDesktop(std::string& error) {
    auto desktop = std::make_unique<SdlDesktop>();
    if (!desktop->Start(error)) return nullptr;
    return desktop;
}

// Each shutdown is guarded by a flag Start sets only after success, so a Start that failed part
// way is undone just as far as it got.
SdlDesktop::~SdlDesktop() {
    if (pad_ != nullptr) SDL_GameControllerClose(pad_);
    if (padsAvailable_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    if (started_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

namespace {

bool IsSet(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && value[0] != '\0';
}

}  // namespace

bool SdlDesktop::Start(std::string& error) {
    const char* advice = "; start with --headless to run without a window";
    // SDL falls back to an invisible off-screen display by itself; a player would see
    // nothing, so without a display (or an SDL_VIDEODRIVER chosen on purpose) we stop here.
    bool chosen = IsSet("SDL_VIDEODRIVER");
    // Either display variable is enough; with SDL_VIDEODRIVER set, this check is skipped and SDL's
    // own init decides.
    if (!chosen && !IsSet("DISPLAY") && !IsSet("WAYLAND_DISPLAY")) {
        error = std::string("no display available (neither DISPLAY nor WAYLAND_DISPLAY is set)") + advice;
        return false;
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("no display available (") + SDL_GetError() + ")" + advice;
        return false;
    }
    // Set before the driver check, so the destructor still quits video and events when that check
    // fails.
    started_ = true;
    std::string driver = SDL_GetCurrentVideoDriver();
    // A driver named on purpose is accepted even if it is one of these two, e.g.
    // SDL_VIDEODRIVER=dummy for a test run.
    if (!chosen && (driver == "offscreen" || driver == "dummy")) {
        error = "no display available (only SDL's " + driver + " driver started)" + advice;
        return false;
    }
    // A pad is optional: without the subsystem the engine runs on keyboard and mouse.
    padsAvailable_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    if (!padsAvailable_) log::Warning("game pads unavailable: %s", SDL_GetError());
    // Closing the window asks the game first; only an explicit quit ends the program.
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    return true;
}

void SdlDesktop::SetApplicationId(const std::string& id) {
    if (id.empty()) return;
    // The last argument 0 keeps any value already in the environment, so a user's own setting
    // wins.
    setenv("SDL_VIDEO_X11_WMCLASS", id.c_str(), 0);
    setenv("SDL_VIDEO_WAYLAND_WMCLASS", id.c_str(), 0);
}

std::unique_ptr<IWindow> SdlDesktop::CreateMainWindow(std::string_view titleSjis, int width,
                                                      int height) {
    // Created hidden, so showing it is left to the caller; the Shift JIS title is converted to
    // UTF-8, lossily, for SDL.
    SDL_Window* window =
        SDL_CreateWindow(text::SjisToUtf8Lossy(titleSjis).c_str(), SDL_WINDOWPOS_CENTERED,
                         SDL_WINDOWPOS_CENTERED, width, height,
                         SDL_WINDOW_HIDDEN | SDL_WINDOW_ALLOW_HIGHDPI);
    if (window == nullptr) {
        log::Error("cannot create the main window: %s", SDL_GetError());
        return nullptr;
    }
    return std::make_unique<SdlWindow>(window);
}

MessageBoxResult SdlDesktop::ShowMessageBox(IWindow* owner, std::string_view textSjis,
                                            std::string_view captionSjis,
                                            MessageBoxButtons buttons, MessageBoxIcon icon) {
    std::string text = text::SjisToUtf8Lossy(textSjis);
    std::string caption = text::SjisToUtf8Lossy(captionSjis);

    // Enter answers the first choice and Escape the one that changes nothing.
    SDL_MessageBoxButtonData data[2] = {};
    // Only the first count entries reach SDL. Each button's id is the MessageBoxResult value it
    // stands for, which is cast back on return.
    int count = 1;
    switch (buttons) {
        case MessageBoxButtons::Ok:
            data[0] = {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT | SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT,
                       static_cast<int>(MessageBoxResult::Ok), "OK"};
            break;
        case MessageBoxButtons::OkCancel:
            data[0] = {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, static_cast<int>(MessageBoxResult::Ok), "OK"};
            data[1] = {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, static_cast<int>(MessageBoxResult::Cancel),
                       "キャンセル"};
            count = 2;
            break;
        case MessageBoxButtons::YesNo:
            data[0] = {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, static_cast<int>(MessageBoxResult::Yes),
                       "はい"};
            data[1] = {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, static_cast<int>(MessageBoxResult::No),
                       "いいえ"};
            count = 2;
            break;
    }
    Uint32 flags = icon == MessageBoxIcon::Error     ? SDL_MESSAGEBOX_ERROR
                   : icon == MessageBoxIcon::Warning ? SDL_MESSAGEBOX_WARNING
                                                     : SDL_MESSAGEBOX_INFORMATION;
    // An owner that is null or not an SdlWindow leaves the box without a parent window.
    auto* sdlOwner = dynamic_cast<SdlWindow*>(owner);
    SDL_MessageBoxData box = {flags, sdlOwner != nullptr ? sdlOwner->Handle() : nullptr,
                              caption.c_str(), text.c_str(), count, data, nullptr};
    int chosen = -1;
    // A negative choice means no button was picked, and it is handled like a failure to show the
    // box.
    if (SDL_ShowMessageBox(&box, &chosen) != 0 || chosen < 0) {
        // No way to ask: say it on stderr and take the answer that changes nothing.
        log::Info("%s", text.c_str());
        return SafeDefault(buttons);
    }
    return static_cast<MessageBoxResult>(chosen);
}

bool SdlDesktop::PollEvent(PlatformEvent& event) {
    // Events the desktop queued itself, such as the PadAdded after a pad swap, come out before any
    // further SDL event.
    if (!pushed_.empty()) {
        event = pushed_.front();
        pushed_.pop_front();
        return true;
    }
    SDL_Event sdl;
    // Untranslatable SDL events are dropped and polling goes on, so false means SDL's queue is
    // empty.
    while (SDL_PollEvent(&sdl) != 0) {
        // Reset for each SDL event, so no field from a rejected translation leaks into the next
        // one.
        event = PlatformEvent{};
        if (Translate(sdl, event)) return true;
    }
    return false;
}

bool SdlDesktop::Translate(const SDL_Event& sdl, PlatformEvent& event) {
    using Type = PlatformEvent::Type;
    switch (sdl.type) {
        case SDL_QUIT:
            // Posted by PostQuit or raised by SIGINT/SIGTERM; closing the window is a close
            // request instead (see Start).
            event.type = Type::Quit;
            return true;
        case SDL_WINDOWEVENT:
            switch (sdl.window.event) {
                case SDL_WINDOWEVENT_CLOSE: event.type = Type::CloseRequest; return true;
                // Keyboard focus changes are reported as activation here; this translation never
                // produces FocusGained or FocusLost.
                case SDL_WINDOWEVENT_FOCUS_GAINED: event.type = Type::Activated; return true;
                case SDL_WINDOWEVENT_FOCUS_LOST: event.type = Type::Deactivated; return true;
                case SDL_WINDOWEVENT_EXPOSED: event.type = Type::Exposed; return true;
                case SDL_WINDOWEVENT_MOVED: event.type = Type::Moved; return true;
                case SDL_WINDOWEVENT_SIZE_CHANGED: event.type = Type::Resized; return true;
                // Minimising and hiding both mean nothing can be seen; restoring, maximising and
                // showing all mean it can be seen again.
                case SDL_WINDOWEVENT_MINIMIZED:
                case SDL_WINDOWEVENT_HIDDEN: event.type = Type::Minimized; return true;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_MAXIMIZED:
                case SDL_WINDOWEVENT_SHOWN: event.type = Type::Restored; return true;
                case SDL_WINDOWEVENT_LEAVE: {
                    // The pointer left the window: report where it went, outside the client
                    // area, so the game sees it leave the screen.
                    SDL_Window* window = SDL_GetWindowFromID(sdl.window.windowID);
                    // The window may already be gone when the event is read; the event is then
                    // dropped.
                    if (window == nullptr) return false;
                    int globalX = 0, globalY = 0, windowX = 0, windowY = 0;
                    SDL_GetGlobalMouseState(&globalX, &globalY);
                    SDL_GetWindowPosition(window, &windowX, &windowY);
                    event.type = Type::MouseMove;
                    // Global position minus window position gives client coordinates that lie
                    // outside the client area. With the pointer at global x 1950 and the window at
                    // x 100, x is 1850, beyond an 800-wide client.
                    event.x = globalX - windowX;
                    event.y = globalY - windowY;
                    return true;
                }
                default: return false;
            }
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            event.type = sdl.type == SDL_KEYDOWN ? Type::KeyDown : Type::KeyUp;
            // Keys are mapped by scancode, the physical key, and keys with no mapping are dropped.
            event.key = KeyCodeFromScancode(sdl.key.keysym.scancode);
            event.repeat = sdl.key.repeat != 0;
            return event.key != key::kNone;
        case SDL_MOUSEMOTION:
            event.type = Type::MouseMove;
            event.x = sdl.motion.x;
            event.y = sdl.motion.y;
            return true;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            event.type = sdl.type == SDL_MOUSEBUTTONDOWN ? Type::MouseButtonDown : Type::MouseButtonUp;
            // SDL's button numbers 1 to 5 match MouseButton's kLeft to kX2 directly.
            event.button = sdl.button.button;
            event.x = sdl.button.x;
            event.y = sdl.button.y;
            return true;
        case SDL_RENDER_TARGETS_RESET:
        case SDL_RENDER_DEVICE_RESET: event.type = Type::PresentationReset; return true;
        case SDL_MOUSEWHEEL:
            event.type = Type::MouseWheel;
            // Negating a flipped wheel keeps positive meaning away from the player. Events with no
            // vertical notches, e.g. purely horizontal scrolling, are dropped.
            event.wheel = sdl.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -sdl.wheel.y : sdl.wheel.y;
            return event.wheel != 0;
        default: return TranslatePad(sdl, event);
    }
}

// Opens the first attached device SDL recognises as a game controller, and resets the stick,
// direction pad and trigger state so nothing carries over from an earlier pad. It does nothing
// when a pad is already open or the pad subsystem is missing.
bool SdlDesktop::OpenFirstPad() {
    if (pad_ != nullptr || !padsAvailable_) return false;
    for (int index = 0; index < SDL_NumJoysticks(); ++index) {
        if (!SDL_IsGameController(index)) continue;
        pad_ = SDL_GameControllerOpen(index);
        if (pad_ == nullptr) continue;
        // Later pad events are matched by this joystick instance id, not by the device index used
        // to open it.
        padId_ = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad_));
        stickX_ = stickY_ = 0;
        std::fill(std::begin(dpad_), std::end(dpad_), false);
        std::fill(std::begin(triggers_), std::end(triggers_), false);
        log::Debug("game pad: %s", SDL_GameControllerName(pad_));
        return true;
    }
    return false;
}

PlatformEvent SdlDesktop::StickEvent() const {
    // The direction pad steers like the stick and wins over it.
    PlatformEvent event;
    event.type = PlatformEvent::Type::PadAxis;
    // dpad_ holds up, down, left and right in that order. Left beats right and up beats down when
    // both are held, e.g. left held with the stick at 20000 gives x -1000.
    event.x = dpad_[2] ? -kPadAxisRange : dpad_[3] ? kPadAxisRange : ScalePadAxis(stickX_);
    event.y = dpad_[0] ? -kPadAxisRange : dpad_[1] ? kPadAxisRange : ScalePadAxis(stickY_);
    return event;
}

bool SdlDesktop::TranslatePad(const SDL_Event& sdl, PlatformEvent& event) {
    using Type = PlatformEvent::Type;
    switch (sdl.type) {
        case SDL_CONTROLLERDEVICEADDED:
            // A second pad plugged in while one is open is ignored, because OpenFirstPad then
            // returns false.
            if (!OpenFirstPad()) return false;
            event.type = Type::PadAdded;
            return true;
        case SDL_CONTROLLERDEVICEREMOVED:
            // Removals of other pads are ignored.
            if (pad_ == nullptr || sdl.cdevice.which != padId_) return false;
            SDL_GameControllerClose(pad_);
            pad_ = nullptr;
            padId_ = -1;
            event.type = Type::PadRemoved;
            // Another attached pad takes over; it announces itself with the next poll.
            if (OpenFirstPad()) pushed_.push_back(PlatformEvent{Type::PadAdded});
            return true;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            if (sdl.cbutton.which != padId_) return false;
            bool down = sdl.type == SDL_CONTROLLERBUTTONDOWN;
            switch (sdl.cbutton.button) {
                // Direction pad presses update the held directions and are reported as stick
                // movement, never as button events.
                case SDL_CONTROLLER_BUTTON_DPAD_UP: dpad_[0] = down; event = StickEvent(); return true;
                case SDL_CONTROLLER_BUTTON_DPAD_DOWN: dpad_[1] = down; event = StickEvent(); return true;
                case SDL_CONTROLLER_BUTTON_DPAD_LEFT: dpad_[2] = down; event = StickEvent(); return true;
                case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: dpad_[3] = down; event = StickEvent(); return true;
                default: break;
            }
            // Indexed by SDL's controller button number. The four zeros sit at the direction pad's
            // slots, which are handled above and never read from this table.
            static constexpr uint8_t kButtons[SDL_CONTROLLER_BUTTON_MAX] = {
                PlatformEvent::kPadSouth, PlatformEvent::kPadEast, PlatformEvent::kPadWest,
                PlatformEvent::kPadNorth, PlatformEvent::kPadBack, PlatformEvent::kPadGuide,
                PlatformEvent::kPadStart, PlatformEvent::kPadLeftStick, PlatformEvent::kPadRightStick,
                PlatformEvent::kPadLeftShoulder, PlatformEvent::kPadRightShoulder, 0, 0, 0, 0,
                PlatformEvent::kPadMisc, PlatformEvent::kPadPaddle1, PlatformEvent::kPadPaddle2,
                PlatformEvent::kPadPaddle3, PlatformEvent::kPadPaddle4, PlatformEvent::kPadTouchpad,
            };
            if (sdl.cbutton.button >= SDL_CONTROLLER_BUTTON_MAX) return false;
            event.type = down ? Type::PadButtonDown : Type::PadButtonUp;
            event.button = kButtons[sdl.cbutton.button];
            return true;
        }
        case SDL_CONTROLLERAXISMOTION: {
            if (sdl.caxis.which != padId_) return false;
            switch (sdl.caxis.axis) {
                // Only the left stick is read; every other axis except the triggers is dropped.
                case SDL_CONTROLLER_AXIS_LEFTX: stickX_ = sdl.caxis.value; event = StickEvent(); return true;
                case SDL_CONTROLLER_AXIS_LEFTY: stickY_ = sdl.caxis.value; event = StickEvent(); return true;
                case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
                case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: {
                    // Triggers act as buttons once pulled half way.
                    int side = sdl.caxis.axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT ? 0 : 1;
                    // Trigger values run 0 to 32767, so 16384 is about half way. An event comes
                    // only when the pulled state flips: readings of 20000 then 25000 give one
                    // PadButtonDown.
                    bool pulled = sdl.caxis.value >= 16384;
                    if (pulled == triggers_[side]) return false;
                    triggers_[side] = pulled;
                    event.type = pulled ? Type::PadButtonDown : Type::PadButtonUp;
                    event.button = side == 0 ? PlatformEvent::kPadLeftTrigger : PlatformEvent::kPadRightTrigger;
                    return true;
                }
                default: return false;
            }
        }
        default: return false;
    }
}

void SdlDesktop::GetVirtualDesktopSize(int& width, int& height) const {
    SDL_Rect all{};
    // Merges every display's bounds into one rectangle and reports its size, e.g. two 1920×1080
    // displays side by side give 3840×1080. Displays that cannot be read are skipped, and with
    // none the size is 0 by 0.
    for (int display = 0; display < SDL_GetNumVideoDisplays(); ++display) {
        SDL_Rect bounds;
        if (SDL_GetDisplayBounds(display, &bounds) == 0) SDL_UnionRect(&all, &bounds, &all);
    }
    width = all.w;
    height = all.h;
}

void SdlDesktop::GetUsableDesktopSize(int& width, int& height) const {
    // Only the first display is asked; 800 by 600 is the starting value, reported if SDL does not
    // fill the rectangle.
    SDL_Rect usable{0, 0, 800, 600};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) log::Warning("no usable desktop size: %s", SDL_GetError());
    width = usable.w;
    height = usable.h;
}

bool SdlDesktop::OpenDocument(const std::string& target) {
    // Hands the path or link to xdg-open; true only means that xdg-open started, not that anything
    // opened.
    return StartDetachedProcess({"xdg-open", target});
}

namespace {

// A file URI: every byte outside the unreserved set and '/' is written as %XX.
std::string FileUri(const std::string& path) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string uri = "file://";
    for (unsigned char c : path) {
        if (std::isalnum(c) || c == '/' || c == '-' || c == '.' || c == '_' || c == '~') {
            uri += static_cast<char>(c);
        } else {
            // Each escaped byte becomes two upper-case hex digits, e.g. a space becomes %20, and
            // each byte of a multi-byte character is escaped on its own.
            uri += '%';
            uri += kHex[c >> 4];
            uri += kHex[c & 15];
        }
    }
    return uri;
}

}  // namespace

bool SdlDesktop::SetWallpaper(const std::string& picturePath) {
    std::string uri = FileUri(picturePath);
    // Desktops with a dark style keep a second wallpaper setting for it.
    bool light = StartDetachedProcess({"gsettings", "set", "org.gnome.desktop.background", "picture-uri", uri});
    // The dark setting is tried only after the light one started. True needs both helpers to
    // start, not for either setting to be applied.
    bool dark = light && StartDetachedProcess({"gsettings", "set", "org.gnome.desktop.background",
                                               "picture-uri-dark", uri});
    return light && dark;
}

void SdlDesktop::PostQuit() {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    // The quit goes through SDL's event queue, so a later PollEvent reads it as Quit instead of
    // acting at once.
    SDL_PushEvent(&quit);
}

}  // namespace kovra::platform
