/*
 * Lists a folder's entries with their kinds, and makes a path absolute, using plain POSIX calls
 * and string work. ListFolder classifies each entry by looking at both the entry and what it
 * points to, then sorts by name bytes. FullPath joins a relative path to the current folder and
 * folds "." and ".." as text, without touching the disk.
 */
#include "platform/FolderListing.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>

#include "platform/FileSystem.h"

namespace kovra::platform {

bool ListFolder(const std::string& diskPath, std::vector<FolderItem>& items) {
    items.clear();
    DIR* dir = opendir(diskPath.c_str());
    if (dir == nullptr) return false;
    while (dirent* entry = readdir(dir)) {
        std::string name = entry->d_name;
        if (name == "." || name == "..") continue;
        std::string path = diskPath + "/" + name;
        struct stat link {};
        struct stat target {};
        FolderItem item{name, FolderItem::Kind::Other};
        // Both calls must succeed, so a dangling link or an entry removed during the listing stays
        // Other. lstat tells whether the entry itself is a link; stat tells what it points to.
        if (lstat(path.c_str(), &link) == 0 && stat(path.c_str(), &target) == 0) {
            if (S_ISREG(target.st_mode)) item.kind = FolderItem::Kind::File;
            if (S_ISDIR(target.st_mode) && !S_ISLNK(link.st_mode))
                item.kind = FolderItem::Kind::Folder;
        }
        items.push_back(std::move(item));
    }
    closedir(dir);
    std::sort(items.begin(), items.end(),
              [](const FolderItem& a, const FolderItem& b) { return a.name < b.name; });
    return true;
}

std::string FullPath(const std::string& diskPath) {
    std::string joined = diskPath;
    if (joined.empty() || joined[0] != '/') {
        std::string current = CurrentFolder();
        if (current.empty()) return {};
        joined = current + "/" + diskPath;
    }
    std::vector<std::string> names;
    size_t start = 0;
    // The loop also runs when start equals the size, so a trailing '/' yields one empty name,
    // which is skipped. A ".." with nothing left to pop is dropped, so "/a/../.." gives "/".
    while (start <= joined.size()) {
        size_t end = joined.find('/', start);
        if (end == std::string::npos) end = joined.size();
        std::string name = joined.substr(start, end - start);
        if (name == "..") {
            if (!names.empty()) names.pop_back();
        } else if (!name.empty() && name != ".") {
            names.push_back(std::move(name));
        }
        start = end + 1;
    }
    std::string full;
    for (const auto& name : names) full += "/" + name;
    return full.empty() ? "/" : full;
}

}  // namespace kovra::platform
