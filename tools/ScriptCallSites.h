#pragma once
// The engine calls of a compiled script with the arguments its code passes them, for checks
// that look at what a call names before the game runs.

#include <cstdint>
#include <vector>

#include "script/compiler/ScriptCompiler.h"

namespace kovra::tool {

/// One argument as the compiled code passes it.
struct CallSiteArgument {
    /// The code loads a fixed value right before passing it: a number, a text or a
    /// constant written in the source. Computed values are not known.
    bool literal = false;
    int32_t value = 0;  // the number, or the string-table index of a text
    /// Where the value is written: the source (index into CompileResult::sources), line and
    /// column; the call's statement when the compiler did not record the value's place.
    InstructionOrigin place;
};

struct CallSite {
    uint32_t number = 0;                      // the engine call
    int32_t instruction = 0;                  // its CallEngine instruction
    std::vector<CallSiteArgument> arguments;  // argument 0 first
};

/// Every engine call of `result`'s image, in code order.
std::vector<CallSite> FindCallSites(const CompileResult& result);

}  // namespace kovra::tool
