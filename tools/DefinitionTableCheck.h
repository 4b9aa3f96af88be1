#pragma once
// The check of what the definition's tables name: the pictures, animations and music files of
// their rows among the source's assets, and rows of other tables by number.

#include <string>

#include "AssetLookup.h"
#include "ScriptReferenceCheck.h"
#include "SourceProblems.h"

namespace kovra::tool {

class DefinitionTableCheck {
public:
    DefinitionTableCheck(const SourceFacts& facts, SourceProblems& problems)
        : facts_(facts), problems_(problems) {}

    /// Every row of every table it knows; returns how many rows it looked at.
    size_t Run();

private:
    /// The text column `column` of `table` names an asset found by `lookup`; `what` says
    /// what it is ("the picture"). An empty cell is a mistake when `required`.
    size_t CheckNames(int table, const char* column, AssetLookup lookup, const char* what,
                      bool required);
    /// The integer column `column` of `table` is a row of `target`, negative for none when
    /// `noneAllowed`.
    size_t CheckRows(int table, const char* column, int target, const char* what, bool noneAllowed);
    void Report(int table, size_t row, size_t field, const std::string& message);

    const SourceFacts& facts_;
    SourceProblems& problems_;
};

}  // namespace kovra::tool
