#pragma once
// Small script images for tests, written from a table of instructions.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "script/CDecode.h"
#include "script/ScriptImageWriter.h"

namespace kovra::test {

using Op = OpCode;

inline Instruction I(OpCode op, int64_t operand = 0) {
    return {static_cast<uint32_t>(op), static_cast<uint32_t>(operand)};
}

/// Operand of CallEngine: call number and argument count.
inline int64_t CallOperand(uint32_t number, uint32_t count) {
    return number | (count << 16);
}

/// An image of `code` with `variables` variables named v0, v1, ...
inline ScriptImageParts Parts(std::vector<Instruction> code, int variables = 4,
                              std::vector<std::string> strings = {}) {
    ScriptImageParts parts;
    parts.instructions = std::move(code);
    parts.strings = std::move(strings);
    for (int i = 0; i < variables; ++i) {
        // Appended rather than concatenated: g++ 12 at -O3 warns falsely about the latter.
        parts.variableNames.emplace_back("v").append(std::to_string(i));
    }
    return parts;
}

inline void LoadParts(CDecode& runner, const ScriptImageParts& parts) {
    ASSERT_TRUE(runner.Load("test", WriteScriptImage(parts)));
}

}  // namespace kovra::test
