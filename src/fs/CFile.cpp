/*
 * Implements CFile over three backings chosen by the last open. A disk file is read or written at
 * absolute offsets, with start_ and size_ bounding a window. A memory block, the caller's or
 * owned, has its own cursor. With nothing open, every call does nothing and reads return 0. Each
 * open first closes what was open, so a failed open leaves the stream closed. Seek and Tell count
 * from start_, so a window looks like a whole file to its reader.
 */
#include "fs/CFile.h"

#include <algorithm>
#include <cstring>

#include "fs/ByteOrder.h"
#include "fs/CPack.h"
#include "platform/FileSystem.h"

namespace kovra {

bool CFile::OpenFile(std::string_view enginePath, bool write) {
    Close();
    std::string diskPath = platform::ToDiskPath(enginePath);
    return !diskPath.empty() && OpenDiskFile(diskPath, write);
}

bool CFile::OpenDiskFile(const std::string& diskPath, bool write) {
    Close();
    auto mode = write ? platform::DiskFile::Mode::Write : platform::DiskFile::Mode::Read;
    if (!disk_.Open(diskPath, mode)) return false;
    kind_ = FileKind::Disk;
    // A file opened for writing starts empty, so Size counts the bytes written so far.
    size_ = write ? 0 : disk_.Size();
    position_ = start_ = 0;
    return true;
}

bool CFile::OpenWindow(const std::string& diskPath, uint64_t start, uint64_t size) {
    Close();
    if (!disk_.Open(diskPath, platform::DiskFile::Mode::Read)) return false;
    kind_ = FileKind::Disk;
    // position_ is absolute; Tell and Seek subtract start_.
    start_ = position_ = start;
    size_ = size;
    return true;
}

bool CFile::OpenEntry(const CPack& pack, std::string_view name) {
    Close();
    const PackEntry* entry = pack.Find(name);
    if (entry == nullptr) return false;
    if (entry->method == PacMethod::Stored) {
        return OpenWindow(pack.SourcePath(*entry), entry->offset, entry->size);
    }
    // A packed entry is checked with pack.IsPlausible before a block of entry->size bytes is
    // allocated for its unpacked data.
    if (!pack.IsPlausible(*entry)) return false;
    std::vector<uint8_t> block(entry->size);
    if (!pack.ReadEntry(*entry, block.data())) return false;
    OpenOwnedMemory(std::move(block));
    return true;
}

void CFile::OpenMemory(uint8_t* base, size_t size) {
    Close();
    kind_ = FileKind::Memory;
    // A null base gives an empty block, so reads return 0 and writes fail.
    memory_ = {base, base != nullptr ? size : 0, 0};
}

void CFile::OpenOwnedMemory(std::vector<uint8_t> block) {
    Close();
    owned_ = std::move(block);
    kind_ = FileKind::Memory;
    // memory_ is pointed at owned_ only after the move, so it names the buffer the vector now
    // holds.
    memory_ = {owned_.data(), owned_.size(), 0};
}

void CFile::Close() {
    disk_.Close();
    owned_.clear();
    // shrink_to_fit hands an unpacked block back at once instead of keeping its capacity for the
    // next open.
    owned_.shrink_to_fit();
    memory_ = {};
    size_ = position_ = start_ = 0;
    kind_ = FileKind::Closed;
    writeError_ = false;
}

uint32_t CFile::Read(uint32_t count, void* destination) {
    switch (kind_) {
        case FileKind::Disk: {
            uint64_t end = start_ + size_;
            // Seek may leave position_ past the end, so available is clamped to 0. For example,
            // start 100, size 50, position 140 and count 20 read 10 bytes. The disk read may still
            // return fewer, and only what it returned advances the place.
            uint64_t available = position_ < end ? end - position_ : 0;
            auto wanted = static_cast<uint32_t>(std::min<uint64_t>(count, available));
            auto got = static_cast<uint32_t>(disk_.ReadAt(position_, destination, wanted));
            position_ += got;
            return got;
        }
        case FileKind::Memory: {
            // The cursor never exceeds size, because Seek refuses places past the end and reads
            // and writes stop there.
            auto got = static_cast<uint32_t>(std::min<size_t>(count, memory_.size - memory_.cursor));
            if (got > 0) std::memcpy(destination, memory_.base + memory_.cursor, got);
            memory_.cursor += got;
            return got;
        }
        case FileKind::Closed: break;
    }
    return 0;
}

bool CFile::Write(uint32_t count, const void* source) {
    bool complete = false;
    switch (kind_) {
        case FileKind::Disk:
            if (disk_.WriteAt(position_, source, count)) {
                position_ += count;
                // Writing after a Seek past the end grows size_ to the new end.
                size_ = std::max(size_, position_ - start_);
                complete = true;
            }
            break;
        case FileKind::Memory: {
            size_t put = std::min<size_t>(count, memory_.size - memory_.cursor);
            if (put > 0) std::memcpy(memory_.base + memory_.cursor, source, put);
            memory_.cursor += put;
            // A write that does not fit copies what it can but still reports failure.
            complete = put == count;
            break;
        }
        case FileKind::Closed: break;
    }
    // writeError_ stays set until the next Close, which every open runs first; CAtomicFile::Commit
    // checks it.
    if (!complete) writeError_ = true;
    return complete;
}

uint8_t CFile::ReadU8() {
    uint8_t value = 0;
    Read(1, &value);
    return value;
}

uint16_t CFile::ReadU16() {
    // The zeroed buffer is what makes bytes missing at the end read as 0.
    uint8_t bytes[2] = {};
    Read(2, bytes);
    return LoadLe16(bytes);
}

uint32_t CFile::ReadU32() {
    uint8_t bytes[4] = {};
    Read(4, bytes);
    return LoadLe32(bytes);
}

// Read in blocks, and the position stepped back to just after the terminating zero, so that
// a long name costs a few reads rather than one a byte.
void CFile::ReadString(std::string& text) {
    text.clear();
    char block[256];
    for (;;) {
        // A full block without a zero means the text goes on; a short one means the content ended.
        uint32_t got = Read(sizeof block, block);
        const char* zero = static_cast<const char*>(std::memchr(block, '\0', got));
        if (zero == nullptr) {
            text.append(block, got);
            if (got < sizeof block) return;
            continue;
        }
        text.append(block, static_cast<size_t>(zero - block));
        // Steps back over the bytes read past the zero. For example, 256 bytes read with the zero
        // at index 10 step back 256 - 10 - 1 = 245, leaving the place at index 11.
        Seek(SeekOrigin::Current, -static_cast<int32_t>(got - static_cast<uint32_t>(zero - block) - 1));
        return;
    }
}

void CFile::WriteU32(uint32_t value) {
    uint8_t bytes[4] = {static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 8),
                        static_cast<uint8_t>(value >> 16), static_cast<uint8_t>(value >> 24)};
    Write(4, bytes);
}

