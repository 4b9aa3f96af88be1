/*
 * Maps the engine's Shift-JIS paths onto a POSIX file system and supplies the folder, file and
 * temporary-file helpers built on it. ToDiskPath converts to UTF-8, splits on both slash kinds
 * and, name by name, takes a folder entry differing only in ASCII case when the exact name is
 * absent; ToContainedDiskPath first rejects absolute paths, empty, "." and ".." parts and control
 * characters. MakeFolder and ReplaceFile fsync the parent folder so a new name survives a crash,
 * and CreateUniqueFile, ReplaceFile and RemoveLeftoverTemporaries together serve writing a
 * temporary file and renaming it over the target.
 */
#include "platform/FileSystem.h"

#include <dirent.h>
#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "platform/Log.h"
#include "platform/TextCodec.h"

namespace kovra::platform {

std::string ProgramFolder() {
    std::vector<char> buffer(4096);
    // readlink does not terminate the text, so the length it returns is used; the result keeps its
    // trailing slash: /opt/game/kovra gives /opt/game/.
    ssize_t length = readlink("/proc/self/exe", buffer.data(), buffer.size() - 1);
    if (length <= 0) return {};
    std::string path(buffer.data(), static_cast<size_t>(length));
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string CurrentFolder() {
    std::vector<char> buffer(4096);
    // Empty when the current folder cannot be read, for example when its path is longer than the
    // buffer.
    if (getcwd(buffer.data(), buffer.size()) == nullptr) return {};
    return buffer.data();
}

bool SetCurrentFolder(const std::string& diskPath) { return chdir(diskPath.c_str()) == 0; }

namespace {

// The folder part of a path ("." for a bare name).
std::string FolderOf(const std::string& diskPath) {
    size_t slash = diskPath.rfind('/');
    if (slash == std::string::npos) return ".";
    // "/a" gives "/", and "a/b/c" gives "a/b".
    return slash == 0 ? "/" : diskPath.substr(0, slash);
}

// A new or renamed name lasts through a power cut only once its folder is on disk too.
void SyncFolder(const std::string& folder) {
    // A folder that cannot be opened is skipped silently; only a failed fsync is logged.
    int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    if (fsync(fd) != 0) log::Warning("cannot flush the folder %s to disk", folder.c_str());
    close(fd);
}

}  // namespace

bool MakeFolder(const std::string& diskPath) {
    if (mkdir(diskPath.c_str(), 0777) == 0) {
        SyncFolder(FolderOf(diskPath));
        return true;
    }
    // An existing entry counts as success only when it is a folder; a file of that name gives
    // false.
    return errno == EEXIST && IsFolder(diskPath);
}

bool IsFolder(const std::string& diskPath) {
    struct stat info {};
    return stat(diskPath.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool IsFile(const std::string& diskPath) {
    struct stat info {};
    return stat(diskPath.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

int64_t ModificationTime(const std::string& diskPath) {
    struct stat info {};
    if (stat(diskPath.c_str(), &info) != 0) return -1;
    // Nanoseconds since the epoch; -1 when the path cannot be examined.
    return int64_t{info.st_mtim.tv_sec} * 1'000'000'000 + info.st_mtim.tv_nsec;
}

bool IsWritableFolder(const std::string& diskPath) {
    // A folder counts as writable only when a file can really be created in it; the probe is
    // removed at once.
    std::string probe = CreateUniqueFile(diskPath + "/.kovra-write-test");
    if (probe.empty()) return false;
    RemoveFile(probe);
    return true;
}

bool RemoveFile(const std::string& diskPath) { return unlink(diskPath.c_str()) == 0; }

bool ReplaceFile(const std::string& from, const std::string& to) {
    // POSIX rename replaces an existing target in one step on the same file system.
    if (std::rename(from.c_str(), to.c_str()) == 0) {
        SyncFolder(FolderOf(to));
        return true;
    }
    log::Error("cannot rename %s to %s", from.c_str(), to.c_str());
    return false;
}

std::string CreateUniqueFile(const std::string& prefix) {
    std::string name = prefix + ".XXXXXX";
    // mkstemp replaces the six X characters in `name` in place.
    int fd = mkstemp(name.data());
    if (fd < 0) return {};
    // mkstemp makes the file private; a file that replaces another gets the permissions any
    // new file would have.
    mode_t mask = umask(0);
    umask(mask);
    fchmod(fd, 0666 & ~mask);
    close(fd);
    return name;
}

void RemoveLeftoverTemporaries(const std::string& folder) {
    DIR* dir = opendir(folder.c_str());
    if (dir == nullptr) return;
    std::vector<std::string> leftovers;
    // Names are collected first and removed only after the folder is closed, so it is not changed
    // while it is read.
    while (dirent* entry = readdir(dir)) {
        std::string name = entry->d_name;
        // "NAME.tmp." and the six characters mkstemp adds.
        if (name.size() > 11 && name.compare(name.size() - 11, 5, ".tmp.") == 0) leftovers.push_back(name);
    }
    closedir(dir);
    for (const std::string& name : leftovers) {
        std::string path = folder + "/" + name;
        struct stat info {};
        // lstat, so a link or a folder with a matching name is left alone.
        if (lstat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && RemoveFile(path)) {
            log::Info("removed %s, left by an interrupted write", PathForLog(path).c_str());
        }
    }
}

std::string PathForLog(const std::string& diskPath) {
    std::string current = CurrentFolder();
    // The current folder is removed only before a '/': with /home/a, "/home/a/b.sav" gives "b.sav"
    // and "/home/ab" stays whole; "/" is excluded.
    if (!current.empty() && current != "/" && diskPath.size() > current.size() + 1 &&
        diskPath.compare(0, current.size(), current) == 0 && diskPath[current.size()] == '/') {
        return diskPath.substr(current.size() + 1);
    }
    return diskPath;
}

std::string UserDataFolder() {
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    // A relative XDG_DATA_HOME is ignored; empty when neither variable helps.
    if (dataHome != nullptr && dataHome[0] == '/') return dataHome;
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] != '\0') return std::string(home) + "/.local/share";
    return {};
}

std::string SafeFileName(std::string_view sjis) {
    // Slashes, backslashes and control bytes become '_'; "" gives "_" and ".." gives "_..".
    std::string name = text::SjisToUtf8Lossy(sjis);
    for (char& c : name) {
        if (c == '/' || c == '\\' || static_cast<unsigned char>(c) < 0x20) c = '_';
    }
    if (name.empty() || name == "." || name == "..") name = "_" + name;
    return name;
}

namespace {

// Finds the entry of `folder` whose name equals `name` ignoring ASCII case.
std::string FindIgnoringCase(const std::string& folder, const std::string& name) {
    // An empty folder means the current one; among several names differing only in case, the first
    // readdir returns wins.
    DIR* dir = opendir(folder.empty() ? "." : folder.c_str());
    if (dir == nullptr) return {};
    std::string found;
    while (dirent* entry = readdir(dir)) {
        if (strcasecmp(entry->d_name, name.c_str()) == 0) {
            found = entry->d_name;
            break;
        }
    }
    closedir(dir);
    return found;
}

}  // namespace

std::string ToDiskPath(std::string_view enginePath) {
    std::string utf8;
    // Empty when the name does not convert.
    if (!text::SjisToUtf8(enginePath, utf8)) return {};
    // Backslashes are converted only now: inside Shift-JIS a trail byte may be 0x5C.
    std::string path;
    size_t start = 0;
    // A leading separator of either kind makes the path absolute.
    if (!utf8.empty() && (utf8[0] == '/' || utf8[0] == '\\')) {
        path = "/";
        start = 1;
    }
    // The <= lets the part after the last separator be handled; empty parts from doubled or
    // trailing separators are skipped.
    while (start <= utf8.size()) {
        size_t end = utf8.find_first_of("/\\", start);
        if (end == std::string::npos) end = utf8.size();
        std::string name = utf8.substr(start, end - start);
        if (!name.empty()) {
            bool needsSlash = !path.empty() && path.back() != '/';
            std::string candidate = path + (needsSlash ? "/" : "") + name;
            // Case is searched only when the exact name is missing: "DATA\Save.dat" with a folder
            // "data" gives "data/Save.dat".
            if (access(candidate.c_str(), F_OK) != 0 && name != "." && name != "..") {
                std::string actual = FindIgnoringCase(path, name);
                // When nothing matches, the name stays as given, so a file to be created still
                // gets a path.
                if (!actual.empty()) candidate = path + (needsSlash ? "/" : "") + actual;
            }
            path = std::move(candidate);
        }
        start = end + 1;
    }
    return path;
}

std::string ToContainedDiskPath(std::string_view enginePath, bool bareName) {
    std::string utf8;
    if (enginePath.empty() || !text::SjisToUtf8(enginePath, utf8)) return {};
    // Checked after conversion, where a separator byte can no longer be half a character.
    size_t start = 0;
    while (start <= utf8.size()) {
        size_t end = utf8.find_first_of("/\\", start);
        if (end == std::string::npos) end = utf8.size();
        std::string_view name(utf8.data() + start, end - start);
        // An empty part also covers leading, trailing and doubled separators.
        if (name.empty() || name == "." || name == "..") return {};
        for (unsigned char c : name) {
            if (c < 0x20 || c == 0x7F) return {};
        }
        // With bareName, any separator at all rejects the path.
        if (end < utf8.size() && bareName) return {};
        start = end + 1;
    }
    return ToDiskPath(enginePath);
}

}  // namespace kovra::platform
