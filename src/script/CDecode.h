#pragma once
// A compiled script image and the small accumulator machine that runs it. The image is read
// from bytes the caller has fetched (an archive entry or a loose file); the machine is stepped
// one instruction at a time, and every engine call ends a run of steps so that the caller can
// decide whether the script must wait.

#include <array>
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "script/EngineCallHook.h"
#include "script/Instruction.h"
#include "script/InstructionFusion.h"

namespace kovra {

class CFile;

/// Results of a step.
inline constexpr int kStepEnded = 0;
inline constexpr int kStepContinue = 1;
inline constexpr int kStepCalled = 2;

/// Argument value that asks BindParameters for the parameter's default.
inline constexpr int32_t kOmittedArgument = -999;

class CDecode {
public:
    /// Deepest value or argument stack a script may build. The compiler's expressions stay far
    /// below it; a damaged image that keeps pushing is stopped instead of eating memory.
    static constexpr size_t kMaxStackDepth = 4096;
    /// Most read flags an image may ask for (block numbers 0 .. kMaxBlockCount - 1).
    static constexpr int32_t kMaxBlockCount = 1 << 20;
    /// Jump-target value of an instruction that is no jump or whose label does not exist.
    static constexpr int32_t kNoJumpTarget = std::numeric_limits<int32_t>::min();

    CDecode();

    /// Engine calls go to `hook`; without one they do nothing and yield 0.
    void SetEngineCallHook(EngineCallHook* hook) { hook_ = hook; }

    /// Whether the image runs with the compiler's common instruction sequences fused into
    /// super-instructions (the default). Variables, registers, stack, program counter and step
    /// counts are the same either way at every point outside a run; off, every instruction is
    /// dispatched on its own, for comparison. Applies to the image held now and to later loads.
    void SetInstructionFusion(bool enabled);

    /// Replaces everything held by the image in `image`, loaded under `name`. A truncated or
    /// damaged image is refused with a log line; the runner is then empty and runs nothing.
    bool Load(std::string_view name, std::span<const uint8_t> image);
    /// The same for the whole content of an open stream.
    bool Load(std::string_view name, CFile& file);

    /// Empties both stacks and zeroes the registers, the program counter, the marker, the
    /// argument values and the instruction count (so nothing runs until the next load); the
    /// current block becomes -1.
    void Reset();

    /// Executes one instruction: kStepEnded, kStepContinue or kStepCalled.
    int Step();
    /// Steps until a step returns something other than kStepContinue or `maxSteps` steps have
    /// run; returns the last step's result (kStepContinue when the limit stopped it) and adds
    /// the steps run to `steps`. The same as calling Step in a loop, only faster.
    int Run(uint64_t maxSteps, uint64_t& steps);
    /// Steps until an engine call (true) or the end of the script (false).
    bool RunToCall();
    /// Steps with engine calls suppressed (each yields 0 and is not performed) until a step
    /// performs a call or ends the script; returns that step's result.
    int AdvancePastCall();
    /// Moves back one instruction. An engine call that repositions the runner with
    /// AdvancePastCall uses it: the step that made the call still advances once after it.
    void BackUpOneInstruction() {
        if (programCounter_ > 0) --programCounter_;
    }

    /// Moves to the first Entry instruction with operand `entry`; false (and no change) when
    /// there is none.
    bool GoToEntry(int32_t entry);
    /// Moves to the first BlockStart instruction with operand `block` and makes it the current
    /// block, so that running the instruction marks the block read.
    bool GoToBlock(int32_t block);

    /// Gives the parameter variables of function `functionId` the argument values, or their
    /// defaults where an argument is kOmittedArgument. Unknown ids do nothing.
    void BindParameters(int32_t functionId, const std::array<int32_t, kFunctionParameters>& args);

    /// Copies the variables, variable 0 first, into `out`; false (after copying as many as
    /// fit, and a warning the first time) when `out` holds fewer values than the image has
    /// variables.
    bool ExportVariables(std::span<int32_t> out) const;
    /// Sets the variables from `in`, variable 0 first; false (after setting as many as `in`
    /// holds, and a warning the first time) when it holds fewer than the image has.
    bool ImportVariables(std::span<const int32_t> in);

