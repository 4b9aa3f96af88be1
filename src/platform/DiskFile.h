#pragma once
// An open file on disk, read and written at explicit offsets. The file layer above keeps
// the positions, so two readers of one archive never disturb each other.

#include <cstddef>
#include <cstdint>
#include <string>

namespace kovra::platform {

class DiskFile {
public:
    enum class Mode { Read, Write };

    DiskFile() = default;
    ~DiskFile() { Close(); }
    DiskFile(const DiskFile&) = delete;
    DiskFile& operator=(const DiskFile&) = delete;

    /// Read opens an existing file; Write creates the file or empties an existing one.
    bool Open(const std::string& diskPath, Mode mode);
    void Close();
    bool IsOpen() const { return fd_ >= 0; }

    /// Current length of the file, 0 when it cannot be told.
    uint64_t Size() const;
    /// Reads up to `count` bytes at `offset`; returns how many were read (0 on an error).
    size_t ReadAt(uint64_t offset, void* destination, size_t count) const;
    /// Writes all `count` bytes at `offset`; false when that was not possible.
    bool WriteAt(uint64_t offset, const void* source, size_t count);
    /// Pushes written bytes to the storage device.
    bool Sync();

private:
    int fd_ = -1;
};

}  // namespace kovra::platform
