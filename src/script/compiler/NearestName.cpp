#include "script/compiler/NearestName.h"

#include <algorithm>
#include <cctype>
#include <cstdint>

namespace kovra::script {
namespace {

/// The characters of UTF-8 `text`, ASCII letters folded to lower case, so that a Japanese
/// name with one character wrong is one edit away, not three. Bytes that are no valid
/// sequence count one each.
std::vector<uint32_t> Characters(std::string_view text) {
    std::vector<uint32_t> characters;
    for (size_t i = 0; i < text.size();) {
        const auto byte = static_cast<unsigned char>(text[i]);
        size_t length = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC0 ? 2 : 1;
        if (i + length > text.size()) length = 1;
        for (size_t k = 1; k < length; ++k) {
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) length = 1;
        }
        uint32_t code = static_cast<uint32_t>(std::tolower(byte));
        for (size_t k = 1; k < length; ++k)
            code = code << 8 | static_cast<unsigned char>(text[i + k]);
        characters.push_back(code);
        i += length;
    }
    return characters;
}

size_t EditDistance(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) {
    std::vector<size_t> row(b.size() + 1);
    for (size_t j = 0; j <= b.size(); ++j) row[j] = j;
    for (size_t i = 1; i <= a.size(); ++i) {
        size_t diagonal = row[0];
        row[0] = i;
        for (size_t j = 1; j <= b.size(); ++j) {
            size_t above = row[j];
            size_t substitute = diagonal + (a[i - 1] == b[j - 1] ? 0 : 1);
            row[j] = std::min({above + 1, row[j - 1] + 1, substitute});
            diagonal = above;
        }
    }
    return row[b.size()];
}

}  // namespace

std::string NearestName(std::string_view written, const std::vector<std::string_view>& candidates) {
    // A third of the name may be wrong, but at least two edits are always allowed.
    const std::vector<uint32_t> characters = Characters(written);
    size_t limit = std::max<size_t>(2, characters.size() / 3);
    std::string_view best;
    size_t bestDistance = limit + 1;
    for (std::string_view candidate : candidates) {
        size_t distance = EditDistance(characters, Characters(candidate));
        // Ties go to the earlier candidate, so the suggestion does not depend on hashing.
        if (distance < bestDistance) {
            best = candidate;
            bestDistance = distance;
        }
    }
    return std::string(best);
}

}  // namespace kovra::script
