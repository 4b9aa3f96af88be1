#pragma once
// The two mount sequences of start-up: the temporary set that reads the game definition
// from the configuration archive, and the engine's main set with its override order, the
// "Movie" folder, the game disc and the missing-archive box.

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "fs/CPack.h"
#include "platform/Desktop.h"

namespace kovra {

/// The game definition's update archive names (Shift-JIS, without ".pac"), first to eighth.
using UpdateArchiveNames = std::array<std::string, 8>;

struct ArchiveMountRow {
    std::string name;  // Shift-JIS, without ".pac"; an empty name ends the list
    bool folderFallback = false;
    bool required = false;
};

/// The main mount list: the eight update archives from the eighth to the first, then the
/// standard archives, then the empty row that ends it.
std::vector<ArchiveMountRow> BuildArchiveMountTable(const UpdateArchiveNames& updates);

struct MainMountSettings {
    UpdateArchiveNames updateArchives;
    std::string discVolumeLabel;        // Shift-JIS
    std::string missingArchiveMessage;  // Shift-JIS
    std::string windowTitle;            // Shift-JIS
};

/// Looks for the mounted game disc by its volume label (Shift-JIS, compared ignoring ASCII
/// case); returns its root as an engine path, or "" when it is not mounted.
using DiscFinder = std::function<std::string(std::string_view label)>;
std::string FindDiscRoot(std::string_view label);

/// Mounts the main list into `pack`, relative to the current folder. A row that is missing
/// here is looked for in its folder (where allowed) and on the disc; a required row found
/// nowhere shows the missing-archive box, where OK tries the row again and Cancel makes the
/// mount fail. Stops at the first empty name, so an empty eighth update name mounts nothing.
bool MountMainArchives(CPack& pack, const MainMountSettings& settings, platform::IDesktop& desktop,
                       platform::IWindow* owner, const DiscFinder& findDisc = FindDiscRoot);

/// Reads the game definition through a temporary set. `readDefinition` is called first on
/// "Config.pac" alone and must fill the update names; then the update archives are mounted
/// ahead of "Config.pac" (eighth first) and it is called again with `final` set, so that an
/// update archive can bring a newer definition and tables. False when "Config.pac" cannot
/// be mounted or a read fails.
using DefinitionReader =
    std::function<bool(const CPack& pack, bool final, UpdateArchiveNames& updates)>;
bool ReadThroughConfigurationArchive(const DefinitionReader& readDefinition);

}  // namespace kovra