void CFile::WriteString(std::string_view text) {
    Write(static_cast<uint32_t>(text.size()), text.data());
    WriteU8(0);
}

bool CFile::Seek(SeekOrigin origin, int32_t distance) {
    switch (kind_) {
        case FileKind::Disk: {
            uint64_t from = origin == SeekOrigin::Begin ? start_
                            : origin == SeekOrigin::End ? start_ + size_
                                                        : position_;
            // Only places before start_ are refused. A disk place past the end is kept, and reads
            // there return nothing.
            if (distance < 0 && from - start_ < static_cast<uint64_t>(-static_cast<int64_t>(distance))) {
                return false;
            }
            position_ = from + static_cast<uint64_t>(static_cast<int64_t>(distance));
            return true;
        }
        case FileKind::Memory: {
            size_t from = origin == SeekOrigin::Begin ? 0
                          : origin == SeekOrigin::End ? memory_.size
                                                      : memory_.cursor;
            int64_t target = static_cast<int64_t>(from) + distance;
            if (target < 0 || static_cast<uint64_t>(target) > memory_.size) return false;
            memory_.cursor = static_cast<size_t>(target);
            return true;
        }
        case FileKind::Closed: break;
    }
    return false;
}

uint32_t CFile::Tell() const {
    switch (kind_) {
        case FileKind::Disk: return static_cast<uint32_t>(position_ - start_);
        case FileKind::Memory: return static_cast<uint32_t>(memory_.cursor);
        case FileKind::Closed: break;
    }
    return 0;
}

uint32_t CFile::CopyFrom(uint32_t count, CFile& destination, CFile& source) {
    // The block is sized by count, not by what source actually holds.
    std::vector<uint8_t> block(count);
    uint32_t got = source.Read(count, block.data());
    if (got == 0) return 0;
    // A memory destination takes as much as fits without setting its write error. The rest of what
    // was read is dropped, though source has already advanced past it.
    if (destination.kind_ == FileKind::Memory) {
        uint32_t room = static_cast<uint32_t>(destination.memory_.size - destination.memory_.cursor);
        uint32_t put = std::min(got, room);
        destination.Write(put, block.data());
        return put;
    }
    // Disk writes are all or nothing, so a failure reports 0 bytes.
    return destination.Write(got, block.data()) ? got : 0;
}

// Memory blocks have nothing to sync, so Flush reports false for them.
bool CFile::Flush() { return kind_ == FileKind::Disk && disk_.Sync(); }

}  // namespace kovra
