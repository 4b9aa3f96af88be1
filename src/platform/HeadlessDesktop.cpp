/*
 * Implements the desktop interface without a display. Events wait in a first-in, first-out queue
 * that PushEvent and PostQuit fill and PollEvent drains. Message box texts, documents and
 * wallpapers are recorded in lists that tests read back. Message boxes print to stderr and answer
 * at once.
 */
#include "platform/HeadlessDesktop.h"

#include <cstdio>

#include "platform/HeadlessWindow.h"
#include "platform/Log.h"
#include "platform/TextCodec.h"

namespace kovra::platform {

std::unique_ptr<IWindow> HeadlessDesktop::CreateMainWindow(std::string_view titleSjis, int width,
                                                           int height) {
    return std::make_unique<HeadlessWindow>(titleSjis, width, height);
}

MessageBoxResult HeadlessDesktop::ShowMessageBox(IWindow*, std::string_view textSjis,
                                                 std::string_view captionSjis,
                                                 MessageBoxButtons buttons, MessageBoxIcon) {
    // The raw Shift-JIS text is kept before conversion, so tests compare the exact bytes that were
    // shown.
    messageBoxTexts_.emplace_back(textSjis);
    std::string caption = text::SjisToUtf8Lossy(captionSjis);
    // With an empty caption the ": " separator is left out, so only the text is printed.
    std::fprintf(stderr, "%s%s%s\n", caption.c_str(), caption.empty() ? "" : ": ",
                 text::SjisToUtf8Lossy(textSjis).c_str());
    // Nobody can answer, so the reply is whatever SafeDefault gives for these buttons.
    return SafeDefault(buttons);
}

bool HeadlessDesktop::PollEvent(PlatformEvent& event) {
    if (events_.empty()) return false;
    event = events_.front();
    events_.pop_front();
    return true;
}

// A default PlatformEvent is queued behind any events already pushed, so those are polled first.
void HeadlessDesktop::PostQuit() { events_.push_back(PlatformEvent{}); }

// A single full-HD screen.
void HeadlessDesktop::GetVirtualDesktopSize(int& width, int& height) const {
    width = 1920;
    height = 1080;
}

void HeadlessDesktop::GetUsableDesktopSize(int& width, int& height) const {
    width = usableWidth_;
    height = usableHeight_;
}

bool HeadlessDesktop::OpenDocument(const std::string& target) {
    log::Info("headless: not opening %s", target.c_str());
    openedDocuments_.push_back(target);
    // Reports success although nothing is opened, so callers carry on as if a desktop had handled
    // it.
    return true;
}

bool HeadlessDesktop::SetWallpaper(const std::string& picturePath) {
    log::Info("headless: not setting the wallpaper to %s", picturePath.c_str());
    wallpapers_.push_back(picturePath);
    return true;
}

}  // namespace kovra::platform
