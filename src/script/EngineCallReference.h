#pragma once
// What each engine call means, for authors: a one-line meaning of the call and of its
// result, and a name and meaning for every argument. The rows sit beside the catalogue,
// keyed by call number, and a unit test keeps their argument lists in step with it.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "script/EngineCallCatalogue.h"

namespace kovra {

/// Documentation shared by the calls numbered `first` to `last` (a family such as the
/// channels of a wait, whose calls take the same arguments).
struct EngineCallDoc {
    uint16_t first;
    uint16_t last;
    const char* meaning;
    /// What the call returns; empty when it returns nothing.
    const char* result;
    /// One item per argument, argument 0 first, separated by '|': "name: meaning", or a bare
    /// name whose meaning is the shared one of CommonArgumentMeaning().
    const char* arguments;
};

struct ArgumentDoc {
    std::string_view name;
    std::string_view meaning;  // empty when a bare name has no shared meaning
};

/// The documentation of a call number, or nullptr.
const EngineCallDoc* FindEngineCallDoc(uint32_t number);

/// The arguments of a documentation row, split and with shared meanings filled in.
std::vector<ArgumentDoc> ArgumentDocs(const EngineCallDoc& doc);

/// The meaning a bare argument name stands for ("time", "queue"...), or empty.
std::string_view CommonArgumentMeaning(std::string_view name);

/// How a call is written in scripts: its name, with the member in brackets where several
/// calls share the name ("CFade[1]"); empty for a number without a call.
std::string EngineCallDisplayName(uint32_t number);

/// Every documentation row, in ascending number order.
std::span<const EngineCallDoc> EngineCallDocs();

}  // namespace kovra
