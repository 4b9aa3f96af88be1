/*
 * Wraps a POSIX descriptor with positioned reads and writes (pread, pwrite), so no shared file
 * offset is involved; fd_ of -1 marks a closed file and every call checks it.
 */
#include "platform/DiskFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <limits>

namespace kovra::platform {

bool DiskFile::Open(const std::string& diskPath, Mode mode) {
    // Reopening first closes any descriptor already held.
    Close();
    int flags = mode == Mode::Read ? O_RDONLY : (O_WRONLY | O_CREAT | O_TRUNC);
    // An open interrupted by a signal is retried.
    do {
        fd_ = open(diskPath.c_str(), flags | O_CLOEXEC, 0666);
    } while (fd_ < 0 && errno == EINTR);
    if (fd_ >= 0 && mode == Mode::Read) {
        // Folders open for reading on Linux but are no files.
        struct stat info {};
        // Close sets fd_ to -1, so Open returns false for a folder.
        if (fstat(fd_, &info) != 0 || !S_ISREG(info.st_mode)) Close();
    }
    return fd_ >= 0;
}

void DiskFile::Close() {
    if (fd_ >= 0) close(fd_);
    fd_ = -1;
}

uint64_t DiskFile::Size() const {
    struct stat info {};
    if (fd_ < 0 || fstat(fd_, &info) != 0) return 0;
    return static_cast<uint64_t>(info.st_size);
}

size_t DiskFile::ReadAt(uint64_t offset, void* destination, size_t count) const {
    // A larger offset would turn negative as off_t.
    if (fd_ < 0 || offset > static_cast<uint64_t>(std::numeric_limits<off_t>::max())) return 0;
    auto* out = static_cast<char*>(destination);
    size_t done = 0;
    while (done < count) {
        ssize_t got = pread(fd_, out + done, count - done, static_cast<off_t>(offset + done));
        if (got < 0 && errno == EINTR) continue;
        // 0 is end of file: the bytes read so far are returned.
        if (got <= 0) break;
        done += static_cast<size_t>(got);
    }
    return done;
}

bool DiskFile::WriteAt(uint64_t offset, const void* source, size_t count) {
    if (fd_ < 0 || offset > static_cast<uint64_t>(std::numeric_limits<off_t>::max())) return false;
    const auto* in = static_cast<const char*>(source);
    size_t done = 0;
    while (done < count) {
        ssize_t put = pwrite(fd_, in + done, count - done, static_cast<off_t>(offset + done));
        if (put < 0 && errno == EINTR) continue;
        // A write of 0 bytes counts as failure, so the loop cannot spin forever.
        if (put <= 0) return false;
        done += static_cast<size_t>(put);
    }
    return true;
}

bool DiskFile::Sync() { return fd_ >= 0 && fsync(fd_) == 0; }

}  // namespace kovra::platform
