#pragma once
// The archive set: bare file names (Shift-JIS, with an extension, no folder part) mapped to
// their bytes in PAC archives or loose files. The first source that provides a name wins,
// so the mount order is the override order. Names compare byte by byte with ASCII letters
// folded to lower case and nothing else normalised.
//
// Paths given to the set are disk paths (UTF-8, '/'); engine paths are converted with
// platform::ToDiskPath first.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "fs/CHuffman.h"
#include "fs/CSlide.h"
#include "fs/PacIndex.h"

namespace kovra {

struct PackEntry {
    uint32_t source = 0;  // the disk file holding the bytes (see CPack::SourcePath)
    uint32_t offset = 0;
    uint32_t size = 0;
    uint32_t packedSize = 0;
    PacMethod method = PacMethod::Stored;
};

/// ASCII-case-insensitive byte order, as the C library's strcasecmp in the "C" locale.
struct NameLess {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const;
};

/// The same name as the archive set sees names: equal but for the case of ASCII letters.
inline bool SameName(std::string_view a, std::string_view b) { return !NameLess{}(a, b) && !NameLess{}(b, a); }

class CPack {
public:
    /// Forgets every entry.
    void Reset();

    /// Adds the entries of a PAC archive. False when the file cannot be opened or is not a
    /// whole, consistent archive (the reason is logged); then nothing is added.
    bool Mount(const std::string& diskPath);
    /// Adds one disk file under its own name.
    bool AddLooseFile(const std::string& diskPath);
    /// Adds every file of a folder and of its sub-folders, except folders whose name starts
    /// with ".". False for an empty path or a folder that cannot be listed.
    bool AddFolder(const std::string& diskPath);

    const PackEntry* Find(std::string_view name) const;
    /// Fills `destination` (entry.size bytes) with the entry's unpacked bytes. False when the
    /// disk file cannot be read or the packed data is damaged.
    bool ReadEntry(const PackEntry& entry, uint8_t* destination) const;
    /// False for an entry whose unpacked size its packed bytes cannot produce, checked
    /// before anyone reserves memory for it.
    bool IsPlausible(const PackEntry& entry) const;
    /// Writes the entry's bytes to a new disk file.
    bool ExtractEntry(std::string_view name, const std::string& diskPath) const;
    /// For entries stored without packing (method 0): the disk file that holds them.
    bool GetEntryPath(std::string_view name, std::string& diskPath) const;

    const std::string& SourcePath(const PackEntry& entry) const { return sources_[entry.source]; }
    size_t EntryCount() const { return entries_.size(); }
    const std::map<std::string, PackEntry, NameLess>& Entries() const { return entries_; }

private:
    uint32_t AddSource(const std::string& diskPath);
    bool AddFolderTree(const std::string& diskPath, int depth);

    std::map<std::string, PackEntry, NameLess> entries_;
    std::vector<std::string> sources_;  // full disk paths
    // Work objects reused for every entry; each decode starts from a clean state. They hold
    // no state a caller can see, so reading stays a const operation, but a set must not
    // unpack entries on two threads at once.
    mutable CHuffman huffman_;
    mutable CSlide slide_;
};

/// Joins an engine folder and a name: a '\' goes between them unless the folder is shorter
/// than two bytes or already ends in one. A final 0x5C that is the trail byte of a Shift-JIS
/// character is not a separator.
std::string JoinEnginePath(std::string_view folder, std::string_view name);

}  // namespace kovra
