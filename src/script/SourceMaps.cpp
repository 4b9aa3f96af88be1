/*
 * Finds source positions for script errors by reading each image's line map on its first lookup
 * and caching it per image. A missing or bad map is cached as an empty map, so it is looked for
 * only once. Holder mounts the debug archive lazily and prefers the game's archive set over it.
 */
#include "script/SourceMaps.h"

#include <vector>

#include "fs/CFile.h"
#include "platform/FileSystem.h"
#include "platform/Log.h"

namespace kovra {

namespace {
// A line map of a script far larger than any compiler output is not read.
constexpr uint64_t kMaxMapBytes = 64u << 20;
}  // namespace

const CPack* SourceMaps::Holder(const std::string& name) {
    if (!debugMounted_) {
        // Set before mounting, so a missing debug archive is tried only once.
        debugMounted_ = true;
        if (platform::IsFile(debugArchive_)) debug_.Mount(debugArchive_);
    }
    for (const CPack* pack : {&pack_, static_cast<const CPack*>(&debug_)}) {
        if (pack->Find(name) != nullptr) return pack;
    }
    return nullptr;
}

std::string SourceMaps::Describe(std::string_view image, uint32_t instruction) {
    auto found = maps_.find(image);
    if (found == maps_.end()) {
        SourceMap map;
        const std::string name = SourceMapEntryName(image);
        if (const CPack* pack = Holder(name)) {
            CFile file;
            std::string text, why;
            bool read = file.OpenEntry(*pack, name) && file.Size() <= kMaxMapBytes;
            if (read) {
                text.resize(static_cast<size_t>(file.Size()));
                read = file.Read(static_cast<uint32_t>(text.size()), text.data()) == text.size();
            }
            // why stays empty when the entry cannot be opened, is too large or reads short; Parse
            // can leave a partial map, hence the reset.
            if (!read || !SourceMap::Parse(text, map, why)) {
                log::Warning("%s: %s; errors name instruction numbers", log::Printable(name).c_str(),
                             why.empty() ? "cannot be read" : why.c_str());
                map = SourceMap();
            }
        }
        found = maps_.emplace(std::string(image), std::move(map)).first;
    }
    return found->second.Describe(instruction);
}

}  // namespace kovra
