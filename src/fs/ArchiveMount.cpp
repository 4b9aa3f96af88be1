/*
 * Mounts archives into a CPack in two start-up sequences. MountMainArchives walks the list from
 * BuildArchiveMountTable and hands each row to MountRow. MountRow tries the archive beside the
 * program, then its folder, then the same two on the game disc. The disc root comes from the
 * DiscFinder and is shared across rows through the caller's discRoot.
 * ReadThroughConfigurationArchive mounts Config.pac into a temporary pack twice, the second time
 * behind the update archives named by the first read.
 */
#include "fs/ArchiveMount.h"

#include "platform/FileSystem.h"
#include "platform/Log.h"
#include "platform/TextCodec.h"
#include "platform/VolumeSearch.h"

namespace kovra {
namespace {

constexpr const char* kConfigArchive = "Config.pac";

bool MountArchive(CPack& pack, const std::string& enginePath) {
    return pack.Mount(platform::ToDiskPath(enginePath));
}

bool AddFolder(CPack& pack, const std::string& enginePath) {
    return pack.AddFolder(platform::ToDiskPath(enginePath));
}

// Steps 1 to 5 for one row: here, the folder, the disc (searched for at most until found).
bool MountRow(CPack& pack, const ArchiveMountRow& row, const std::string& label,
              const DiscFinder& findDisc, std::string& discRoot) {
    if (MountArchive(pack, row.name + ".pac")) return true;
    if (row.folderFallback && AddFolder(pack, row.name)) return true;
    // The disc is searched only while no root is known. After a failed search, each later row, and
    // each retry after OK in the missing-archive box, searches again; once found, the root is
    // reused without another search.
    if (discRoot.empty() && !label.empty()) discRoot = findDisc(label);
    if (discRoot.empty()) return false;
    if (MountArchive(pack, JoinEnginePath(discRoot, row.name + ".pac"))) return true;
    return row.folderFallback && AddFolder(pack, JoinEnginePath(discRoot, row.name));
}

}  // namespace

std::vector<ArchiveMountRow> BuildArchiveMountTable(const UpdateArchiveNames& updates) {
    std::vector<ArchiveMountRow> rows;
    // Reverse iteration puts the eighth update name first. Update rows are neither required nor
    // given a folder fallback, so a missing one is passed over quietly.
    for (auto name = updates.rbegin(); name != updates.rend(); ++name)
        rows.push_back({*name, false, false});
    // Fields are name, folderFallback, required. Only "Movie" may be a plain folder. Every row
    // except Movie, Thumbnail and Update brings up the box when it is missing.
    rows.insert(rows.end(), {
                                {"Voice", false, true},
                                {"Stand", false, true},
                                {"Face", false, true},
                                {"Thumbnail", false, false},
                                {"Update", false, false},
                                {"System", false, true},
                                {"Script", false, true},
                                {"Bgm", false, true},
                                {"Visual", false, true},
                                {"Movie", true, false},
                                {"Se", false, true},
                                {"Config", false, true},
                                {"", false, false},
                            });
    return rows;
}

std::string FindDiscRoot(std::string_view label) {
    std::string utf8Label;
    // The label arrives in Shift-JIS while the volume search works in UTF-8. The mount point is
    // turned back into Shift-JIS so MountRow can join it as an engine path. A failed conversion
    // either way counts as no disc.
    if (!text::SjisToUtf8(label, utf8Label)) return {};
    std::string mountPoint = platform::FindMountedVolume(utf8Label);
    std::string root;
    if (mountPoint.empty() || !text::Utf8ToSjis(mountPoint, root)) return {};
    log::Info("game disc found at %s", mountPoint.c_str());
    return root;
}

bool MountMainArchives(CPack& pack, const MainMountSettings& settings, platform::IDesktop& desktop,
                       platform::IWindow* owner, const DiscFinder& findDisc) {
    std::string discRoot;
    for (const ArchiveMountRow& row : BuildArchiveMountTable(settings.updateArchives)) {
        if (row.name.empty()) break;
        while (!MountRow(pack, row, settings.discVolumeLabel, findDisc, discRoot)) {
            if (!row.required) break;
            // A file that is there but cannot be mounted is damaged; the reason was logged.
            if (platform::IsFile(platform::ToDiskPath(row.name + ".pac"))) {
                log::Error("%s.pac is damaged and cannot be used", log::Printable(row.name).c_str());
            } else {
                log::Error("%s.pac not found here or on a disc", log::Printable(row.name).c_str());
            }
            auto answer = desktop.ShowMessageBox(
                owner, settings.missingArchiveMessage, settings.windowTitle,
                platform::MessageBoxButtons::OkCancel, platform::MessageBoxIcon::Warning);
            if (answer != platform::MessageBoxResult::Ok) return false;
        }
    }
    return true;
}

bool ReadThroughConfigurationArchive(const DefinitionReader& readDefinition) {
    CPack pack;
    if (!MountArchive(pack, kConfigArchive)) {
        log::Error("%s cannot be mounted", kConfigArchive);
        return false;
    }
    UpdateArchiveNames updates;
    if (!readDefinition(pack, false, updates)) return false;
    pack.Reset();
    for (auto name = updates.rbegin(); name != updates.rend(); ++name) {
        // Empty names are skipped rather than ending the list. An update archive that fails to
        // mount is passed over; only Config.pac must mount.
        if (!name->empty()) MountArchive(pack, *name + ".pac");
    }
    if (!MountArchive(pack, kConfigArchive)) {
        log::Error("%s cannot be mounted", kConfigArchive);
        return false;
    }
    return readDefinition(pack, true, updates);
}

}  // namespace kovra
