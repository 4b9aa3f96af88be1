#pragma once
// Super-instructions for the script machine, built when an image loads. The compiler writes
// stack-machine code: a variable is read in two instructions, a binary operator with its
// operands in five to seven, a condition and its jump in up to eight. Running such a sequence
// as one instruction saves most of the dispatching while the image itself stays as it is.
//
// The fused program covers the original instructions in order with groups, each starting
// where the one before ends, so that falling through is moving to the next group. A group is
// a single plain instruction, or a leading label or entry, then a shape that computes the
// registers, then an optional store of the value register and an optional jump. It never
// covers a place that something jumps to, except as its first instruction, and never an
// instruction that can fail, call the engine or end the script, unless the machine checks
// first (the stack's room) and runs the plain instruction instead. A program counter inside a
// group (a budget that ran out there, a counter an engine call moved) runs plain instructions
// until the next group starts.

#include <cstdint>
#include <span>
#include <vector>

#include "script/Instruction.h"

namespace kovra {

/// What a group computes before its store and jump. R is the value register, L the operand
/// register, v[] the variables, op the two-operand operation.
enum class FusedShape : uint8_t {
    Plain,     // not fused: the original instruction runs
    PastEnd,   // the place after the last instruction, where running off the end is decided
    None,      // nothing: a label before a store or a jump
    LoadImm,   // R = a
    LoadVar,   // R = v[a]
    PushImm,   // R = a, pushed
    PushVar,   // R = v[a], pushed
    AddToVar,  // v[a] += b, wrapping
    // The shapes with an operation.
    RegImm,  // L = R; R = L op a
    RegVar,  // L = R; R = L op v[a]
    ImmVar,  // L = a; R = L op v[b]
    VarImm,  // L = v[a]; R = L op b
    VarVar,  // L = v[a]; R = L op v[b]
    PopOp,   // L = popped; R = L op R
};

/// What the machine dispatches on: the shape, and for the shapes with an operation also the
/// operation (an OpCode below 32; ignored for the other shapes), so that each pair has its own
/// case with the operation compiled in rather than dispatched a second time.
constexpr uint8_t FusedKind(FusedShape shape, OpCode op = OpCode::LoadImm) {
    auto s = static_cast<uint32_t>(shape);
    auto first = static_cast<uint32_t>(FusedShape::RegImm);
    return static_cast<uint8_t>(s < first ? s
                                          : first + 32 * (s - first) + static_cast<uint32_t>(op));
}

struct FusedInstruction {
    uint8_t kind = FusedKind(FusedShape::Plain);
    uint8_t steps = 1;    // original instructions it stands for
    bool store = false;   // ends by storing R into v[storeVar]
    uint32_t origin = 0;  // the original index of its first instruction
    uint32_t a = 0;
    uint32_t b = 0;
    uint32_t storeVar = 0;
    /// The machine goes on with group `next` when (R & jumpMask) == jumpWhen and with the
    /// group after this one otherwise: a jump taken when R is 0 has mask ~0 and 0, one taken
    /// always mask 0 and 0, and a group without a jump mask 0 and 1.
    uint32_t next = 0;
    uint32_t jumpMask = 0;
    uint32_t jumpWhen = 1;

    bool Jumps() const { return jumpWhen == 0; }
};

/// The groups of an image in order (plain instructions among them), then one for the place
/// after the last instruction.
struct FusedProgram {
    static constexpr uint32_t kRunsPlain = UINT32_MAX;

    std::vector<FusedInstruction> groups;
    /// For each original index and the place after the last: the group of more than one
    /// instruction starting there, or kRunsPlain for a plain instruction or one inside a group,
    /// so that plain instructions run on among themselves without going through their groups.
    std::vector<uint32_t> groupAt;
};

/// Builds the fused program of a loaded image.
class InstructionFusion {
public:
    /// `jumpTargets` as the machine resolved them (one per instruction); `variableCount` the
    /// image's variables, so that variable operands out of range stay plain and fail as such.
    InstructionFusion(std::span<const Instruction> code, std::span<const int32_t> jumpTargets,
                      size_t variableCount);

    FusedProgram Build() const;

    /// The program that fuses nothing: every instruction runs plain.
    static FusedProgram Unfused(size_t instructionCount);

private:
    /// An operand the compiler loads into R: a number (LoadImm) or a variable (LoadImm, LoadVar 0).
    struct Operand {
        enum class Kind : uint8_t { None, Imm, Var } kind = Kind::None;
        uint32_t value = 0;
        uint32_t length = 0;
    };
    /// A shape found in the code, with its operation and operands, and the instructions it
    /// covers.
    struct Shape {
        FusedShape shape = FusedShape::None;
        OpCode op = OpCode::LoadImm;
        uint32_t a = 0;
        uint32_t b = 0;
        uint32_t length = 0;
    };

    static void AddPastEnd(FusedProgram& program, uint32_t instructionCount);
    /// The group starting at `start`, with `next` still the original index it goes on with.
    FusedInstruction FuseAt(uint32_t start) const;
    Shape MatchShape(uint32_t at, uint32_t end) const;
    Operand ReadOperand(uint32_t at, uint32_t end) const;
    bool Is(uint32_t at, uint32_t end, OpCode op, uint32_t operand) const;
    bool Is(uint32_t at, uint32_t end, OpCode op) const;
    bool IsVariable(uint32_t index) const { return index < variableCount_; }

    std::span<const Instruction> code_;
    std::span<const int32_t> jumpTargets_;
    size_t variableCount_;
    std::vector<uint8_t> jumpedTo_;  // per instruction: something may start running there
};

}  // namespace kovra
