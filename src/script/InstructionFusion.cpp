#include "script/InstructionFusion.h"

#include "script/CDecode.h"
#include "script/TwoOperandOperations.h"

namespace kovra {
namespace {

/// The longest group: a label, a variable-by-variable operation (seven), a store and a jump.
constexpr uint32_t kMaxGroup = 10;

}  // namespace

InstructionFusion::InstructionFusion(std::span<const Instruction> code,
                                     std::span<const int32_t> jumpTargets, size_t variableCount)
    : code_(code),
      jumpTargets_(jumpTargets),
      variableCount_(variableCount),
      jumpedTo_(code.size(), 0) {
    // Where running may begin other than by falling through: jump targets (the label, or the
    // instruction after a chain's closing label), entries and block starts. A group may start
    // at one of these but never cover one further in.
    for (size_t i = 0; i < code_.size(); ++i) {
        int32_t target = jumpTargets_[i];
        if (target != CDecode::kNoJumpTarget && static_cast<size_t>(target + 1) < code_.size())
            jumpedTo_[static_cast<size_t>(target + 1)] = 1;
        auto type = static_cast<OpCode>(code_[i].type);
        if (type == OpCode::Entry || type == OpCode::BlockStart) jumpedTo_[i] = 1;
    }
}

FusedProgram InstructionFusion::Unfused(size_t instructionCount) {
    FusedProgram program;
    program.groupAt.assign(instructionCount + 1, FusedProgram::kRunsPlain);
    AddPastEnd(program, static_cast<uint32_t>(instructionCount));
    return program;
}

void InstructionFusion::AddPastEnd(FusedProgram& program, uint32_t instructionCount) {
    program.groupAt[instructionCount] = static_cast<uint32_t>(program.groups.size());
    FusedInstruction& end = program.groups.emplace_back();
    end.kind = FusedKind(FusedShape::PastEnd);
    end.steps = 0;  // deciding the end is no step of its own when a block ends there
    end.origin = instructionCount;
}

FusedProgram InstructionFusion::Build() const {
    const auto size = static_cast<uint32_t>(code_.size());
    FusedProgram program;
    program.groupAt.resize(size + 1);
    for (uint32_t i = 0; i < size;) {
        program.groupAt[i] = static_cast<uint32_t>(program.groups.size());
        const FusedInstruction& group = program.groups.emplace_back(FuseAt(i));
        for (uint32_t inside = i + 1; inside < i + group.steps; ++inside)
            program.groupAt[inside] = FusedProgram::kRunsPlain;
        i += group.steps;
    }
    AddPastEnd(program, size);
    // Every place a jump lands on starts a group, so a fused jump goes on with that group.
    // Only a fused group falls through or jumps into a plain instruction's group; running
    // plain, the machine goes on by itself until a fused group starts.
    for (FusedInstruction& group : program.groups) {
        if (group.Jumps()) group.next = program.groupAt[group.next];
    }
    for (const FusedInstruction& group : program.groups) {
        if (group.kind == FusedKind(FusedShape::Plain))
            program.groupAt[group.origin] = FusedProgram::kRunsPlain;
    }
    return program;
}

bool InstructionFusion::Is(uint32_t at, uint32_t end, OpCode op) const {
    return at < end && code_[at].type == static_cast<uint32_t>(op);
}

bool InstructionFusion::Is(uint32_t at, uint32_t end, OpCode op, uint32_t operand) const {
    return Is(at, end, op) && code_[at].operand == operand;
}

InstructionFusion::Operand InstructionFusion::ReadOperand(uint32_t at, uint32_t end) const {
    if (!Is(at, end, OpCode::LoadImm)) return {};
    uint32_t value = code_[at].operand;
    // A variable is read by loading its index and then the variable that R names.
    if (Is(at + 1, end, OpCode::LoadVar, 0) && IsVariable(value))
        return {Operand::Kind::Var, value, 2};
    return {Operand::Kind::Imm, value, 1};
}

FusedInstruction InstructionFusion::FuseAt(uint32_t start) const {
    // The group ends before the next place something jumps to.
    const auto size = static_cast<uint32_t>(code_.size());
    uint32_t end = start + 1;
    while (end < size && end - start < kMaxGroup && jumpedTo_[end] == 0) ++end;

    uint32_t at = start;
    // A loop's head and an if's end are labels that jumps land on, and a script starts at its
    // entry: these do nothing, so the group that follows them can begin with them.
    uint32_t type = code_[at].type;
    if (IsLabel(type) || type == static_cast<uint32_t>(OpCode::Entry)) ++at;

    Shape shape = MatchShape(at, end);
    at += shape.length;
    FusedInstruction fused;
    fused.origin = start;
    fused.kind = FusedKind(shape.shape, shape.op);
    fused.a = shape.a;
    fused.b = shape.b;

    // "x = value": the value, then StoreVar x.
    if (Is(at, end, OpCode::StoreVar) && IsVariable(code_[at].operand)) {
        fused.store = true;
        fused.storeVar = code_[at].operand;
        ++at;
    }
    // "if" and "while" test their condition with a jump taken when it is 0; "else", "break",
    // "continue" and the end of a loop's body jump unconditionally, often right after a store.
    uint32_t jumpAt = at;
    bool jumps = at < end && LabelTypeOfJump(code_[at].type) != 0;
    if (jumps) ++at;

    if (at - start < 2) {
        FusedInstruction plain;
        plain.origin = start;
        return plain;
    }
    fused.steps = static_cast<uint8_t>(at - start);
    if (jumps && jumpTargets_[jumpAt] != CDecode::kNoJumpTarget) {
        // The machine lands on the instruction after the resolved target.
        fused.next = static_cast<uint32_t>(jumpTargets_[jumpAt]) + 1;
        fused.jumpMask = JumpIsConditional(code_[jumpAt].type) ? ~0u : 0u;
        fused.jumpWhen = 0;
    }
    return fused;
}

InstructionFusion::Shape InstructionFusion::MatchShape(uint32_t at, uint32_t end) const {
    // "x++" and "x--" are IncVar and DecVar.
    if ((Is(at, end, OpCode::IncVar) || Is(at, end, OpCode::DecVar)) &&
        IsVariable(code_[at].operand)) {
        uint32_t delta = Is(at, end, OpCode::IncVar) ? 1u : ~0u;
        return {FusedShape::AddToVar, OpCode::LoadImm, code_[at].operand, delta, 1};
    }
    // An operator whose right operand is computed (not a lone number or variable) ends by
    // taking its left operand back off the stack: PopValue 1, then the operation.
    if (Is(at, end, OpCode::PopValue, 1) && at + 1 < end &&
        IsTwoOperandOperation(code_[at + 1].type)) {
        return {FusedShape::PopOp, static_cast<OpCode>(code_[at + 1].type), 0, 0, 2};
    }

    // "left op right": left, PushValue, right, PopValue 1, op. The left operand is a number,
    // a variable or (when it was itself computed) already in R; the right one is a number or
    // a variable.
    using Kind = Operand::Kind;
    Operand left = ReadOperand(at, end);
    uint32_t push = at + left.length;
    if (Is(push, end, OpCode::PushValue)) {
        Operand right = ReadOperand(push + 1, end);
        uint32_t pop = push + 1 + right.length;
        bool operation = right.kind != Kind::None && Is(pop, end, OpCode::PopValue, 1) &&
                         pop + 1 < end && IsTwoOperandOperation(code_[pop + 1].type);
        // Two numbers are folded by the compiler; an image from elsewhere pushes the first
        // and runs the operation on its own.
        if (operation && !(left.kind == Kind::Imm && right.kind == Kind::Imm)) {
            auto op = static_cast<OpCode>(code_[pop + 1].type);
            uint32_t length = pop + 2 - at;
            bool rightVar = right.kind == Kind::Var;
            if (left.kind == Kind::None)
                return {rightVar ? FusedShape::RegVar : FusedShape::RegImm, op, right.value, 0,
                        length};
            if (left.kind == Kind::Var) {
                return {rightVar ? FusedShape::VarVar : FusedShape::VarImm, op, left.value,
                        right.value, length};
            }
            return {FusedShape::ImmVar, op, left.value, right.value, length};  // "-x" is 0 - x
        }
        // The left operand of an operator whose right operand is computed.
        if (left.kind != Kind::None) {
            return {left.kind == Kind::Var ? FusedShape::PushVar : FusedShape::PushImm,
                    OpCode::LoadImm, left.value, 0, left.length + 1};
        }
    }
    // A lone value: a condition, the right side of an assignment.
    if (left.kind == Kind::None) return {};
    return {left.kind == Kind::Var ? FusedShape::LoadVar : FusedShape::LoadImm, OpCode::LoadImm,
            left.value, 0, left.length};
}

}  // namespace kovra
