#pragma once
// Writes a compiled script image from its parts: the form CDecode loads. Used by the tools
// that make images and by tests that build small images by hand.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "script/Instruction.h"

namespace kovra {

struct ScriptImageParts {
    std::vector<Instruction> instructions;
    std::vector<std::string> strings;                           // Shift-JIS texts without NUL bytes
    std::vector<std::string> variableNames;                     // one per variable
    std::vector<std::pair<int32_t, FunctionRecord>> functions;  // in file order
};

/// The image bytes: the four counted sections, little-endian, texts ended by a NUL byte.
std::vector<uint8_t> WriteScriptImage(const ScriptImageParts& parts);

}  // namespace kovra
