#pragma once
// Listing folders and naming files in full, for the archive set's loose files.

#include <cstdint>
#include <string>
#include <vector>

namespace kovra::platform {

struct FolderItem {
    enum class Kind { File, Folder, Other };
    std::string name;  // UTF-8, without the folder
    Kind kind = Kind::Other;
};

/// The entries of a folder except "." and "..", sorted by name bytes so that every run sees
/// them in the same order. A link to a folder counts as Other, so a listing never loops;
/// a link to a file counts as a File. False when the folder cannot be listed.
bool ListFolder(const std::string& diskPath, std::vector<FolderItem>& items);

/// The path made absolute against the current folder ("." and ".." names dropped, links
/// not resolved); "" when the current folder is unknown.
std::string FullPath(const std::string& diskPath);

}  // namespace kovra::platform
