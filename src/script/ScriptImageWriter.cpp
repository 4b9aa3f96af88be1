/*
 * Serializes image parts into one little-endian byte vector. It writes the instruction count with
 * each type and operand, then the strings and variable names, each as a count followed by
 * NUL-ended texts. Last come the function count and, for each function, its id with eight
 * parameter variables and eight defaults.
 */
#include "script/ScriptImageWriter.h"

#include "fs/ByteOrder.h"

namespace kovra {
namespace {

void PutTexts(std::vector<uint8_t>& out, const std::vector<std::string>& texts) {
    PutLe32(out, static_cast<uint32_t>(texts.size()));
    for (const std::string& text : texts) {
        out.insert(out.end(), text.begin(), text.end());
        // No length is stored, so the NUL after each text is what separates it from the next.
        out.push_back(0);
    }
}

}  // namespace

std::vector<uint8_t> WriteScriptImage(const ScriptImageParts& parts) {
    std::vector<uint8_t> out;
    PutLe32(out, static_cast<uint32_t>(parts.instructions.size()));
    for (const Instruction& instruction : parts.instructions) {
        PutLe32(out, instruction.type);
        PutLe32(out, instruction.operand);
    }
    PutTexts(out, parts.strings);
    PutTexts(out, parts.variableNames);
    PutLe32(out, static_cast<uint32_t>(parts.functions.size()));
    for (const auto& [id, record] : parts.functions) {
        PutLe32(out, static_cast<uint32_t>(id));
        for (int32_t value : record.paramVariable) PutLe32(out, static_cast<uint32_t>(value));
        // Negative values, such as the -1 that ends a parameter list, are written as their
        // two's-complement bit pattern.
        for (int32_t value : record.paramDefault) PutLe32(out, static_cast<uint32_t>(value));
    }
    return out;
}

}  // namespace kovra
