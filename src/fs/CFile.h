#pragma once
// The one byte stream every reader and writer in the engine goes through. It stands for a
// file on disk, a bounded window of a disk file (an archive entry stored as is), or a block
// of memory (an archive entry unpacked). Values are little-endian.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/DiskFile.h"

namespace kovra {

class CPack;

enum class FileKind : int32_t { Closed = 0, Disk = 1, Memory = 2 };

enum class SeekOrigin : int32_t { Begin = 0, Current = 1, End = 2 };

class CFile {
public:
    CFile() = default;
    ~CFile() { Close(); }
    CFile(const CFile&) = delete;
    CFile& operator=(const CFile&) = delete;

    /// Opens an engine path (Shift-JIS, '\' between folders) for reading, or creates it
    /// empty for writing.
    bool OpenFile(std::string_view enginePath, bool write);
    /// The same for a path already in disk form (UTF-8, '/'), as the tools have them.
    bool OpenDiskFile(const std::string& diskPath, bool write);
    /// Opens `size` bytes of a disk file starting at `start`; reads never leave them.
    bool OpenWindow(const std::string& diskPath, uint64_t start, uint64_t size);
    /// Opens an entry of the archive set: an entry stored as is is read in place through a
    /// window of its disk file, any other is unpacked into memory now. False when the name
    /// is not in the set or its bytes cannot be read.
    bool OpenEntry(const CPack& pack, std::string_view name);
    /// Reads and writes the caller's block, which must outlive the stream.
    void OpenMemory(uint8_t* base, size_t size);
    /// Takes the block over and frees it on close.
    void OpenOwnedMemory(std::vector<uint8_t> block);
    void Close();

    FileKind Kind() const { return kind_; }
    /// Length of the content; for a file being written, the bytes written so far.
    uint64_t Size() const { return kind_ == FileKind::Memory ? memory_.size : size_; }

    /// Reads up to `count` bytes; returns how many were read.
    uint32_t Read(uint32_t count, void* destination);
    /// Writes `count` bytes; false when not all of them could be written.
    bool Write(uint32_t count, const void* source);

    /// Little-endian reads; bytes missing at the end of the content read as 0.
    uint8_t ReadU8();
    uint16_t ReadU16();
    uint32_t ReadU32();
    /// Bytes up to a zero byte (consumed, not stored) or to the end of the content.
    void ReadString(std::string& text);

    void WriteU8(uint8_t value) { Write(1, &value); }
    void WriteU32(uint32_t value);
    /// The text followed by one zero byte.
    void WriteString(std::string_view text);

    /// Moves the read/write place. A place before the start of the content, or past the end
    /// of a memory block, is refused and leaves the place where it was.
    bool Seek(SeekOrigin origin, int32_t distance);
    /// The place, counted from the start of the content.
    uint32_t Tell() const;

    /// Copies up to `count` bytes from `source` to `destination`; returns the bytes written.
    static uint32_t CopyFrom(uint32_t count, CFile& destination, CFile& source);

    /// Pushes what was written to the storage device (disk files only).
    bool Flush();
    /// True once any write since the last open failed or was cut short.
    bool HasWriteError() const { return writeError_; }

private:
    struct MemoryBlock {
        uint8_t* base = nullptr;
        size_t size = 0;
        size_t cursor = 0;
    };

    platform::DiskFile disk_;
    uint64_t size_ = 0;
    uint64_t position_ = 0;  // absolute offset in the disk file
    uint64_t start_ = 0;     // absolute offset of the first byte of the content
    MemoryBlock memory_;
    std::vector<uint8_t> owned_;
    FileKind kind_ = FileKind::Closed;
    bool writeError_ = false;
};

}  // namespace kovra
