/*
 * Writes a file through a temporary beside it. Open or OpenDiskFile creates the temporary, and the
 * caller writes through File(). Commit then moves it over the target or removes it. Discard, also
 * run by the destructor, drops an unfinished one.
 */
#include "fs/CAtomicFile.h"

#include "platform/FileSystem.h"
#include "platform/Log.h"

namespace kovra {

bool CAtomicFile::Open(std::string_view enginePath) {
    std::string diskPath = platform::ToDiskPath(enginePath);
    if (diskPath.empty()) {
        log::Error("cannot write %s: the name does not convert", log::Printable(enginePath).c_str());
        return false;
    }
    return OpenDiskFile(diskPath);
}

bool CAtomicFile::OpenDiskFile(const std::string& diskPath) {
    // Any earlier uncommitted temporary is removed before a new one is made.
    Discard();
    temporary_ = platform::CreateUniqueFile(diskPath + ".tmp");
    if (temporary_.empty() || !file_.OpenDiskFile(temporary_, true)) {
        log::Error("cannot create a temporary file beside %s", diskPath.c_str());
        Discard();
        return false;
    }
    target_ = diskPath;
    return true;
}

bool CAtomicFile::Commit() {
    if (temporary_.empty()) return false;
    // The sticky write error is checked before flushing, so a short write anywhere fails the
    // commit even when the flush succeeds.
    bool written = !file_.HasWriteError() && file_.Flush();
    file_.Close();
    if (!written) {
        log::Error("cannot write %s", target_.c_str());
        Discard();
        return false;
    }
    if (!platform::ReplaceFile(temporary_, target_)) {
        Discard();
        return false;
    }
    // Clearing both names marks the file committed: a second Commit returns false and the
    // destructor removes nothing.
    temporary_.clear();
    target_.clear();
    return true;
}

void CAtomicFile::Discard() {
    file_.Close();
    if (!temporary_.empty()) platform::RemoveFile(temporary_);
    temporary_.clear();
    target_.clear();
}

void CAtomicFile::KeepDamaged(const std::string& diskPath) {
    if (!platform::IsFile(diskPath)) return;
    std::string kept = diskPath + ".damaged";
    if (platform::ReplaceFile(diskPath, kept)) {
        log::Warning("%s could not be read; it is kept as %s and a new one will be written", diskPath.c_str(),
                     kept.c_str());
    }
}

bool CAtomicFile::WriteWholeDiskFile(const std::string& diskPath,
                                     const std::vector<uint8_t>& bytes) {
    CAtomicFile file;
    if (!file.OpenDiskFile(diskPath)) return false;
    if (!file.File().Write(static_cast<uint32_t>(bytes.size()), bytes.data())) {
        log::Error("cannot write %s", diskPath.c_str());
        // Returning here leaves the temporary to the destructor, which removes it.
        return false;
    }
    return file.Commit();
}

}  // namespace kovra
