#pragma once
// Keeps a second copy of the same game from running: an exclusive lock on a file named
// after the game's instance name, held until the process ends.

#include <string>
#include <string_view>

namespace kovra::platform {

class InstanceLock {
public:
    enum class Result { Acquired, HeldElsewhere, Unavailable };

    InstanceLock() = default;
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    /// Takes the lock for `instanceName` (Shift-JIS). Unavailable means the lock file could
    /// not be made at all; the caller decides whether to run without it.
    Result Acquire(std::string_view instanceName);

    /// The lock file used for an instance name. The name comes from game data, so every byte
    /// outside [A-Za-z0-9_-] is written as %XX and the name can never leave the folder.
    static std::string LockPath(std::string_view instanceName);

private:
    int fd_ = -1;
};

}  // namespace kovra::platform
