/*
 * Maps bare entry names to PackEntry records and reads their bytes back. Mount takes the rows that
 * ReadPacIndex accepts and records them all against one new source path. AddLooseFile and
 * AddFolder record disk files as Stored entries at offset 0. A name already present is never
 * replaced, so the first source to add it wins. ReadEntry, IsPlausible, ExtractEntry and
 * GetEntryPath find an entry's disk file through its index into sources_, which only grows until
 * Reset clears it together with entries_ and the shared Huffman and Slide work objects.
 */
#include "fs/CPack.h"

#include <algorithm>

#include "fs/CFile.h"
#include "fs/CZlib.h"
#include "platform/FileSystem.h"
#include "platform/FolderListing.h"
#include "platform/Log.h"
#include "platform/TextCodec.h"

namespace kovra {
namespace {

// Folder trees deeper than this are not game content; the limit keeps a listing finite.
constexpr int kMaxFolderDepth = 64;

// Only 'A' to 'Z' are lowered by adding 32; bytes above 0x7F, such as Shift-JIS lead and trail
// bytes, pass through unchanged.
uint8_t FoldCase(uint8_t c) {
    return c >= 'A' && c <= 'Z' ? static_cast<uint8_t>(c + 32) : c;
}

}  // namespace

// Compares folded bytes as unsigned values up to the shorter length, so "a.PNG" and "A.png" are
// equivalent keys.
bool NameLess::operator()(std::string_view a, std::string_view b) const {
    size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        uint8_t x = FoldCase(static_cast<uint8_t>(a[i]));
        uint8_t y = FoldCase(static_cast<uint8_t>(b[i]));
        if (x != y) return x < y;
    }
    // A name that is a prefix of the other sorts first, e.g. "ab" before "ABC", because 2 < 3 once
    // "ab" has matched "AB".
    return a.size() < b.size();
}

void CPack::Reset() {
    entries_.clear();
    sources_.clear();
    huffman_ = CHuffman();
    slide_ = CSlide();
}

uint32_t CPack::AddSource(const std::string& diskPath) {
    std::string full = platform::FullPath(diskPath);
    // When FullPath yields an empty string, the path as given is stored instead.
    sources_.push_back(full.empty() ? diskPath : full);
    // The returned position is what PackEntry::source holds and SourcePath indexes with.
    return static_cast<uint32_t>(sources_.size() - 1);
}

bool CPack::Mount(const std::string& diskPath) {
    CFile file;
    if (diskPath.empty() || !file.OpenDiskFile(diskPath, false)) return false;
    PacIndex index;
    // A refused archive returns before AddSource, so sources_ and entries_ stay unchanged.
    if (!ReadPacIndex(file, huffman_, diskPath, index)) return false;
    uint32_t source = AddSource(diskPath);
    for (auto& row : index.rows) {
        // try_emplace leaves an existing name and its entry untouched, which gives the earlier
        // mount priority.
        entries_.try_emplace(std::move(row.name),
                             PackEntry{source, row.offset, row.size, row.packedSize, index.method});
    }
    return true;
}

bool CPack::AddLooseFile(const std::string& diskPath) {
    CFile file;
    if (diskPath.empty() || !file.OpenDiskFile(diskPath, false)) return false;
    // PackEntry sizes are 32-bit, so a larger file cannot be described.
    if (file.Size() > UINT32_MAX) {
        log::Warning("%s is too large for the archive set", diskPath.c_str());
        return false;
    }
    std::string name;
    size_t slash = diskPath.rfind('/');
    // Only the part after the last '/' becomes the key; "data/bg/a.png" is stored as "a.png".
    if (!text::Utf8ToSjis(slash == std::string::npos ? diskPath : diskPath.substr(slash + 1),
                          name)) {
        log::Warning("%s: the name has no Shift-JIS form, file skipped", diskPath.c_str());
        return false;
    }
    auto size = static_cast<uint32_t>(file.Size());
    // A duplicate counts as success, and AddSource is not called for it, so sources_ does not
    // grow.
    if (entries_.find(name) != entries_.end()) return true;
    entries_.emplace(std::move(name),
                     PackEntry{AddSource(diskPath), 0, size, size, PacMethod::Stored});
    return true;
}

bool CPack::AddFolder(const std::string& diskPath) {
    return !diskPath.empty() && AddFolderTree(diskPath, 0);
}

bool CPack::AddFolderTree(const std::string& diskPath, int depth) {
    std::vector<platform::FolderItem> items;
    if (!platform::ListFolder(diskPath, items)) return false;
    std::string prefix = diskPath.back() == '/' ? diskPath : diskPath + "/";
    for (const auto& item : items) {
        if (item.kind == platform::FolderItem::Kind::File) {
            AddLooseFile(prefix + item.name);
        } else if (item.kind == platform::FolderItem::Kind::Folder && item.name[0] != '.') {
            // Failures of sub-folders and of single files are ignored; only the top folder's
            // listing decides the result.
            if (depth < kMaxFolderDepth) AddFolderTree(prefix + item.name, depth + 1);
        }
    }
    return true;
}

