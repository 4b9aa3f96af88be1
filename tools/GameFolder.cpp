/*
 * Opens a built game folder the way the engine does: it enters the folder, reads the definition,
 * then mounts the archives with settings taken from that definition. At the first step that fails
 * it logs a line and returns false.
 */
#include "GameFolder.h"

#include "data/SystemDefinition.h"
#include "data/SystemItems.h"
#include "fs/ArchiveMount.h"
#include "fs/CPack.h"
#include "platform/FileSystem.h"
#include "platform/HeadlessDesktop.h"
#include "platform/Log.h"

namespace kovra::tool {

bool OpenGameFolder(const std::string& folder, SystemDefinition& definition, CPack& pack) {
    if (!platform::SetCurrentFolder(folder)) {
        log::Error("cannot enter the game folder %s", folder.c_str());
        return false;
    }
    if (!ReadGameDefinition(definition)) {
        log::Error("%s holds no game definition (Config.pac)", folder.c_str());
        return false;
    }
    MainMountSettings settings;
    // Update archives are numbered 1 to 8, but the settings array counts from 0, so archive n goes
    // in slot n - 1.
    for (int n = 1; n <= 8; ++n)
        settings.updateArchives[static_cast<size_t>(n - 1)] = definition.UpdateArchiveName(n);
    settings.missingArchiveMessage = definition.Text(sysitem::kMissingArchiveMessage);
    settings.windowTitle = definition.WindowTitle();
    // Headless, the missing-archive box prints its text and answers Cancel.
    platform::HeadlessDesktop desktop;
    if (!MountMainArchives(pack, settings, desktop, nullptr)) {
        log::Error("the archives of %s cannot be mounted", folder.c_str());
        return false;
    }
    return true;
}

}  // namespace kovra::tool
