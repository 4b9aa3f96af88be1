#include "app/ProgramEntry.h"

#include "app/CKovra.h"
#include "app/CMain.h"
#include "app/EngineContext.h"
#include "app/SystemTexts.h"
#include "platform/FileSystem.h"
#include "platform/InstanceLock.h"
#include "platform/Log.h"

namespace kovra {

bool LoadGameDefinition(EngineContext& context) {
    if (!platform::IsFile(platform::ToDiskPath("Config.pac"))) {
        log::Error("Config.pac not found in %s", platform::CurrentFolder().c_str());
        return false;
    }
    return ReadGameDefinition(context.system);
}

int RunProgramEntry(EngineContext& context) {
    if (!LoadGameDefinition(context)) {
        context.desktop->ShowMessageBox(nullptr, texts::kConfigLoadFailed, "",
                                        platform::MessageBoxButtons::Ok,
                                        platform::MessageBoxIcon::None);
        return 0;
    }

    // Held until the process ends.
    static platform::InstanceLock instanceLock;
    if (instanceLock.Acquire(context.system.InstanceName()) == platform::InstanceLock::Result::HeldElsewhere) {
        log::Debug("another copy of this game is running");
        return 0;
    }

    CKovra app(context);
    if (app.Init()) app.RunMessageLoop();
    if (!context.options.dumpStateFile.empty() && context.main != nullptr) {
        context.main->WriteStateDump(context.options.dumpStateFile);
    }
    app.Exit();

    if (!context.options.screenshotFile.empty()) {
        log::Warning("--screenshot: no frame was presented, nothing written");
    }
    return 0;
}

}  // namespace kovra