    // The image.
    const std::string& Name() const { return name_; }
    int32_t InstructionCount() const { return instructionCount_; }
    /// Instruction `index`, 0 <= index < InstructionCount().
    const Instruction& InstructionAt(int32_t index) const { return instructions_[index]; }
    /// Where jump instruction `index` continues when taken: the program counter is set to this
    /// value and then advanced by one. kNoJumpTarget when there is nowhere to go.
    int32_t JumpTarget(int32_t index) const { return jumpTargets_[index]; }
    const std::vector<std::string>& StringTable() const { return stringTable_; }
    /// Text `index` of the string table, or nullptr when there is none.
    const std::string* Text(int32_t index) const;
    const std::vector<std::string>& VariableNameTable() const { return variableNames_; }
    std::span<int32_t> Variables() { return variables_; }
    std::span<const int32_t> Variables() const { return variables_; }
    int32_t BlockCount() const { return static_cast<int32_t>(blockReadFlags_.size()); }
    std::span<uint8_t> BlockReadFlags() { return blockReadFlags_; }
    std::span<const uint8_t> BlockReadFlags() const { return blockReadFlags_; }
    const std::map<int32_t, FunctionRecord>& FunctionTable() const { return functionTable_; }

    // The machine.
    int32_t Accumulator() const { return accumulator_; }
    int32_t OperandRegister() const { return operandRegister_; }
    int32_t ProgramCounter() const { return programCounter_; }
    int32_t CurrentBlock() const { return currentBlock_; }
    int32_t Marker() const { return marker_; }
    /// The value stack, the first value pushed first.
    std::span<const int32_t> ValueStack() const { return {valueStack_.data(), valueDepth_}; }
    bool CallsSuppressed() const { return suppressCalls_; }

    // Errors met while running, named at a source position when the image has a line map.
    /// "file:line:col" of `instruction` of `image`, or empty when unknown.
    using SourceLocator = std::function<std::string(std::string_view image, uint32_t instruction)>;
    /// Takes a located error message; the log takes it when none is set.
    using ErrorSink = std::function<void(const std::string& message)>;
    void SetDiagnostics(SourceLocator locator, ErrorSink sink);
    /// Where the runner stands: the source position of the current instruction, else
    /// "script IMAGE, instruction N".
    std::string Where() const;
    /// Reports "WHERE: message" at `where` (by default where the runner stands).
    void ReportError(const std::string& message, const std::string& where) const;
    void ReportError(const std::string& message) const { ReportError(message, Where()); }

private:
    void Clear();
    bool Parse(std::span<const uint8_t> image);
    void BuildJumpTargets();
    void BuildFusedProgram();
    void MarkRead(int32_t block);
    int32_t PerformCall(uint32_t operand);
    bool KeptAllVariables(size_t kept) const;

    std::string name_;
    std::vector<Instruction> instructions_;
    std::vector<int32_t> jumpTargets_;  // one per instruction
    FusedProgram fused_;                // what Run dispatches on
    bool fusion_ = true;
    std::vector<std::string> stringTable_;
    std::vector<int32_t> variables_;
    std::vector<std::string> variableNames_;
    std::vector<uint8_t> blockReadFlags_;
    std::map<int32_t, FunctionRecord> functionTable_;
    int32_t instructionCount_ = 0;

    int32_t accumulator_ = 0;
    int32_t operandRegister_ = 0;
    int32_t programCounter_ = 0;
    int32_t currentBlock_ = -1;
    int32_t marker_ = 0;
    std::vector<int32_t> valueStack_;  // the entries below valueDepth_; grows up to kMaxStackDepth
    size_t valueDepth_ = 0;
    std::vector<std::pair<int32_t, int32_t>> argumentStack_;  // (kind, value)
    CallArguments arguments_;
    bool suppressCalls_ = false;
    SourceLocator locator_;
    ErrorSink errorSink_;
    EngineCallHook* hook_ = nullptr;
    mutable bool variablesCutLogged_ = false;  // once per loaded image
};

}  // namespace kovra
