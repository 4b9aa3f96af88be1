/*
 * Builds a lock-file path from the instance name and holds an exclusive, non-blocking flock on it.
 * The descriptor stays open in fd_ until destruction, so the lock lasts as long as the object.
 */
#include "platform/InstanceLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "platform/Log.h"

namespace kovra::platform {

InstanceLock::~InstanceLock() {
    if (fd_ >= 0) close(fd_);
}

std::string InstanceLock::LockPath(std::string_view instanceName) {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    // The runtime folder is used only when it is an absolute path; otherwise /tmp.
    std::string folder = runtime != nullptr && runtime[0] == '/' ? runtime : "/tmp";
    std::string name = "kovra-";
    for (unsigned char c : instanceName) {
        bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                     c == '_' || c == '-';
        if (plain) {
            name += static_cast<char>(c);
        } else {
            char escaped[4];
            // Four bytes hold '%', two hex digits and the terminator: a space (0x20) becomes
            // "%20".
            std::snprintf(escaped, sizeof escaped, "%%%02X", c);
            name += escaped;
        }
    }
    return folder + "/" + name + ".lock";
}

InstanceLock::Result InstanceLock::Acquire(std::string_view instanceName) {
    std::string path = LockPath(instanceName);
    // O_CLOEXEC keeps launched programs from inheriting the descriptor and with it the lock.
    int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) {
        log::Warning("cannot create the instance lock %s", path.c_str());
        return Result::Unavailable;
    }
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Only EWOULDBLOCK means another holder; any other flock failure counts as Unavailable.
        bool held = errno == EWOULDBLOCK;
        close(fd);
        return held ? Result::HeldElsewhere : Result::Unavailable;
    }
    // A repeated successful Acquire closes the earlier descriptor, releasing the lock it held.
    if (fd_ >= 0) close(fd_);
    fd_ = fd;
    return Result::Acquired;
}

}  // namespace kovra::platform
