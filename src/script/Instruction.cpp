/*
 * Answers questions about instruction types by their numeric value: the mnemonic of a type, and
 * how jumps pair with the labels they search for. A jump type maps to its label type, and its
 * search either covers the whole image or runs forward. A jump either is always taken or is taken
 * only when the accumulator is 0.
 */
#include "script/Instruction.h"

#include <iterator>

namespace kovra {

const char* InstructionName(uint32_t type) {
    // Indexed by type value, so the order must follow OpCode exactly; the nullptr at index 38
    // gives Unused38 no mnemonic.
    static constexpr const char* kNames[] = {
        "LoadImm",   "JumpFwd",     "JumpFwdIfZero", "LabelFwd",   "PushValue",  "PushArg",
        "PopValue",  "CallEngine",  "LoadVar",       "Add",        "Sub",        "Mul",
        "Div",       "Mod",         "StoreVar",      "LogicalOr",  "LogicalAnd", "BitOr",
        "BitAnd",    "CmpGe",       "CmpLe",         "CmpGt",      "CmpLt",      "CmpEq",
        "CmpNe",     "Entry",       "End",           "BlockStart", "LabelA",     "JumpA",
        "LabelB",    "JumpBIfZero", "IncVar",        "DecVar",     "LabelC",     "JumpC",
        "LabelD",    "JumpDIfZero", nullptr,         "LabelE",     "JumpE",      "Not",
        "SetMarker",
    };
    // Types 43 and above fall past the table and give nullptr instead of reading beyond the array.
    return type < std::size(kNames) ? kNames[type] : nullptr;
}

uint32_t LabelTypeOfJump(uint32_t type) {
    switch (static_cast<OpCode>(type)) {
        case OpCode::JumpFwd:
        case OpCode::JumpFwdIfZero:
            return static_cast<uint32_t>(OpCode::LabelFwd);
        case OpCode::JumpA:
        case OpCode::JumpBIfZero:
        case OpCode::JumpC:
        case OpCode::JumpDIfZero:
        case OpCode::JumpE:
            // Each of these jumps names the label type just before it.
            return type - 1;
        default:
            // 0 doubles as "not a jump"; that is unambiguous because LoadImm (0) is no label type.
            return 0;
    }
}

bool IsLabel(uint32_t type) {
    switch (static_cast<OpCode>(type)) {
        case OpCode::LabelFwd:
        case OpCode::LabelA:
        case OpCode::LabelB:
        case OpCode::LabelC:
        case OpCode::LabelD:
        case OpCode::LabelE:
            return true;
        default:
            return false;
    }
}

bool JumpSearchesWholeImage(uint32_t type) {
    auto op = static_cast<OpCode>(type);
    // Jumps A, C and E start their search at instruction 0; the forward, B and D jumps search
    // forward.
    return op == OpCode::JumpA || op == OpCode::JumpC || op == OpCode::JumpE;
}

bool JumpIsConditional(uint32_t type) {
    auto op = static_cast<OpCode>(type);
    return op == OpCode::JumpFwdIfZero || op == OpCode::JumpBIfZero || op == OpCode::JumpDIfZero;
}

}  // namespace kovra
