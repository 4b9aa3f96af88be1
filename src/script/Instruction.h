#pragma once
// The records of a compiled script image: the 8-byte instruction and the 68-byte function
// record, and the instruction types the machine knows.

#include <array>
#include <cstdint>

namespace kovra {

/// Instruction types. "R" is the accumulator (register 0), "L" the operand register
/// (register 1); two-operand operations compute L op R into R.
enum class OpCode : uint32_t {
    LoadImm = 0,
    JumpFwd = 1,
    JumpFwdIfZero = 2,
    LabelFwd = 3,
    PushValue = 4,
    PushArg = 5,
    PopValue = 6,
    CallEngine = 7,
    LoadVar = 8,
    Add = 9,
    Sub = 10,
    Mul = 11,
    Div = 12,
    Mod = 13,
    StoreVar = 14,
    LogicalOr = 15,
    LogicalAnd = 16,
    BitOr = 17,
    BitAnd = 18,
    CmpGe = 19,
    CmpLe = 20,
    CmpGt = 21,
    CmpLt = 22,
    CmpEq = 23,
    CmpNe = 24,
    Entry = 25,
    End = 26,
    BlockStart = 27,
    LabelA = 28,
    JumpA = 29,
    LabelB = 30,
    JumpBIfZero = 31,
    IncVar = 32,
    DecVar = 33,
    LabelC = 34,
    JumpC = 35,
    LabelD = 36,
    JumpDIfZero = 37,
    Unused38 = 38,  // a type without effect
    LabelE = 39,
    JumpE = 40,
    Not = 41,
    SetMarker = 42,
};

/// One instruction as the image stores it. Engine calls (CallEngine) carry the call number in
/// the low 16 bits of the operand and the argument count in the high 16 bits.
struct Instruction {
    uint32_t type = 0;
    uint32_t operand = 0;
};

inline constexpr int kFunctionParameters = 8;

/// Where the parameters of a script function go: paramVariable[i] receives parameter i, and the
/// list ends at the first negative entry; paramDefault[i] replaces the omitted-argument marker.
struct FunctionRecord {
    std::array<int32_t, kFunctionParameters> paramVariable{};
    std::array<int32_t, kFunctionParameters> paramDefault{};
};

/// Size of an instruction and of a function record (with its leading id) in the image.
inline constexpr uint32_t kInstructionBytes = 8;
inline constexpr uint32_t kFunctionRecordBytes = 4 + 2 * 4 * kFunctionParameters;

/// The mnemonic of an instruction type, or nullptr for a type without one (38, above 42).
const char* InstructionName(uint32_t type);

/// The label type a jump type searches for, or 0 when `type` is not a jump.
uint32_t LabelTypeOfJump(uint32_t type);
/// Whether `type` is a label, the target of some jump.
bool IsLabel(uint32_t type);
/// Whether the jump searches the whole image (from instruction 0) rather than forward.
bool JumpSearchesWholeImage(uint32_t type);
/// Whether the jump is taken only when the accumulator is 0.
bool JumpIsConditional(uint32_t type);

}  // namespace kovra
