#pragma once
// Writes a file so that a crash never leaves it half written: the bytes go to a temporary
// file in the same folder, which replaces the real one only once it is complete and flushed.

#include <string>
#include <string_view>
#include <vector>

#include "fs/CFile.h"

namespace kovra {

class CAtomicFile {
public:
    CAtomicFile() = default;
    /// An uncommitted file is thrown away; the old file stays as it was.
    ~CAtomicFile() { Discard(); }
    CAtomicFile(const CAtomicFile&) = delete;
    CAtomicFile& operator=(const CAtomicFile&) = delete;

    /// Starts writing the file at an engine path (Shift-JIS, '\' between folders).
    bool Open(std::string_view enginePath);
    /// Starts writing the file at a disk path.
    bool OpenDiskFile(const std::string& diskPath);

    CFile& File() { return file_; }

    /// Flushes the temporary file and puts it in place of the target. False, with the old
    /// file untouched, when any write failed.
    bool Commit();
    void Discard();

    /// A file that could not be read is about to be written over: it is kept as NAME.damaged
    /// (replacing an older one), so what it held can still be recovered. Logs where it went.
    static void KeepDamaged(const std::string& diskPath);

    /// Writes a whole disk file at once: open, write, commit.
    static bool WriteWholeDiskFile(const std::string& diskPath, const std::vector<uint8_t>& bytes);

private:
    CFile file_;
    std::string target_;
    std::string temporary_;
};

}  // namespace kovra
