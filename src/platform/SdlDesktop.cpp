#include "platform/SdlDesktop.h"

#include <cstdlib>

#include "platform/Log.h"
#include "platform/SdlKeyMap.h"
#include "platform/SdlWindow.h"
#include "platform/TextCodec.h"

namespace kovra::platform {

std::unique_ptr<IDesktop> CreateSdlDesktop(std::string& error) {
    auto desktop = std::make_unique<SdlDesktop>();
    if (!desktop->Start(error)) return nullptr;
    return desktop;
}

SdlDesktop::~SdlDesktop() {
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
    if (!chosen && !IsSet("DISPLAY") && !IsSet("WAYLAND_DISPLAY")) {
        error = std::string("no display available (neither DISPLAY nor WAYLAND_DISPLAY is set)") + advice;
        return false;
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("no display available (") + SDL_GetError() + ")" + advice;
        return false;
    }
    started_ = true;
    std::string driver = SDL_GetCurrentVideoDriver();
    if (!chosen && (driver == "offscreen" || driver == "dummy")) {
        error = "no display available (only SDL's " + driver + " driver started)" + advice;
        return false;
    }
    // Closing the window asks the game first; only an explicit quit ends the program.
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    return true;
}

std::unique_ptr<IWindow> SdlDesktop::CreateMainWindow(std::string_view titleSjis, int width,
                                                      int height) {
    SDL_Window* window =
        SDL_CreateWindow(text::SjisToUtf8Lossy(titleSjis).c_str(), SDL_WINDOWPOS_CENTERED,
                         SDL_WINDOWPOS_CENTERED, width, height, SDL_WINDOW_HIDDEN);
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
    auto* sdlOwner = dynamic_cast<SdlWindow*>(owner);
    SDL_MessageBoxData box = {flags, sdlOwner != nullptr ? sdlOwner->Handle() : nullptr,
                              caption.c_str(), text.c_str(), count, data, nullptr};
    int chosen = -1;
    if (SDL_ShowMessageBox(&box, &chosen) != 0 || chosen < 0) {
        // No way to ask: say it on stderr and take the answer that changes nothing.
        log::Info("%s", text.c_str());
        return SafeDefault(buttons);
    }
    return static_cast<MessageBoxResult>(chosen);
}

bool SdlDesktop::PollEvent(PlatformEvent& event) {
    SDL_Event sdl;
    while (SDL_PollEvent(&sdl) != 0) {
        event = PlatformEvent{};
        switch (sdl.type) {
            case SDL_QUIT:
                // Posted by PostQuit or raised by SIGINT/SIGTERM; closing the window is a
                // close request instead (see Start).
                event.type = PlatformEvent::Type::Quit;
                return true;
            case SDL_WINDOWEVENT:
                switch (sdl.window.event) {
                    case SDL_WINDOWEVENT_CLOSE: event.type = PlatformEvent::Type::CloseRequest; return true;
                    case SDL_WINDOWEVENT_FOCUS_GAINED:
                        event.type = PlatformEvent::Type::Activated;
                        return true;
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                        event.type = PlatformEvent::Type::Deactivated;
                        return true;
                    default: continue;
                }
            case SDL_KEYDOWN:
            case SDL_KEYUP:
                event.type = sdl.type == SDL_KEYDOWN ? PlatformEvent::Type::KeyDown
                                                     : PlatformEvent::Type::KeyUp;
                event.key = KeyCodeFromScancode(sdl.key.keysym.scancode);
                event.repeat = sdl.key.repeat != 0;
                if (event.key == key::kNone) continue;
                return true;
            case SDL_MOUSEMOTION:
                event.type = PlatformEvent::Type::MouseMove;
                event.x = sdl.motion.x;
                event.y = sdl.motion.y;
                return true;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                event.type = sdl.type == SDL_MOUSEBUTTONDOWN ? PlatformEvent::Type::MouseButtonDown
                                                             : PlatformEvent::Type::MouseButtonUp;
                event.button = sdl.button.button;
                event.x = sdl.button.x;
                event.y = sdl.button.y;
                return true;
            case SDL_MOUSEWHEEL:
                event.type = PlatformEvent::Type::MouseWheel;
                event.wheel = sdl.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -sdl.wheel.y : sdl.wheel.y;
                if (event.wheel == 0) continue;
                return true;
            default: continue;
        }
    }
    return false;
}

void SdlDesktop::PostQuit() {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
}

}  // namespace kovra::platform
