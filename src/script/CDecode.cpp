#include "script/CDecode.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <unordered_map>

#include "fs/ByteOrder.h"
#include "fs/CFile.h"
#include "platform/Log.h"
#include "script/TwoOperandOperations.h"

namespace kovra {
namespace {

/// Reads the image's sections front to back and never past the bytes it was given.
class ImageReader {
public:
    explicit ImageReader(std::span<const uint8_t> bytes) : bytes_(bytes) {}

    size_t Remaining() const { return bytes_.size() - place_; }

    bool ReadU32(uint32_t& value) {
        if (Remaining() < 4) return false;
        const uint8_t* p = bytes_.data() + place_;
        value = LoadLe32(p);
        place_ += 4;
        return true;
    }
    bool ReadI32(int32_t& value) {
        uint32_t raw;
        if (!ReadU32(raw)) return false;
        value = static_cast<int32_t>(raw);
        return true;
    }
    /// A text ends with a NUL byte, which must lie inside the image.
    bool ReadText(std::string& text) {
        const uint8_t* start = bytes_.data() + place_;
        const void* nul = std::memchr(start, 0, Remaining());
        if (nul == nullptr) return false;
        size_t length = static_cast<const uint8_t*>(nul) - start;
        text.assign(reinterpret_cast<const char*>(start), length);
        place_ += length + 1;
        return true;
    }
    /// A count of records of `recordBytes` bytes each, refused when the records cannot all
    /// be in the rest of the image (texts take at least their NUL byte).
    bool ReadCount(uint32_t recordBytes, uint32_t& count) {
        return ReadU32(count) && static_cast<uint64_t>(count) * recordBytes <= Remaining() &&
               count <= static_cast<uint32_t>(std::numeric_limits<int32_t>::max());
    }

private:
    std::span<const uint8_t> bytes_;
    size_t place_ = 0;
};

uint64_t LabelKey(uint32_t labelType, uint32_t operand) {
    return (static_cast<uint64_t>(labelType) << 32) | operand;
}

}  // namespace

CDecode::CDecode() {
    valueStack_.resize(64);
    argumentStack_.reserve(kMaxCallArguments);
}

void CDecode::Clear() {
    name_.clear();
    instructions_.clear();
    jumpTargets_.clear();
    fused_ = {};
    stringTable_.clear();
    variables_.clear();
    variableNames_.clear();
    blockReadFlags_.clear();
    functionTable_.clear();
}

void CDecode::Reset() {
    valueDepth_ = 0;
    argumentStack_.clear();
    instructionCount_ = 0;
    currentBlock_ = -1;
    arguments_.values.fill(0);
    accumulator_ = 0;
    operandRegister_ = 0;
    programCounter_ = 0;
    marker_ = 0;
}

bool CDecode::Load(std::string_view name, CFile& file) {
    if (file.Size() > std::numeric_limits<uint32_t>::max()) {
        Clear();
        Reset();
        log::Error("script image %s: too large", log::Printable(name).c_str());
        return false;
    }
    std::vector<uint8_t> bytes(static_cast<size_t>(file.Size()));
    file.Seek(SeekOrigin::Begin, 0);
    if (file.Read(static_cast<uint32_t>(bytes.size()), bytes.data()) != bytes.size()) {
        Clear();
        Reset();
        log::Error("script image %s: cannot be read", log::Printable(name).c_str());
        return false;
    }
    return Load(name, bytes);
}

bool CDecode::Load(std::string_view name, std::span<const uint8_t> image) {
    Clear();
    Reset();
    if (!Parse(image)) {
        Clear();
        log::Error("script image %s: truncated or damaged, refused", log::Printable(name).c_str());
        return false;
    }
    name_ = name;
    variablesCutLogged_ = false;
    instructionCount_ = static_cast<int32_t>(instructions_.size());
    BuildJumpTargets();
    BuildFusedProgram();
    return true;
}

void CDecode::SetInstructionFusion(bool enabled) {
    fusion_ = enabled;
    BuildFusedProgram();
}

void CDecode::BuildFusedProgram() {
    fused_ = fusion_ ? InstructionFusion(instructions_, jumpTargets_, variables_.size()).Build()
                     : InstructionFusion::Unfused(instructions_.size());
}

bool CDecode::Parse(std::span<const uint8_t> image) {
    ImageReader reader(image);

    uint32_t count;
    if (!reader.ReadCount(kInstructionBytes, count)) return false;
    instructions_.resize(count);
    for (Instruction& instruction : instructions_) {
        reader.ReadU32(instruction.type);
        reader.ReadU32(instruction.operand);
    }

    if (!reader.ReadCount(1, count)) return false;
    stringTable_.resize(count);
    for (std::string& text : stringTable_) {
        if (!reader.ReadText(text)) return false;
    }

    if (!reader.ReadCount(1, count)) return false;
    variables_.assign(count, 0);
    variableNames_.resize(count);
    for (std::string& text : variableNames_) {
        if (!reader.ReadText(text)) return false;
    }

    if (!reader.ReadCount(kFunctionRecordBytes, count)) return false;
    for (uint32_t i = 0; i < count; ++i) {
        int32_t id = 0;
        FunctionRecord record;
        reader.ReadI32(id);
        for (int32_t& value : record.paramVariable) reader.ReadI32(value);
        for (int32_t& value : record.paramDefault) reader.ReadI32(value);
        functionTable_.emplace(id, record);  // an id seen before keeps its first record
    }

    // The block count follows the last block start; the compiler numbers blocks in
    // ascending order, so that is the highest one.
    uint32_t lastBlock = 0;
    for (const Instruction& instruction : instructions_) {
        if (instruction.type == static_cast<uint32_t>(OpCode::BlockStart)) {
            lastBlock = instruction.operand;
        }
    }
    if (lastBlock >= static_cast<uint32_t>(kMaxBlockCount)) return false;
    blockReadFlags_.assign(lastBlock + 1, 0);
    return true;
}

void CDecode::BuildJumpTargets() {
    // Gives every jump the target the label search would find from it, in two passes instead
    // of one scan per jump: whole-image jumps take the first label of the image; forward
    // jumps take the nearest label after them, found while walking the image backwards.
    const auto size = static_cast<int32_t>(instructions_.size());
    jumpTargets_.assign(instructions_.size(), kNoJumpTarget);
    std::unordered_map<uint64_t, int32_t> labels;

    for (int32_t i = 0; i < size; ++i) {
        const Instruction& in = instructions_[i];
        if (IsLabel(in.type)) labels.emplace(LabelKey(in.type, in.operand), i);
    }
    for (int32_t i = 0; i < size; ++i) {
        const Instruction& in = instructions_[i];
        if (!JumpSearchesWholeImage(in.type)) continue;
        auto found = labels.find(LabelKey(LabelTypeOfJump(in.type), in.operand));
        if (found != labels.end()) jumpTargets_[i] = found->second - 1;
    }

    labels.clear();
    const auto labelFwd = static_cast<uint32_t>(OpCode::LabelFwd);
    for (int32_t i = size - 1; i >= 0; --i) {
        const Instruction& in = instructions_[i];
        uint32_t labelType = LabelTypeOfJump(in.type);
        if (labelType != 0 && !JumpSearchesWholeImage(in.type)) {
            int32_t target = kNoJumpTarget;
            int32_t exact = INT32_MAX;
            if (auto found = labels.find(LabelKey(labelType, in.operand)); found != labels.end()) {
                exact = found->second;
                target = exact - 1;
            }
            // JumpFwd and JumpFwdIfZero also stop at the closing label of their chain (low 16
            // bits all set) and continue after it, whichever label comes first.
            if (labelType == labelFwd) {
                auto found = labels.find(LabelKey(labelFwd, in.operand | 0xFFFFu));
                if (found != labels.end() && found->second < exact) target = found->second;
            }
            jumpTargets_[i] = target;
        } else if (IsLabel(in.type)) {
            labels[LabelKey(in.type, in.operand)] = i;
        }
    }
}

const std::string* CDecode::Text(int32_t index) const {
    if (index < 0 || static_cast<size_t>(index) >= stringTable_.size()) return nullptr;
    return &stringTable_[index];
}

void CDecode::MarkRead(int32_t block) {
    // Block numbers that do not ascend can name a block past the flags; it has no flag.
    if (block >= 0 && static_cast<size_t>(block) < blockReadFlags_.size())
        blockReadFlags_[block] = 1;
}

int32_t CDecode::PerformCall(uint32_t operand) {
    const uint32_t count = operand >> 16;
    arguments_.values.fill(0);
    arguments_.kinds.fill(0);
    // The argument pushed first becomes argument 0.
    for (uint32_t j = count; j-- > 0;) {
        arguments_.kinds[j] = argumentStack_.back().first;
        arguments_.values[j] = argumentStack_.back().second;
        argumentStack_.pop_back();
    }
    if (suppressCalls_ || hook_ == nullptr) return 0;
    return hook_->EngineCall(*this, operand & 0xFFFFu, count, arguments_);
}

int CDecode::Step() {
    uint64_t steps = 0;
    return Run(1, steps);
}

int CDecode::Run(uint64_t maxSteps, uint64_t& steps) {
    if (maxSteps == 0) return kStepContinue;
    // The registers and the value stack's top live in locals while the loop runs, so that
    // stores to the variables cannot force them back to memory; they are written back before
    // an engine call (which sees and may move the runner) and at the end.
    const Instruction* code = instructions_.data();
    const FusedInstruction* groups = fused_.groups.data();
    const uint32_t* groupAt = fused_.groupAt.data();
    const int32_t* targets = jumpTargets_.data();
    auto count = static_cast<uint32_t>(instructionCount_);
    int32_t* vars = variables_.data();
    size_t varCount = variables_.size();
    int32_t* stack = valueStack_.data();
    size_t stackSize = valueStack_.size();
    size_t depth = valueDepth_;
    uint32_t r = static_cast<uint32_t>(accumulator_);
    uint32_t l = static_cast<uint32_t>(operandRegister_);
    uint32_t pc = static_cast<uint32_t>(programCounter_);
    uint32_t group = 0;  // the group running, or the next one after plain instructions
    int32_t block = currentBlock_;
    int result = kStepContinue;
    const char* fault = nullptr;
    uint64_t left = maxSteps;  // steps this run may still take

    // Past the end with no block current (or stepped again after the end): the end.
    if (pc >= count) {
        --left;
        result = kStepEnded;
        goto stop;
    }
    group = groupAt[pc];
    if (group == FusedProgram::kRunsPlain) goto plain;
    for (;;) {
        {
            const FusedInstruction& f = groups[group];
            pc = f.origin;
            // A group runs only when all the steps it stands for fit in the budget and its checks
            // pass; otherwise its first instruction runs alone and plain instructions follow up to
            // the next group, so the machine stops and fails exactly where they would.
            if (f.steps > left) [[unlikely]] {
                if (left == 0) goto stop;
                goto plain;
            }
            switch (f.kind) {
                case FusedKind(FusedShape::Plain):
                    goto plain;
                case FusedKind(FusedShape::PastEnd):
                    if (block != -1) goto ended;
                    // Without a block the end is found by the next step.
                    if (left == 0) goto stop;
                    --left;
                    result = kStepEnded;
                    goto stop;
                case FusedKind(FusedShape::None):
                    break;
                case FusedKind(FusedShape::LoadImm):
                    r = f.a;
                    break;
                case FusedKind(FusedShape::LoadVar):
                    r = static_cast<uint32_t>(vars[f.a]);
                    break;
                case FusedKind(FusedShape::PushImm):
                    if (depth == stackSize) goto plain;  // the plain push grows the stack
                    r = f.a;
                    stack[depth++] = static_cast<int32_t>(r);
                    break;
                case FusedKind(FusedShape::PushVar):
                    if (depth == stackSize) goto plain;
                    r = static_cast<uint32_t>(vars[f.a]);
                    stack[depth++] = static_cast<int32_t>(r);
                    break;
                case FusedKind(FusedShape::AddToVar):
                    vars[f.a] = static_cast<int32_t>(static_cast<uint32_t>(vars[f.a]) + f.b);
                    break;
// The operand shapes push L and pop it again: the stack ends as it was, but the push must
// still fail where the plain one would.
#define KOVRA_FUSED_OPERATION(op)                                     \
    case FusedKind(FusedShape::RegImm, OpCode::op):                   \
        if (depth >= kMaxStackDepth) goto plain;                      \
        l = r;                                                        \
        r = Operate(OpCode::op, l, f.a);                              \
        break;                                                        \
    case FusedKind(FusedShape::RegVar, OpCode::op):                   \
        if (depth >= kMaxStackDepth) goto plain;                      \
        l = r;                                                        \
        r = Operate(OpCode::op, l, static_cast<uint32_t>(vars[f.a])); \
        break;                                                        \
    case FusedKind(FusedShape::ImmVar, OpCode::op):                   \
        if (depth >= kMaxStackDepth) goto plain;                      \
        l = f.a;                                                      \
        r = Operate(OpCode::op, l, static_cast<uint32_t>(vars[f.b])); \
        break;                                                        \
    case FusedKind(FusedShape::VarImm, OpCode::op):                   \
        if (depth >= kMaxStackDepth) goto plain;                      \
        l = static_cast<uint32_t>(vars[f.a]);                         \
        r = Operate(OpCode::op, l, f.b);                              \
        break;                                                        \
    case FusedKind(FusedShape::VarVar, OpCode::op):                   \
        if (depth >= kMaxStackDepth) goto plain;                      \
        l = static_cast<uint32_t>(vars[f.a]);                         \
        r = Operate(OpCode::op, l, static_cast<uint32_t>(vars[f.b])); \
        break;                                                        \
    case FusedKind(FusedShape::PopOp, OpCode::op):                    \
        if (depth == 0) goto plain;                                   \
        l = static_cast<uint32_t>(stack[--depth]);                    \
        r = Operate(OpCode::op, l, r);                                \
        break;
                    KOVRA_TWO_OPERAND_OPERATIONS(KOVRA_FUSED_OPERATION)
#undef KOVRA_FUSED_OPERATION
                default:
                    goto plain;  // no such kind is built
            }
            if (f.store) vars[f.storeVar] = static_cast<int32_t>(r);
            left -= f.steps;
            // A branch rather than a select: falling through then waits for no load.
            if ((r & f.jumpMask) == f.jumpWhen) {
                group = f.next;
            } else {
                ++group;
            }
            continue;
        }
        // One original instruction; plain ones go on up to the start of a group.
    plain:
        const Instruction in = code[pc];
        --left;
        switch (static_cast<OpCode>(in.type)) {
            case OpCode::LoadImm:
                r = in.operand;
                break;
            case OpCode::JumpFwd:
            case OpCode::JumpA:
            case OpCode::JumpC:
            case OpCode::JumpE:
                if (targets[pc] != kNoJumpTarget) pc = static_cast<uint32_t>(targets[pc]);
                break;
            case OpCode::JumpFwdIfZero:
            case OpCode::JumpBIfZero:
            case OpCode::JumpDIfZero:
                if (r == 0 && targets[pc] != kNoJumpTarget) pc = static_cast<uint32_t>(targets[pc]);
                break;
            case OpCode::PushValue:
                if (depth == stackSize) {
                    if (depth >= kMaxStackDepth) {
                        fault = "value stack overflow";
                        goto stop;
                    }
                    valueStack_.resize(std::max<size_t>(64, depth * 2));
                    stack = valueStack_.data();
                    stackSize = valueStack_.size();
                }
                stack[depth++] = static_cast<int32_t>(r);
                break;
            case OpCode::PushArg:
                if (argumentStack_.size() >= kMaxStackDepth) {
                    fault = "argument stack overflow";
                    goto stop;
                }
                argumentStack_.emplace_back(static_cast<int32_t>(in.operand),
                                            static_cast<int32_t>(r));
                break;
            case OpCode::PopValue:
                if (in.operand > 1) {
                    fault = "no such register";
                    goto stop;
                }
                if (depth == 0) {
                    fault = "value stack empty";
                    goto stop;
                }
                if (in.operand == 0) {
                    r = static_cast<uint32_t>(stack[--depth]);
                } else {
                    l = static_cast<uint32_t>(stack[--depth]);
                }
                break;
            case OpCode::CallEngine: {
                uint32_t argc = in.operand >> 16;
                if (argc > kMaxCallArguments || argc > argumentStack_.size()) {
                    fault = "engine call takes more arguments than were pushed";
                    goto stop;
                }
                accumulator_ = static_cast<int32_t>(r);
                operandRegister_ = static_cast<int32_t>(l);
                programCounter_ = static_cast<int32_t>(pc);
                currentBlock_ = block;
                valueDepth_ = depth;
                int32_t value = PerformCall(in.operand);
                // The call may have moved the runner or even loaded another image into it.
                count = static_cast<uint32_t>(instructionCount_);
                r = static_cast<uint32_t>(value);
                l = static_cast<uint32_t>(operandRegister_);
                pc = static_cast<uint32_t>(programCounter_) + 1;
                block = currentBlock_;
                depth = valueDepth_;
                result = kStepCalled;
                goto ended;
            }
            case OpCode::LoadVar: {
                if (in.operand > 1) {
                    fault = "no such register";
                    goto stop;
                }
                uint32_t index = in.operand == 0 ? r : l;
                if (index >= varCount) {
                    fault = "variable index out of range";
                    goto stop;
                }
                if (in.operand == 0) {
                    r = static_cast<uint32_t>(vars[index]);
                } else {
                    l = static_cast<uint32_t>(vars[index]);
                }
                break;
            }
#define KOVRA_PLAIN_OPERATION(op)      \
    case OpCode::op:                   \
        r = Operate(OpCode::op, l, r); \
        break;
                KOVRA_TWO_OPERAND_OPERATIONS(KOVRA_PLAIN_OPERATION)
#undef KOVRA_PLAIN_OPERATION
            case OpCode::StoreVar:
                if (in.operand >= varCount) {
                    fault = "variable index out of range";
                    goto stop;
                }
                vars[in.operand] = static_cast<int32_t>(r);
                break;
            case OpCode::End:
                ++pc;
                result = kStepEnded;
                goto ended;
            case OpCode::BlockStart:
                if (block != -1) MarkRead(block);
                block = static_cast<int32_t>(in.operand);
                break;
            case OpCode::IncVar:
            case OpCode::DecVar:
                if (in.operand >= varCount) {
                    fault = "variable index out of range";
                    goto stop;
                }
                vars[in.operand] = static_cast<int32_t>(
                    static_cast<uint32_t>(vars[in.operand]) +
                    (in.type == static_cast<uint32_t>(OpCode::IncVar) ? 1u : ~0u));
                break;
            case OpCode::Not:
                r = r == 0 ? 1 : 0;
                break;
            case OpCode::SetMarker:
                marker_ = static_cast<int32_t>(in.operand);
                break;
            default:
                break;  // labels, entries and unknown types have no effect
        }
        ++pc;
        group = groupAt[pc];
        if (group != FusedProgram::kRunsPlain) continue;
        if (left == 0) goto stop;
        goto plain;
    }

ended:
    // Running off the end inside a block marks that block read and ends the script,
    // whatever the last instruction was.
    if (block != -1 && pc >= count) {
        MarkRead(block);
        result = kStepEnded;
    }
stop:
    accumulator_ = static_cast<int32_t>(r);
    operandRegister_ = static_cast<int32_t>(l);
    programCounter_ = static_cast<int32_t>(pc);
    currentBlock_ = block;
    valueDepth_ = depth;
    steps += maxSteps - left;
    if (fault != nullptr) {
        // The program counter stays on the damaged instruction: stepping again ends again.
        const Instruction& in = instructions_[pc];
        const char* mnemonic = InstructionName(in.type);
        ReportError("instruction " + std::to_string(pc) + " (" + (mnemonic != nullptr ? mnemonic : "?") + " " +
                    std::to_string(static_cast<int32_t>(in.operand)) + "): " + fault + "; the script ends");
        return kStepEnded;
    }
    return result;
}

bool CDecode::RunToCall() {
    uint64_t steps = 0;
    int result;
    do {
        result = Run(std::numeric_limits<uint64_t>::max(), steps);
    } while (result == kStepContinue);
    return result == kStepCalled;
}

int CDecode::AdvancePastCall() {
    suppressCalls_ = true;
    bool called = RunToCall();
    suppressCalls_ = false;
    return called ? kStepCalled : kStepEnded;
}

void CDecode::SetDiagnostics(SourceLocator locator, ErrorSink sink) {
    locator_ = std::move(locator);
    errorSink_ = std::move(sink);
}

std::string CDecode::Where() const {
    const auto instruction = static_cast<uint32_t>(std::max(programCounter_, 0));
    std::string where = locator_ ? locator_(name_, instruction) : std::string();
    return where.empty() ? "script " + log::Printable(name_) + ", instruction " + std::to_string(instruction) : where;
}

void CDecode::ReportError(const std::string& message, const std::string& where) const {
    const std::string located = where + ": " + message;
    if (errorSink_) {
        errorSink_(located);
    } else {
        log::Error("%s", located.c_str());
    }
}

bool CDecode::GoToEntry(int32_t entry) {
    for (int32_t i = 0; i < instructionCount_; ++i) {
        const Instruction& in = instructions_[i];
        if (in.type == static_cast<uint32_t>(OpCode::Entry) &&
            in.operand == static_cast<uint32_t>(entry)) {
            programCounter_ = i;
            return true;
        }
    }
    return false;
}

bool CDecode::GoToBlock(int32_t block) {
    for (int32_t i = 0; i < instructionCount_; ++i) {
        const Instruction& in = instructions_[i];
        if (in.type == static_cast<uint32_t>(OpCode::BlockStart) &&
            in.operand == static_cast<uint32_t>(block)) {
            programCounter_ = i;
            currentBlock_ = block;
            return true;
        }
    }
    return false;
}

void CDecode::BindParameters(int32_t functionId,
                             const std::array<int32_t, kFunctionParameters>& args) {
    auto found = functionTable_.find(functionId);
    if (found == functionTable_.end()) return;
    const FunctionRecord& record = found->second;
    for (int i = 0; i < kFunctionParameters; ++i) {
        int32_t variable = record.paramVariable[i];
        if (variable < 0) break;
        if (static_cast<size_t>(variable) >= variables_.size()) continue;
        variables_[variable] = args[i] == kOmittedArgument ? record.paramDefault[i] : args[i];
    }
}

bool CDecode::ExportVariables(std::span<int32_t> out) const {
    size_t count = std::min(out.size(), variables_.size());
    std::copy_n(variables_.begin(), count, out.begin());
    return KeptAllVariables(out.size());
}

bool CDecode::ImportVariables(std::span<const int32_t> in) {
    size_t count = std::min(in.size(), variables_.size());
    std::copy_n(in.begin(), count, variables_.begin());
    return KeptAllVariables(in.size());
}

// Our compiler refuses scripts with more variables than calls and saves keep; an image made
// elsewhere keeps its first ones, and says so once.
bool CDecode::KeptAllVariables(size_t kept) const {
    if (kept >= variables_.size()) return true;
    if (!variablesCutLogged_) {
        log::Warning("script %s: only the first %zu of its %zu variables are kept across calls and saves",
                     log::Printable(name_).c_str(), kept, variables_.size());
        variablesCutLogged_ = true;
    }
    return false;
}

}  // namespace kovra