const PackEntry* CPack::Find(std::string_view name) const {
    // NameLess is transparent, so the lookup takes the string_view without building a std::string.
    auto found = entries_.find(name);
    return found != entries_.end() ? &found->second : nullptr;
}

bool CPack::ReadEntry(const PackEntry& entry, uint8_t* destination) const {
    const std::string& path = SourcePath(entry);
    const std::string shown = platform::PathForLog(path);
    CFile file;
    // The window covers entry.size bytes for the stored methods and packedSize bytes for the
    // others.
    if (!file.OpenWindow(path, entry.offset,
                         PacStoredLength(entry.method, entry.size, entry.packedSize))) {
        log::Error("%s can no longer be opened", shown.c_str());
        return false;
    }
    if (entry.method == PacMethod::Stored || entry.method == PacMethod::StoredCopy) {
        if (file.Read(entry.size, destination) == entry.size) return true;
        log::Error("%s: an entry at offset %u was cut short", shown.c_str(), entry.offset);
        return false;
    }
    // Packed methods read the whole packed block first, then decode it into destination.
    std::vector<uint8_t> packed(entry.packedSize);
    if (file.Read(entry.packedSize, packed.data()) != entry.packedSize) {
        log::Error("%s: an entry at offset %u was cut short", shown.c_str(), entry.offset);
        return false;
    }
    bool complete = false;
    switch (entry.method) {
        case PacMethod::Slide:
            complete =
                slide_.Decode(destination, entry.size, packed.data(), packed.size()) == entry.size;
            break;
        case PacMethod::Huffman:
            // Huffman counts as complete only when Decode does not fail and does not read past the
            // packed bytes.
            complete =
                huffman_.Decode(destination, entry.size, packed.data(), packed.size()) >= 0 &&
                !huffman_.RanPastSource();
            break;
        case PacMethod::Zlib:
            complete =
                CZlib::Unpack(destination, entry.size, packed.data(), packed.size()) == entry.size;
            break;
        // Any other method leaves complete false, so the entry is reported damaged.
        default:
            break;
    }
    if (!complete) log::Error("%s: the entry at offset %u is damaged", shown.c_str(), entry.offset);
    return complete;
}

bool CPack::IsPlausible(const PackEntry& entry) const {
    // Every other method's ratio is checked at mount time. A Huffman code spends at least
    // one bit on each byte unless its tree is a lone leaf, whose stream starts with a 0 bit.
    if (entry.method != PacMethod::Huffman || entry.size <= uint64_t{entry.packedSize} * 8)
        return true;
    CFile file;
    // Starting at 0xFF makes a failed open or read look like a multi-leaf tree, so the entry is
    // refused.
    uint8_t first = 0xFF;
    if (file.OpenWindow(SourcePath(entry), entry.offset, entry.packedSize)) file.Read(1, &first);
    // Example: size 100 from 10 packed bytes exceeds 80 bits, so it passes only if the first bit
    // is 0.
    if ((first & 0x80) == 0) return true;
    log::Error("%s: the entry at offset %u claims %u bytes from %u packed bytes",
               platform::PathForLog(SourcePath(entry)).c_str(), entry.offset, entry.size, entry.packedSize);
    return false;
}

bool CPack::ExtractEntry(std::string_view name, const std::string& diskPath) const {
    CFile in;
    CFile out;
    if (!in.OpenEntry(*this, name) || !out.OpenDiskFile(diskPath, true)) return false;
    // Copies in 1 MiB chunks; a copy of 0 bytes ends the loop, and the remaining count then
    // reports failure.
    constexpr uint32_t kChunk = 1 << 20;
    uint64_t left = in.Size();
    while (left > 0) {
        uint32_t copied =
            CFile::CopyFrom(static_cast<uint32_t>(std::min<uint64_t>(left, kChunk)), out, in);
        if (copied == 0) break;
        left -= copied;
    }
    if (left > 0 || out.HasWriteError()) {
        log::Error("cannot write %s", diskPath.c_str());
        return false;
    }
    return true;
}

bool CPack::GetEntryPath(std::string_view name, std::string& diskPath) const {
    const PackEntry* entry = Find(name);
    // Only method 0 qualifies, not StoredCopy. For an archive entry the path is the archive
    // itself, with the bytes at entry.offset; for a loose file, offset is 0.
    if (entry == nullptr || entry->method != PacMethod::Stored) return false;
    diskPath = SourcePath(*entry);
    return true;
}

std::string JoinEnginePath(std::string_view folder, std::string_view name) {
    std::string path(folder);
    // A folder of zero or one byte gets no separator: "a" joined with "b" gives "ab".
    if (path.size() >= 2) {
        // Walk the characters so that a trail byte 0x5C is not taken for a separator.
        bool endsInSeparator = false;
        for (size_t i = 0; i < path.size(); ++i) {
            auto c = static_cast<uint8_t>(path[i]);
            endsInSeparator = c == '\\';
            // A lead byte takes the next byte with it, so a trail 0x5C leaves endsInSeparator
            // false.
            if (text::IsLeadByte(c) && i + 1 < path.size()) {
                ++i;
                endsInSeparator = false;
            }
        }
        if (!endsInSeparator) path += '\\';
    }
    path += name;
    return path;
}

}  // namespace kovra
