// Animation descriptions as authors write them; whatever compiles must write a file that
// reads back the same.

#include <cstdint>
#include <cstdlib>
#include <string>

#include "scene/AnimeFile.h"
#include "scene/AnimeSource.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    kovra::AnimeData anime;
    std::string error;
    std::string_view text(reinterpret_cast<const char*>(data), size);
    if (!kovra::ParseAnimeSource(text, "fuzz.txt", anime, error)) return 0;
    std::vector<uint8_t> bytes = kovra::EncodeAnime(anime);
    kovra::AnimeData again;
    if (!kovra::ParseAnime(bytes, "fuzz.spm", again) || !(again == anime)) std::abort();
    return 0;
}
