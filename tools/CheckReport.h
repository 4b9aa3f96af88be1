#pragma once
// What kovra-tool check finds in a built game: one line per problem, and what each check
// looked at, for the summary line.

#include <string>
#include <vector>

namespace kovra::tool {

struct CheckReport {
    std::vector<std::string> problems;
    std::vector<std::string> checked;  // "4 rows of Pictures.dat"

    /// "checked 4 rows of Pictures.dat and 12 rows of Faces.dat: 2 problems".
    std::string Summary() const {
        std::string text = "checked";
        for (size_t i = 0; i < checked.size(); ++i) {
            text += (i == 0 ? " " : i + 1 == checked.size() ? " and " : ", ") + checked[i];
        }
        if (checked.empty()) text += " nothing";
        const size_t count = problems.size();
        return text + ": " +
               (count == 0 ? "no problems"
                           : std::to_string(count) + (count == 1 ? " problem" : " problems"));
    }
};

}  // namespace kovra::tool
