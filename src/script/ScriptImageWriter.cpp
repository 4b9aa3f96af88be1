#include "script/ScriptImageWriter.h"

namespace kovra {
namespace {

void PutU32(std::vector<uint8_t>& out, uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<uint8_t>(value >> shift));
}

void PutTexts(std::vector<uint8_t>& out, const std::vector<std::string>& texts) {
    PutU32(out, static_cast<uint32_t>(texts.size()));
    for (const std::string& text : texts) {
        out.insert(out.end(), text.begin(), text.end());
        out.push_back(0);
    }
}

}  // namespace

std::vector<uint8_t> WriteScriptImage(const ScriptImageParts& parts) {
    std::vector<uint8_t> out;
    PutU32(out, static_cast<uint32_t>(parts.instructions.size()));
    for (const Instruction& instruction : parts.instructions) {
        PutU32(out, instruction.type);
        PutU32(out, instruction.operand);
    }
    PutTexts(out, parts.strings);
    PutTexts(out, parts.variableNames);
    PutU32(out, static_cast<uint32_t>(parts.functions.size()));
    for (const auto& [id, record] : parts.functions) {
        PutU32(out, static_cast<uint32_t>(id));
        for (int32_t value : record.paramVariable) PutU32(out, static_cast<uint32_t>(value));
        for (int32_t value : record.paramDefault) PutU32(out, static_cast<uint32_t>(value));
    }
    return out;
}

}  // namespace kovra
