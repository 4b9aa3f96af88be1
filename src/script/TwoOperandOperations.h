#pragma once
// The script machine's two-operand operations: L op R into R, on 32-bit values that wrap.
// Plain instructions and fused groups both compute through Operate.

#include <cstdint>
#include <limits>

#include "script/Instruction.h"

namespace kovra {

// clang-format off
/// Every two-operand operation, for code that needs a case per operation.
#define KOVRA_TWO_OPERAND_OPERATIONS(X) \
    X(Add)                              \
    X(Sub)                              \
    X(Mul)                              \
    X(Div)                              \
    X(Mod)                              \
    X(LogicalOr)                        \
    X(LogicalAnd)                       \
    X(BitOr)                            \
    X(BitAnd)                           \
    X(CmpGe)                            \
    X(CmpLe)                            \
    X(CmpGt)                            \
    X(CmpLt)                            \
    X(CmpEq)                            \
    X(CmpNe)
// clang-format on

constexpr bool IsTwoOperandOperation(uint32_t type) {
    switch (static_cast<OpCode>(type)) {
#define KOVRA_OPERATION_CASE(op) case OpCode::op:
        KOVRA_TWO_OPERAND_OPERATIONS(KOVRA_OPERATION_CASE)
#undef KOVRA_OPERATION_CASE
        return true;
        default:
            return false;
    }
}

/// L op R. Sums, differences and products wrap; the machine must not fault, so division and
/// remainder by 0 give 0, and the least value divided by -1 wraps to itself.
constexpr uint32_t Operate(OpCode op, uint32_t l, uint32_t r) {
    auto left = static_cast<int32_t>(l);
    auto right = static_cast<int32_t>(r);
    switch (op) {
        case OpCode::Add:
            return l + r;
        case OpCode::Sub:
            return l - r;
        case OpCode::Mul:
            return l * r;
        case OpCode::Div:
            if (right == 0) return 0;
            if (left == std::numeric_limits<int32_t>::min() && right == -1) return l;
            return static_cast<uint32_t>(left / right);
        case OpCode::Mod:
            if (right == 0 || right == -1) return 0;
            return static_cast<uint32_t>(left % right);
        case OpCode::LogicalOr:
            return (l != 0 || r != 0) ? 1 : 0;
        case OpCode::LogicalAnd:
            return (l != 0 && r != 0) ? 1 : 0;
        case OpCode::BitOr:
            return l | r;
        case OpCode::BitAnd:
            return l & r;
        case OpCode::CmpGe:
            return left >= right;
        case OpCode::CmpLe:
            return left <= right;
        case OpCode::CmpGt:
            return left > right;
        case OpCode::CmpLt:
            return left < right;
        case OpCode::CmpEq:
            return l == r;
        case OpCode::CmpNe:
            return l != r;
        default:
            return r;
    }
}

}  // namespace kovra
