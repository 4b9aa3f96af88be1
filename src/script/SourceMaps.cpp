#include "script/SourceMaps.h"

#include <vector>

#include "fs/CFile.h"
#include "platform/Log.h"

namespace kovra {

namespace {
// A line map of a script far larger than any compiler output is not read.
constexpr uint64_t kMaxMapBytes = 64u << 20;
}  // namespace

std::string SourceMaps::Describe(std::string_view image, uint32_t instruction) {
    auto found = maps_.find(image);
    if (found == maps_.end()) {
        SourceMap map;
        CFile file;
        const std::string name = SourceMapEntryName(image);
        if (file.OpenEntry(pack_, name) && file.Size() <= kMaxMapBytes) {
            std::string text(static_cast<size_t>(file.Size()), '\0');
            std::string why;
            if (file.Read(static_cast<uint32_t>(text.size()), text.data()) != text.size() ||
                !SourceMap::Parse(text, map, why)) {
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
