// The animation file reader on arbitrary files; whatever it accepts must write back as read.

#include <cstdint>
#include <cstring>
#include <span>

#include "scene/AnimeFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    kovra::AnimeData anime;
    if (kovra::ParseAnime(std::span<const uint8_t>(data, size), "fuzz.spm", anime)) {
        // What was read must write back to the same bytes (bytes after the file are ignored).
        std::vector<uint8_t> again = kovra::EncodeAnime(anime);
        if (again.size() > size || std::memcmp(again.data(), data, again.size()) != 0) {
            __builtin_trap();
        }
    }
    return 0;
}
