#pragma once
// The line-oriented text files people write for the engine and its tools (scripted input,
// scenes): a line is words separated by blanks, and '#' starts a comment.

#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace kovra::platform {

/// The words of `line` before any '#'.
inline std::vector<std::string> WordsOf(std::string_view line) {
    std::istringstream stream(std::string(line.substr(0, line.find('#'))));
    std::vector<std::string> words;
    for (std::string word; stream >> word;) words.push_back(word);
    return words;
}

}  // namespace kovra::platform
