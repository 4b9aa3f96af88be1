/*
 * Reads script sources (.kvh and .kvs) from disk with a size cap, and builds a "did you mean" hint
 * from the script sources in the same folder when an included path cannot be read. Both functions
 * look only at regular files, and neither reports why it failed: the caller gets false or an empty
 * string.
 */
#include "ScriptSourceFiles.h"

#include <string_view>
#include <vector>

#include "fs/CFile.h"
#include "platform/FileSystem.h"
#include "platform/FolderListing.h"
#include "script/compiler/NearestName.h"

namespace kovra::tool {
namespace {

/// Sources larger than this are surely not scripts.
constexpr uint64_t kMaxSourceBytes = 64u << 20;

// The suffix test is case-sensitive, so "A.KVS" is not offered as a candidate.
bool IsScriptSourceName(std::string_view name) {
    return name.ends_with(".kvh") || name.ends_with(".kvs");
}

}  // namespace

bool ReadScriptSource(const std::string& path, std::string& text) {
    CFile file;
    // The IsFile test makes a folder path fail here rather than in OpenDiskFile.
    if (!platform::IsFile(path) || !file.OpenDiskFile(path, false)) return false;
    // 64 << 20 is 67108864 bytes; rejecting larger files also keeps the size within the uint32_t
    // cast used for the read.
    if (file.Size() > kMaxSourceBytes) return false;
    text.resize(file.Size());
    // A short read returns false, and `text` is then left holding the resized, partly filled
    // buffer.
    return file.Read(static_cast<uint32_t>(text.size()), text.data()) == text.size();
}

std::string NearestScriptSource(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    // A bare name is looked for in the current folder: "inc.kvh" gives folder "." and name
    // "inc.kvh".
    const std::string folder = slash == std::string::npos ? "." : path.substr(0, slash);
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    std::vector<platform::FolderItem> items;
    if (!platform::IsFolder(folder) || !platform::ListFolder(folder, items)) return "";
    std::vector<std::string_view> candidates;
    for (const platform::FolderItem& item : items) {
        if (item.kind == platform::FolderItem::Kind::File && IsScriptSourceName(item.name))
            candidates.push_back(item.name);
    }
    const std::string nearest = script::NearestName(name, candidates);
    // Empty when the folder is missing or cannot be listed, or when NearestName finds no near
    // candidate.
    return nearest.empty() ? "" : "; did you mean '" + nearest + "'?";
}

}  // namespace kovra::tool
