// kovra-tool disasm: a compiled script image in readable form.

#include <cstdio>

#include "ScriptCommands.h"
#include "platform/Log.h"
#include "script/CDecode.h"
#include "script/EngineCallReference.h"

namespace kovra::tool {
namespace {

// Labels and jumps (instructions with a label type) have their operands shown in hex; all other
// operands are shown as decimal numbers.
bool ShowsOperandInHex(uint32_t type) {
    return IsLabel(type) || LabelTypeOfJump(type) != 0;
}

// Parameters are listed until all kFunctionParameters slots are used or the first negative
// variable id is reached. A variable id beyond the name table prints a placeholder instead of
// indexing past the table.
void PrintFunction(const CDecode& image, int32_t id, const FunctionRecord& record) {
    std::printf("%6d ", id);
    const char* separator = "";
    bool any = false;
    for (int i = 0; i < kFunctionParameters && record.paramVariable[i] >= 0; ++i) {
        int32_t variable = record.paramVariable[i];
        const auto& names = image.VariableNameTable();
        std::string name = static_cast<size_t>(variable) < names.size()
                               ? log::Printable(names[variable])
                               : std::string("(no such variable)");
        std::printf("%s v%d %s default %d", separator, variable, name.c_str(),
                    record.paramDefault[i]);
        separator = ",";
        any = true;
    }
    // When the first slot is already negative, the line reads "<id>  (no parameters)".
    std::printf("%s\n", any ? "" : " (no parameters)");
}

}  // namespace

void PrintInstruction(const CDecode& image, int32_t index) {
    const Instruction& in = image.InstructionAt(index);
    const char* name = InstructionName(in.type);
    // Instruction types with no known name still print, as "Type" followed by their number, e.g.
    // "Type77".
    std::string mnemonic = name != nullptr ? name : "Type" + std::to_string(in.type);
    std::printf("%6d  %-13s ", index, mnemonic.c_str());
    if (in.type == static_cast<uint32_t>(OpCode::CallEngine)) {
        // The engine call operand is split in two: the low 16 bits are the call number and the
        // upper 16 bits are printed after it. For example, 0x00030012 prints "18 3" and then the
        // call's display name, if it has one.
        uint32_t number = in.operand & 0xFFFFu;
        std::printf("%u %u", number, in.operand >> 16);
        std::string callName = EngineCallDisplayName(number);
        if (!callName.empty()) std::printf("  %s", callName.c_str());
    } else if (ShowsOperandInHex(in.type)) {
        // Labels come in chains sharing their upper 16 bits, closed by 0xFFFF below.
        std::printf("0x%08X", in.operand);
    } else {
        // Any other operand is reinterpreted as signed, so 0xFFFFFFFF prints as -1.
        std::printf("%d", static_cast<int32_t>(in.operand));
    }
    if (LabelTypeOfJump(in.type) != 0) {
        int32_t target = image.JumpTarget(index);
        if (target == CDecode::kNoJumpTarget) {
            std::printf("  -> none");
        } else {
            // The printed target is one more than the index JumpTarget returns; for example, a
            // result of 41 prints "-> 42".
            std::printf("  -> %d", target + 1);
        }
    }
    std::printf("\n");
}

// Exactly one argument is accepted. The output has a fixed order: image name, instructions,
// strings, variables, functions and the block count, each section opening with its count.
int RunDisasm(const std::vector<std::string>& arguments) {
    if (arguments.size() != 1) return UsageError(CommandNamed("disasm"), "takes one image file");
    CDecode image;
    if (!LoadImageFile(arguments[0], image)) return kExitFailure;

    std::printf("image %s\n", log::Printable(image.Name()).c_str());
    std::printf("instructions %d\n", image.InstructionCount());
    for (int32_t i = 0; i < image.InstructionCount(); ++i) PrintInstruction(image, i);
    std::printf("strings %zu\n", image.StringTable().size());
    for (size_t i = 0; i < image.StringTable().size(); ++i) {
        std::printf("%6zu  %s\n", i, QuotedText(image.StringTable()[i]).c_str());
    }
    std::printf("variables %zu\n", image.VariableNameTable().size());
    for (size_t i = 0; i < image.VariableNameTable().size(); ++i) {
        std::printf("%6zu  %s\n", i, log::Printable(image.VariableNameTable()[i]).c_str());
    }
    std::printf("functions %zu\n", image.FunctionTable().size());
    for (const auto& [id, record] : image.FunctionTable()) PrintFunction(image, id, record);
    std::printf("blocks %d\n", image.BlockCount());
    return kExitOk;
}

}  // namespace kovra::tool
