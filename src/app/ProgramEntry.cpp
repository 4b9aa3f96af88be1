/*
 * Starts the game in the current folder: checks for and reads Config.pac, refuses screen sizes
 * outside 1..kMaxGameSide a side, takes the single-instance lock, then runs CKovra's start-up and
 * message loop. The --dump-state and --screenshot files are written after the loop ends but before
 * app.Exit.
 */
#include "app/ProgramEntry.h"

#include "app/CKovra.h"
#include "app/CMain.h"
#include "app/EngineContext.h"
#include "app/SystemTexts.h"
#include "platform/FileSystem.h"
#include "platform/InstanceLock.h"
#include "platform/Log.h"

namespace kovra {

namespace {
constexpr int kMaxGameSide = 16384;
}  // namespace

bool LoadGameDefinition(EngineContext& context) {
    // Checked before reading so the log can name the folder that lacks it.
    if (!platform::IsFile(platform::ToDiskPath("Config.pac"))) {
        log::Error("Config.pac not found in %s", platform::CurrentFolder().c_str());
        return false;
    }
    if (!ReadGameDefinition(context.system)) return false;
    // Every screen, work surface and window is made at this size.
    int width = context.system.GameWidth(), height = context.system.GameHeight();
    if (width <= 0 || height <= 0 || width > kMaxGameSide || height > kMaxGameSide) {
        log::Error("the game definition's screen size %d x %d is not within 1 to %d pixels a side", width,
                   height, kMaxGameSide);
        return false;
    }
    return true;
}

int RunProgramEntry(EngineContext& context) {
    if (!LoadGameDefinition(context)) {
        context.desktop->ShowMessageBox(nullptr, texts::kConfigLoadFailed, "",
                                        platform::MessageBoxButtons::Ok,
                                        platform::MessageBoxIcon::None);
        return kExitFailed;
    }

    // Held until the process ends.
    static platform::InstanceLock instanceLock;
    const std::string instance = context.system.InstanceName();
    // Only HeldElsewhere stops the start; other results of Acquire let the game run.
    if (instanceLock.Acquire(instance) == platform::InstanceLock::Result::HeldElsewhere) {
        log::Error("another copy of this game is running (it holds %s); this one does not start",
                   platform::InstanceLock::LockPath(instance).c_str());
        return kExitAnotherCopy;
    }

    CKovra app(context);
    const bool started = app.Init();
    if (started) app.RunMessageLoop();
    // Written even after a failed Init, as long as the main object exists.
    if (!context.options.dumpStateFile.empty() && context.main != nullptr) {
        context.main->WriteStateDump(context.options.dumpStateFile);
    }
    if (!context.options.screenshotFile.empty()) {
        if (!context.draw) {
            log::Warning("--screenshot: the game showed no screen, nothing written");
        } else if (!context.draw->GetScreenSurface().SavePng(context.options.screenshotFile, false)) {
            log::Error("--screenshot: cannot write %s", context.options.screenshotFile.c_str());
        }
    }
    app.Exit();
    // The exit code depends only on whether Init succeeded, not on how the loop ended.
    return started ? kExitRan : kExitFailed;
}

}  // namespace kovra
