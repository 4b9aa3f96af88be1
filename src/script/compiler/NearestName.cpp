#include "script/compiler/NearestName.h"

#include <algorithm>
#include <cctype>

namespace kovra::script {
namespace {

char Folded(char c) {
    return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

size_t EditDistance(std::string_view a, std::string_view b) {
    std::vector<size_t> row(b.size() + 1);
    for (size_t j = 0; j <= b.size(); ++j) row[j] = j;
    for (size_t i = 1; i <= a.size(); ++i) {
        size_t diagonal = row[0];
        row[0] = i;
        for (size_t j = 1; j <= b.size(); ++j) {
            size_t above = row[j];
            size_t substitute = diagonal + (Folded(a[i - 1]) == Folded(b[j - 1]) ? 0 : 1);
            row[j] = std::min({above + 1, row[j - 1] + 1, substitute});
            diagonal = above;
        }
    }
    return row[b.size()];
}

}  // namespace

std::string NearestName(std::string_view written, const std::vector<std::string_view>& candidates) {
    // A third of the name may be wrong, but at least two edits are always allowed.
    size_t limit = std::max<size_t>(2, written.size() / 3);
    std::string_view best;
    size_t bestDistance = limit + 1;
    for (std::string_view candidate : candidates) {
        size_t distance = EditDistance(written, candidate);
        // Ties go to the earlier candidate, so the suggestion does not depend on hashing.
        if (distance < bestDistance) {
            best = candidate;
            bestDistance = distance;
        }
    }
    return std::string(best);
}

}  // namespace kovra::script
