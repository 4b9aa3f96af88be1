#pragma once
// Suggestions for misspelt names: the known name closest to what was written, counted in
// characters of UTF-8 text.

#include <string>
#include <string_view>
#include <vector>

namespace kovra::script {

/// The candidate nearest to `written` by edit distance (ignoring ASCII case), or an empty
/// string when none is near enough to be a likely misspelling.
std::string NearestName(std::string_view written, const std::vector<std::string_view>& candidates);

}  // namespace kovra::script
