// The script machine: arithmetic, variables, jumps, blocks and read flags, engine calls,
// parameter binding and the checks that stop a damaged image.

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <random>

#include "ImageBuilder.h"
#include "script/CDecode.h"

namespace kovra {
namespace {

using test::CallOperand;
using test::I;
using test::LoadParts;
using test::Op;
using test::Parts;

// One engine call as the hook saw it: its number, every argument slot and kind as copied, and the
// resolved texts of the text-kind arguments among the declared ones, in argument order.
struct RecordedCall {
    uint32_t number;
    std::vector<int32_t> values;  // all 32
    // Copied whole, like the values, so a case compares all 32 kinds; the slots past the pushed
    // arguments read 0 in the cases here.
    std::vector<int32_t> kinds;
    std::vector<std::string> texts;  // of the text arguments
};

class RecordingHook : public EngineCallHook {
public:
    // count is the argument count the call operand declares; only that many slots are scanned for
    // texts, although all 32 slots are copied.
    int32_t EngineCall(CDecode& runner, uint32_t number, uint32_t count,
                       const CallArguments& arguments) override {
        // The record is built before the action runs, because the action may load another image
        // and change what Text resolves to.
        RecordedCall call{number, {arguments.values.begin(), arguments.values.end()},
                          {arguments.kinds.begin(), arguments.kinds.end()}, {}};
        for (uint32_t i = 0; i < count; ++i) {
            // PushArg's operand sets the kind; with operand 1 the argument is a text index into
            // the string table, e.g. 1 gives the second string.
            if (arguments.kinds[i] != kArgumentKindText) continue;
            const std::string* text = runner.Text(arguments.values[i]);
            call.texts.push_back(text != nullptr ? *text : "<none>");
        }
        calls.push_back(call);
        // Runs after recording, so an action that reloads the image or moves the runner still
        // leaves the call in the record.
        if (action) action(runner);
        return static_cast<int32_t>(number) * 10;
    }
    std::vector<RecordedCall> calls;
    std::function<void(CDecode&)> action;
};

/// Steps until the script ends; returns the results of every step.
std::vector<int> StepToEnd(CDecode& runner, int limit = 1000) {
    std::vector<int> results;
    // Post-decrement: at most `limit` steps, so a script that never ends still returns.
    while (limit-- > 0) {
        results.push_back(runner.Step());
        // The first end stops the loop; stepping again would only end again and add nothing.
        if (results.back() == kStepEnded) break;
    }
    return results;
}

// ---- arithmetic ----

struct ArithmeticCase {
    // left is pushed and popped into register 1 (L); right stays in R; the operation writes L op R
    // into R.
    Op op;
    int32_t left;
    int32_t right;
    int32_t expected;
};

TEST(ScriptMachine, TwoOperandOperationsComputeLeftOpRight) {
    // Division truncates toward zero and the remainder takes the dividend's sign (-7 / 2 = -3, -7
    // % 2 = -1). Division or remainder by 0 gives 0, and INT_MIN / -1 gives INT_MIN. Add, Sub and
    // Mul wrap at 32 bits: 0x10000 × 0x10000 = 2^32 wraps to 0.
    const ArithmeticCase cases[] = {
        {Op::Sub, 7, 2, 5},        {Op::Div, 7, 2, 3},       {Op::Mod, 7, 2, 1},
        {Op::CmpGt, 7, 2, 1},      {Op::Div, -7, 2, -3},     {Op::Mod, -7, 2, -1},
        {Op::Div, 7, -2, -3},      {Op::Mod, 7, -2, 1},      {Op::Div, 9, 0, 0},
        {Op::Mod, 9, 0, 0},        {Op::Div, INT_MIN, -1, INT_MIN},
        {Op::Mod, INT_MIN, -1, 0}, {Op::Add, INT_MAX, 1, INT_MIN},
        {Op::Sub, INT_MIN, 1, INT_MAX}, {Op::Mul, 0x10000, 0x10000, 0},
        {Op::Mul, INT_MIN, -1, INT_MIN}, {Op::Mul, -3, 5, -15},
        {Op::CmpLt, -1, 1, 1},     {Op::CmpGt, -1, 1, 0},    {Op::CmpGe, -5, -5, 1},
        {Op::CmpGe, -6, -5, 0},    {Op::CmpLe, 0, -1, 0},    {Op::CmpLe, INT_MIN, INT_MAX, 1},
        {Op::CmpEq, -4, -4, 1},    {Op::CmpEq, -4, 4, 0},    {Op::CmpNe, -4, 4, 1},
        {Op::CmpNe, 3, 3, 0},      {Op::LogicalOr, 0, 0, 0}, {Op::LogicalOr, 0, -3, 1},
        {Op::LogicalOr, 2, 0, 1},  {Op::LogicalAnd, 2, 0, 0}, {Op::LogicalAnd, -1, 5, 1},
        {Op::BitOr, 0x0F, 0xF0, 0xFF}, {Op::BitAnd, -1, 0x55, 0x55},
        // One-operand and effect-free types leave or test only R.
        {Op::Not, 5, 0, 1},        {Op::Not, 5, -3, 0},      {Op::Unused38, 5, 8, 8},
        {static_cast<Op>(43), 5, 8, 8}, {static_cast<Op>(0xFFFFFFFF), 5, 8, 8},
    };
    for (const auto& c : cases) {
        CDecode runner;
        // Trace for Sub 7, 2: R = 7, push 7, R = 2, pop into L = 7, then R = 7 − 2 = 5.
        LoadParts(runner, Parts({I(Op::LoadImm, c.left), I(Op::PushValue), I(Op::LoadImm, c.right),
                                 I(Op::PopValue, 1), I(c.op), I(Op::End)}));
        StepToEnd(runner);
        EXPECT_EQ(runner.Accumulator(), c.expected)
            << "type " << static_cast<uint32_t>(c.op) << " " << c.left << ", " << c.right;
        // No operation here writes L, so it still holds the left operand afterwards.
        EXPECT_EQ(runner.OperandRegister(), c.left);
    }
}

TEST(ScriptMachine, VariablesRegistersAndMarker) {
    CDecode runner;
    // Variables start at 0, so two DecVars give -2. LoadVar 1 reads v[L]: L was popped as 3,
    // giving v3 = -2. LoadVar 0 reads v[R]: R = 2, giving v2 = INT_MIN.
    LoadParts(runner, Parts({
                              I(Op::LoadImm, INT_MAX), I(Op::StoreVar, 2),  // v2 = INT_MAX
                              I(Op::IncVar, 2),                             // wraps to INT_MIN
                              I(Op::DecVar, 3), I(Op::DecVar, 3),           // v3 = -2
                              I(Op::LoadImm, 3), I(Op::PushValue), I(Op::PopValue, 1),
                              I(Op::LoadVar, 1),  // L = v[L] = v3
                              I(Op::LoadImm, 2), I(Op::LoadVar, 0),  // R = v2
                              I(Op::SetMarker, 77), I(Op::End),
                          }));
    StepToEnd(runner);
    EXPECT_EQ(runner.Variables()[2], INT_MIN);
    EXPECT_EQ(runner.Variables()[3], -2);
    EXPECT_EQ(runner.OperandRegister(), -2);
    // R holds v2 after its IncVar wrapped INT_MAX to INT_MIN.
    EXPECT_EQ(runner.Accumulator(), INT_MIN);
    EXPECT_EQ(runner.Marker(), 77);
}

// ---- jumps ----

struct JumpCase {
    const char* name;
    std::vector<Instruction> code;
    int32_t expected;  // v0 at the end
};

TEST(ScriptMachine, JumpsFindTheirLabels) {
    // Two instructions that store a value in v0; a set the jump skips leaves v0 at its starting 0.
    auto set = [](int32_t value) { return std::vector{I(Op::LoadImm, value), I(Op::StoreVar, 0)}; };
    auto join = [](std::initializer_list<std::vector<Instruction>> parts) {
        std::vector<Instruction> all;
        for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
        return all;
    };
    // A LabelFwd operand keeps the chain number in its high 16 bits; low bits 0xFFFF make it the
    // chain's closing label. A forward search stops at the first label that matches either way, so
    // the closing label of chain 5 wins when it comes first, and execution resumes after it (the
    // StoreVar stores 9).
    const JumpCase cases[] = {
        {"JumpFwd skips to its label", join({{I(Op::JumpFwd, 4)}, set(1), {I(Op::LabelFwd, 4)}}), 0},
        {"JumpFwdIfZero falls through when R is not 0",
         join({{I(Op::LoadImm, 1), I(Op::JumpFwdIfZero, 4)}, set(1), {I(Op::LabelFwd, 4)}}), 1},
        {"JumpFwdIfZero jumps when R is 0",
         join({{I(Op::LoadImm, 0), I(Op::JumpFwdIfZero, 4)}, set(1), {I(Op::LabelFwd, 4)}}), 0},
        {"a closing label ends a chain and execution continues after it",
         join({{I(Op::LabelFwd, 0x00050002), I(Op::LoadImm, 9), I(Op::JumpFwd, 0x00050002)}, set(1),
               {I(Op::LabelFwd, 0x0005FFFF), I(Op::StoreVar, 0), I(Op::LabelFwd, 0x00050002)}}),
         9},
        {"the exact label wins when it comes before the closing label",
         join({{I(Op::LoadImm, 9), I(Op::JumpFwd, 0x00050002)}, set(1),
               {I(Op::LabelFwd, 0x00050002), I(Op::StoreVar, 0), I(Op::LabelFwd, 0x0005FFFF)}}),
         9},
        {"the closing label of another chain is no match",
         join({{I(Op::JumpFwd, 0x00050002)}, set(1), {I(Op::LabelFwd, 0x0006FFFF)}}), 1},
        {"a missing label falls through", join({{I(Op::JumpFwd, 8)}, set(1), {I(Op::LabelFwd, 9)}}), 1},
        {"a label of another type is no match", join({{I(Op::JumpA, 4)}, set(1), {I(Op::LabelC, 4)}}), 1},
        {"JumpA loops back (count to 3)",
         join({{I(Op::LabelA, 1), I(Op::IncVar, 0), I(Op::LoadImm, 0), I(Op::LoadVar, 0),
                I(Op::PushValue), I(Op::LoadImm, 3), I(Op::PopValue, 1), I(Op::CmpLt),
                I(Op::JumpBIfZero, 2), I(Op::JumpA, 1), I(Op::LabelB, 2)}}),
         3},
        {"JumpC takes the first label of the image",
         join({{I(Op::JumpFwd, 1), I(Op::LabelC, 7)}, set(5), {I(Op::End), I(Op::LabelFwd, 1), I(Op::JumpC, 7)},
               set(6), {I(Op::LabelC, 7)}}),
         5},
        {"JumpE finds a label ahead too",
         join({{I(Op::JumpE, 3)}, set(1), {I(Op::LabelE, 3)}}), 0},
        {"JumpBIfZero searches forward only",
         join({{I(Op::LabelB, 2), I(Op::LoadImm, 0), I(Op::JumpBIfZero, 2)}, set(1)}), 1},
        {"JumpDIfZero jumps forward when R is 0",
         join({{I(Op::LabelD, 2), I(Op::LoadImm, 0), I(Op::JumpDIfZero, 2)}, set(1), {I(Op::LabelD, 2)}}), 0},
        {"JumpDIfZero falls through when R is not 0",
         join({{I(Op::LoadImm, -1), I(Op::JumpDIfZero, 2)}, set(1), {I(Op::LabelD, 2)}}), 1},
    };
    for (const auto& c : cases) {
        CDecode runner;
        auto code = c.code;
        // Every case gets an End, so a fall-through still ends the script and v0 is read at a
        // definite point.
        code.push_back(I(Op::End));
        LoadParts(runner, Parts(code));
        auto results = StepToEnd(runner);
        EXPECT_EQ(results.back(), kStepEnded) << c.name;
        EXPECT_EQ(runner.Variables()[0], c.expected) << c.name;
    }
}

/// The label search a jump at `pc` makes, one instruction at a time.
int32_t SearchLabel(const std::vector<Instruction>& code, int32_t pc) {
    const Instruction& jump = code[pc];
    // LabelTypeOfJump gives the label type a jump looks for, or 0 for an instruction that is not a
    // jump.
    uint32_t labelType = LabelTypeOfJump(jump.type);
    // Jump types for which JumpSearchesWholeImage holds look from the first instruction; the
    // others only after the jump, so a label before them is never found.
    int32_t from = JumpSearchesWholeImage(jump.type) ? 0 : pc + 1;
    for (auto i = from; i < static_cast<int32_t>(code.size()); ++i) {
        if (code[i].type != labelType) continue;
        // An exact match yields the index before the label, a closing label its own index; the
        // cases show that execution then resumes after a closing label.
        if (code[i].operand == jump.operand) return i - 1;
        // For example, jump operand 0x00050002 | 0xFFFF = 0x0005FFFF matches chain 5's closing
        // label but not 0x0006FFFF.
        if (labelType == static_cast<uint32_t>(Op::LabelFwd) && code[i].operand == (jump.operand | 0xFFFF)) {
            return i;
        }
    }
    // No label found: the jump falls through to the next instruction.
    return CDecode::kNoJumpTarget;
}

TEST(ScriptMachine, JumpIndexAgreesWithTheLabelSearch) {
    // Random images dense in labels and jumps with few distinct operands, so that labels
    // repeat, lie on both sides of their jumps and chains meet their closing labels.
    std::mt19937 random(12345);
    // Type 3 is listed twice so it is drawn twice as often.
    const uint32_t kTypes[] = {1, 2, 3, 3, 28, 29, 30, 31, 34, 35, 36, 37, 39, 40, 0};
    // 0xFFFFFFFF | 0xFFFF is itself, so that operand matches its own label both exactly and as a
    // closing label.
    const uint32_t kOperands[] = {1, 2, 0x00050002, 0x0005FFFF, 0x00060002, 0xFFFFFFFF};
    for (int image = 0; image < 200; ++image) {
        // Each image has 1 to 60 instructions.
        std::vector<Instruction> code(1 + random() % 60);
        for (auto& in : code) {
            in.type = kTypes[random() % std::size(kTypes)];
            in.operand = kOperands[random() % std::size(kOperands)];
        }
        CDecode runner;
        LoadParts(runner, Parts(code));
        for (int32_t pc = 0; pc < static_cast<int32_t>(code.size()); ++pc) {
            if (LabelTypeOfJump(code[pc].type) == 0) continue;
            // JumpTarget is the index the runner precomputed at load; it must equal the linear
            // search for every jump in the image.
            ASSERT_EQ(runner.JumpTarget(pc), SearchLabel(code, pc)) << "image " << image << " pc " << pc;
        }
    }
}

// ---- blocks and read flags ----

struct BlockCase {
    const char* name;
    std::vector<Instruction> code;
    // Raw step results, compared as ints.
    std::vector<int> results;  // of each step
    std::vector<uint8_t> flags;
};

TEST(ScriptMachine, BlocksAreMarkedReadWhenLeftForwardOrRunToTheEnd) {
    // One hook serves every case; its call record grows across cases but nothing here reads it.
    RecordingHook hook;
    // Flags have one entry per block number up to the highest used. In the first case block 2 is
    // marked when block start 3 is passed, and block 3 when the last instruction runs out; a block
    // left by End before the last instruction or by a jump stays 0.
    const BlockCase cases[] = {
        {"passing a block start marks the block left; the end marks the last",
         {I(Op::BlockStart, 2), I(Op::LoadImm, 1), I(Op::BlockStart, 3), I(Op::LoadImm, 2)},
         {1, 1, 1, 0},
         {0, 0, 1, 1}},
        {"End in the middle leaves the block unread",
         {I(Op::BlockStart, 0), I(Op::End), I(Op::LoadImm, 2)},
         {1, 0},
         {0}},
        {"End as the last instruction still marks the block",
         {I(Op::BlockStart, 0), I(Op::End)},
         {1, 0},
         {1}},
        {"an engine call as the last instruction marks the block and ends",
         {I(Op::BlockStart, 1), I(Op::CallEngine, CallOperand(5, 0))},
         {1, 0},
         {0, 1}},
        {"a block left by a jump stays unread",
         {I(Op::BlockStart, 0), I(Op::JumpFwd, 1), I(Op::BlockStart, 1), I(Op::LabelFwd, 1), I(Op::End),
          I(Op::LoadImm, 0)},
         {1, 1, 1, 0},
         {0, 0}},
        {"without blocks the end is found by the next step",
         {I(Op::LoadImm, 1), I(Op::LoadImm, 2)},
         {1, 1, 0},
         {0}},
        {"gaps in block numbers keep their flags at 0",
         {I(Op::BlockStart, 0), I(Op::BlockStart, 1), I(Op::BlockStart, 5)},
         {1, 1, 0},
         {1, 1, 0, 0, 0, 1}},
        {"after the end, stepping again ends again",
         {I(Op::BlockStart, 0), I(Op::End)},
         {1, 0, 0},
         {1}},
    };
    for (const auto& c : cases) {
        CDecode runner;
        runner.SetEngineCallHook(&hook);
        LoadParts(runner, Parts(c.code));
        std::vector<int> results;
        // Exactly as many steps as the case lists, so the final entry shows the stepping after the
        // end as well.
        for (size_t i = 0; i < c.results.size(); ++i) results.push_back(runner.Step());
        EXPECT_EQ(results, c.results) << c.name;
        auto flags = runner.BlockReadFlags();
        EXPECT_EQ(std::vector<uint8_t>(flags.begin(), flags.end()), c.flags) << c.name;
    }
}

TEST(ScriptMachine, GoToBlockAndGoToEntry) {
    CDecode runner;
    // Entry 1 is at index 0 and entry 2 at index 4; block 0 starts at index 1 and block 1 at index
    // 5. LoadImm 0 after the second End keeps that End from being the last instruction.
    LoadParts(runner, Parts({I(Op::Entry, 1), I(Op::BlockStart, 0), I(Op::LoadImm, 5), I(Op::End),
                             I(Op::Entry, 2), I(Op::BlockStart, 1), I(Op::LoadImm, 6), I(Op::End),
                             I(Op::LoadImm, 0)}));
    // An unknown entry or block fails without moving the runner: pc stays 0 and no block is
    // current.
    EXPECT_FALSE(runner.GoToEntry(3));
    EXPECT_FALSE(runner.GoToBlock(7));
    EXPECT_EQ(runner.ProgramCounter(), 0);
    EXPECT_EQ(runner.CurrentBlock(), -1);

    // The runner lands on the Entry instruction itself; stepping runs block 1 to its End at index
    // 7, which is not the last instruction, so block 1 stays unread.
    ASSERT_TRUE(runner.GoToEntry(2));
    EXPECT_EQ(runner.ProgramCounter(), 4);
    StepToEnd(runner);
    EXPECT_EQ(runner.Accumulator(), 6);
    EXPECT_EQ(runner.BlockReadFlags()[1], 0);

    // Resuming a block counts it as read: its block start marks it at once.
    ASSERT_TRUE(runner.GoToBlock(0));
    // The runner lands on the block start and that block becomes current before any step.
    EXPECT_EQ(runner.ProgramCounter(), 1);
    EXPECT_EQ(runner.CurrentBlock(), 0);
    EXPECT_EQ(runner.Step(), kStepContinue);
    EXPECT_EQ(runner.BlockReadFlags()[0], 1);
}

// ---- engine calls ----

TEST(ScriptMachine, EngineCallArgumentsInPushOrder) {
    RecordingHook hook;
    CDecode runner;
    runner.SetEngineCallHook(&hook);
    // Three arguments, 10, 1 and 7, reach call 300 in push order; only 1 was pushed as a text,
    // naming string 1. The second call takes one text argument, index 0, "zero". CallOperand packs
    // the call number and argument count.
    LoadParts(runner, Parts({I(Op::LoadImm, 10), I(Op::PushArg, 0), I(Op::LoadImm, 1), I(Op::PushArg, 1),
                             I(Op::LoadImm, 7), I(Op::PushArg, 0), I(Op::CallEngine, CallOperand(300, 3)),
                             I(Op::LoadImm, 0), I(Op::PushArg, 1), I(Op::CallEngine, CallOperand(65535, 1)),
                             I(Op::End)},
                            0, {"zero", "一"}));
    // RunToCall returns true once a call has been made, with R holding the hook's result, 300 ×
    // 10.
    EXPECT_TRUE(runner.RunToCall());
    EXPECT_EQ(runner.Accumulator(), 3000);
    ASSERT_EQ(hook.calls.size(), 1u);
    std::vector<int32_t> values(32, 0), kinds(32, 0);
    values[0] = 10, values[1] = 1, values[2] = 7, kinds[1] = 1;
    EXPECT_EQ(hook.calls[0].number, 300u);
    EXPECT_EQ(hook.calls[0].values, values);
    EXPECT_EQ(hook.calls[0].kinds, kinds);
    EXPECT_EQ(hook.calls[0].texts, std::vector<std::string>{"一"});

    EXPECT_TRUE(runner.RunToCall());
    EXPECT_EQ(hook.calls[1].number, 65535u);
    EXPECT_EQ(hook.calls[1].texts, std::vector<std::string>{"zero"});
    // Only End remains, so the run ends without a call.
    EXPECT_FALSE(runner.RunToCall());
}

TEST(ScriptMachine, ThirtyTwoArgumentsAreTheMost) {
    for (uint32_t count : {32u, 33u}) {
        RecordingHook hook;
        CDecode runner;
        runner.SetEngineCallHook(&hook);
        std::vector<Instruction> code;
        for (uint32_t i = 0; i < count; ++i) {
            code.push_back(I(Op::LoadImm, 100 + i));
            // i % 2 alternates the kinds, so argument 31, being odd, is a text.
            code.push_back(I(Op::PushArg, i % 2));
        }
        code.push_back(I(Op::CallEngine, CallOperand(9, count)));
        code.push_back(I(Op::End));
        LoadParts(runner, Parts(code));
        uint64_t steps = 0;
        // The budget far exceeds the code, so the result is decided by the call, not the budget.
        int result = runner.Run(1000, steps);
        if (count == 32) {
            EXPECT_EQ(result, kStepCalled);
            ASSERT_EQ(hook.calls.size(), 1u);
            EXPECT_EQ(hook.calls[0].values[0], 100);
            EXPECT_EQ(hook.calls[0].values[31], 131);
            EXPECT_EQ(hook.calls[0].kinds[31], 1);
        } else {
            EXPECT_EQ(result, kStepEnded);
            EXPECT_TRUE(hook.calls.empty());
            // Thirty-three declared arguments are refused: the script ends with pc on the call at
            // index 2 × 33 = 66 and the hook is never called.
            EXPECT_EQ(runner.ProgramCounter(), static_cast<int32_t>(2 * count));  // stays on the call
        }
    }
}

TEST(ScriptMachine, AdvancePastCallSkipsOneCallWithoutPerformingIt) {
    RecordingHook hook;
    CDecode runner;
    runner.SetEngineCallHook(&hook);
    LoadParts(runner, Parts({I(Op::LoadImm, 4), I(Op::CallEngine, CallOperand(1, 0)),
                             I(Op::CallEngine, CallOperand(2, 0)), I(Op::End)}));
    // Runs up to the first call and steps over it without reaching the hook; R reads 0 afterwards
    // although 4 was loaded before the call.
    EXPECT_EQ(runner.AdvancePastCall(), kStepCalled);
    EXPECT_TRUE(hook.calls.empty());
    EXPECT_EQ(runner.Accumulator(), 0);
    // Suppression lasts for that one call, so the next Step performs call 2 normally.
    EXPECT_FALSE(runner.CallsSuppressed());
    EXPECT_EQ(runner.Step(), kStepCalled);
    ASSERT_EQ(hook.calls.size(), 1u);
    EXPECT_EQ(hook.calls[0].number, 2u);
    // No call is left before End, so it reports the end.
    EXPECT_EQ(runner.AdvancePastCall(), kStepEnded);
}

TEST(ScriptMachine, ACallMayMoveTheRunnerOrLoadAnotherImage) {
    CDecode runner;
    RecordingHook hook;
    runner.SetEngineCallHook(&hook);
    // In the second image Entry 4 sits at index 1; its block runs LoadImm 42 and ends.
    auto second = WriteScriptImage(
        Parts({I(Op::LoadImm, 1), I(Op::Entry, 4), I(Op::BlockStart, 0), I(Op::LoadImm, 42), I(Op::End)}, 1));
    // Called from inside the engine call: the runner loads another image and moves to its entry
    // while the call is still in progress.
    hook.action = [&](CDecode& r) {
        ASSERT_TRUE(r.Load("second", second));
        ASSERT_TRUE(r.GoToEntry(4));
    };
    LoadParts(runner, Parts({I(Op::BlockStart, 0), I(Op::PushValue), I(Op::CallEngine, CallOperand(3, 0)),
                             I(Op::LoadImm, 99), I(Op::End)}));
    // The call's result 30 is written to R after the action, and pc reads 2, just past the new
    // image's entry; LoadImm 99 in the first image never runs.
    EXPECT_TRUE(runner.RunToCall());
    EXPECT_EQ(runner.Name(), "second");
    EXPECT_EQ(runner.Accumulator(), 30);   // the call's result
    EXPECT_EQ(runner.ProgramCounter(), 2);  // after the entry
    hook.action = nullptr;
    StepToEnd(runner);
    EXPECT_EQ(runner.Accumulator(), 42);
}

// ---- damaged operands ----

TEST(ScriptMachine, DamagedOperandsEndTheScript) {
    struct Case {
        const char* name;
        std::vector<Instruction> code;
        int32_t faultAt;
    };
    // An endless loop that pushes a value each pass, so only a stack bound can stop it.
    std::vector<Instruction> overflow = {I(Op::LabelA, 1), I(Op::PushValue), I(Op::JumpA, 1)};
    std::vector<Instruction> argumentOverflow = {I(Op::LabelA, 1), I(Op::PushArg), I(Op::JumpA, 1)};
    // faultAt is the index of the instruction that fails; the runner stops on it. PopValue takes
    // register 0 or 1 only, and the Var instructions use their operand as the register holding the
    // index or as the index itself, so 5, 4 and 0xFFFFFFFF are all rejected.
    const Case cases[] = {
        {"PopValue into register 2", {I(Op::PushValue), I(Op::PopValue, 2)}, 1},
        {"PopValue from an empty stack", {I(Op::LoadImm, 1), I(Op::PopValue, 0)}, 1},
        {"LoadVar of register 5", {I(Op::LoadImm, 1), I(Op::LoadVar, 5)}, 1},
        {"LoadVar past the variables", {I(Op::LoadImm, 4), I(Op::LoadVar, 0)}, 1},
        {"LoadVar of a negative index", {I(Op::LoadImm, -1), I(Op::PushValue), I(Op::PopValue, 1), I(Op::LoadVar, 1)}, 3},
        {"StoreVar past the variables", {I(Op::LoadImm, 1), I(Op::StoreVar, 4)}, 1},
        {"IncVar past the variables", {I(Op::LoadImm, 1), I(Op::IncVar, 4)}, 1},
        {"DecVar of a huge index", {I(Op::LoadImm, 1), I(Op::DecVar, 0xFFFFFFFF)}, 1},
        {"CallEngine with more arguments than pushed",
         {I(Op::PushArg), I(Op::CallEngine, CallOperand(1, 2))}, 1},
        {"a value stack that keeps growing", overflow, 1},
        {"an argument stack that keeps growing", argumentOverflow, 1},
    };
    for (const auto& c : cases) {
        RecordingHook hook;
        CDecode runner;
        runner.SetEngineCallHook(&hook);
        LoadParts(runner, Parts(c.code));
        uint64_t steps = 0;
        EXPECT_EQ(runner.Run(100000, steps), kStepEnded) << c.name;
        // Fewer steps than the budget proves the loops are stopped by a check, not by running out
        // of budget.
        EXPECT_LT(steps, 100000u) << c.name;
        EXPECT_EQ(runner.ProgramCounter(), c.faultAt) << c.name;
        EXPECT_EQ(runner.Step(), kStepEnded) << c.name;  // stays stopped
        EXPECT_EQ(runner.ProgramCounter(), c.faultAt) << c.name;
        EXPECT_TRUE(hook.calls.empty()) << c.name;
        // A failing store or increment must leave every variable at its starting 0.
        for (int32_t value : runner.Variables()) EXPECT_EQ(value, 0) << c.name;
    }
}

// ---- step counts ----

TEST(ScriptMachine, RunCountsTheStepsItTakes) {
    struct Run {
        uint64_t budget;
        int result;
        uint64_t steps;
        int32_t programCounter;
    };
    struct Case {
        const char* name;
        std::vector<Instruction> code;
        std::vector<Run> runs;
    };
    // v1 = v0 + 3 as the compiler writes it: a single group when instructions are fused.
    const std::vector<Instruction> sum = {I(Op::LoadImm, 0), I(Op::LoadVar, 0),  I(Op::PushValue),
                                          I(Op::LoadImm, 3), I(Op::PopValue, 1), I(Op::Add),
                                          I(Op::StoreVar, 1)};
    auto join = [](std::vector<Instruction> first, const std::vector<Instruction>& second) {
        first.insert(first.end(), second.begin(), second.end());
        return first;
    };
    // Store to v9, past this image's variables, so the last instruction of the group fails.
    std::vector<Instruction> badStore = sum;
    badStore.back() = I(Op::StoreVar, 9);
    // With a block, running off the end takes no step: 8 instructions, 8 steps, pc 8. Without one,
    // 7 instructions plus a step for the end give 8 steps and pc 7. Budgets of 4, 2 and 9 cut the
    // group at pc 4 and 6, then StoreVar and End take the last 2 steps. The call case takes 2
    // steps, then 7 plus End, ending at pc 10. The bad store runs 6 instructions and fails on the
    // 7th, which still counts.
    const Case cases[] = {
        {"running off the end in a block takes no step of its own",
         join({I(Op::BlockStart, 0)}, sum),
         {{100, kStepEnded, 8, 8}}},
        {"without a block the end is a step", sum, {{100, kStepEnded, 8, 7}}},
        {"that step can fall in the next run",
         sum,
         {{7, kStepContinue, 7, 7}, {7, kStepEnded, 1, 7}}},
        {"budgets that end inside a group",
         join(sum, {I(Op::End)}),
         {{4, kStepContinue, 4, 4}, {2, kStepContinue, 2, 6}, {9, kStepEnded, 2, 8}}},
        {"an engine call counts and ends the run",
         join({I(Op::LoadImm, 1), I(Op::CallEngine, CallOperand(1, 0))}, join(sum, {I(Op::End)})),
         {{100, kStepCalled, 2, 2}, {100, kStepEnded, 8, 10}}},
        {"a failing instruction counts", badStore, {{100, kStepEnded, 7, 6}}},
    };
    // Both fusion settings must give the same results, steps and pc, so fused groups are counted
    // instruction by instruction and split at the budget.
    for (bool fusion : {true, false}) {
        for (const Case& c : cases) {
            CDecode runner;
            runner.SetInstructionFusion(fusion);
            LoadParts(runner, Parts(c.code));
            for (const Run& run : c.runs) {
                uint64_t steps = 0;
                EXPECT_EQ(runner.Run(run.budget, steps), run.result)
                    << c.name << ", fused " << fusion;
                EXPECT_EQ(steps, run.steps) << c.name << ", fused " << fusion;
                EXPECT_EQ(runner.ProgramCounter(), run.programCounter)
                    << c.name << ", fused " << fusion;
            }
        }
    }
}

// ---- parameters and variable transfer ----

TEST(ScriptMachine, BindParameters) {
    // Ten variables, v0 to v9.
    ScriptImageParts parts = Parts({I(Op::End)}, 10);
    FunctionRecord first;
    // Parameter 0 goes to v4 and parameter 1 to v9; the -1 at parameter 2 ends the list, so the
    // later entries naming v2 are never bound.
    first.paramVariable = {4, 9, -1, 2, 2, 2, 2, 2};
    first.paramDefault = {50, 60, 70, 80, 80, 80, 80, 80};
    FunctionRecord outOfRange;
    outOfRange.paramVariable = {2, 100, 3, -1, 0, 0, 0, 0};
    parts.functions = {{1, first}, {2, outOfRange}};
    CDecode runner;
    LoadParts(runner, parts);

    // The omitted first argument takes its default 50 into v4; 12 goes to v9; v2 stays 0 because
    // binding stopped at the -1.
    runner.BindParameters(1, {kOmittedArgument, 12, 13, 14, 15, 16, 17, 18});
    std::vector<int32_t> expected = {0, 0, 0, 0, 50, 0, 0, 0, 0, 12};
    EXPECT_EQ(std::vector<int32_t>(runner.Variables().begin(), runner.Variables().end()), expected);

    // A variable past the store is skipped and binding goes on.
    runner.BindParameters(2, {1, 2, 3, 4, 5, 6, 7, 8});
    // The second record binds v2 = 1, skips variable 100 with argument 2, binds v3 = 3, then stops
    // at -1, so 5 never reaches v0.
    expected[2] = 1, expected[3] = 3;
    EXPECT_EQ(std::vector<int32_t>(runner.Variables().begin(), runner.Variables().end()), expected);

    // An id with no record binds nothing.
    runner.BindParameters(3, {1, 1, 1, 1, 1, 1, 1, 1});  // unknown id
    EXPECT_EQ(std::vector<int32_t>(runner.Variables().begin(), runner.Variables().end()), expected);
}

TEST(ScriptMachine, ExportAndImportVariables) {
    CDecode runner;
    // Three variables: v0 = -5, v1 stays 0, v2 = 8.
    LoadParts(runner, Parts({I(Op::LoadImm, -5), I(Op::StoreVar, 0), I(Op::LoadImm, 8), I(Op::StoreVar, 2)}, 3));
    StepToEnd(runner);
    // Prefilled with 77 so any slot the export leaves alone shows it.
    std::vector<int32_t> record(100, 77);
    ASSERT_TRUE(runner.ExportVariables(record));
    EXPECT_EQ(record[0], -5);
    EXPECT_EQ(record[2], 8);
    EXPECT_EQ(record[3], 77);  // past the variables: untouched

    // An image with more variables than the record keeps (made elsewhere: our compiler refuses
    // it) keeps its first ones across a call and back.
    std::vector<int32_t> small(2, 1);
    // A record shorter than the variables reports false but still receives the first two, -5 and
    // 0.
    EXPECT_FALSE(runner.ExportVariables(small));
    EXPECT_EQ(small, (std::vector<int32_t>{-5, 0}));
    small = {4, 5};
    // Importing from the short record also reports false, yet copies its two values into v0 and v1
    // and leaves v2 at 8.
    EXPECT_FALSE(runner.ImportVariables(small));
    EXPECT_EQ(std::vector<int32_t>(runner.Variables().begin(), runner.Variables().end()),
              (std::vector<int32_t>{4, 5, 8}));
    record[0] = -5;

    record[0] = 3;
    // The long record supplies all three variables: 3, the 0 exported earlier for v1, and 8.
    ASSERT_TRUE(runner.ImportVariables(record));
    EXPECT_EQ(std::vector<int32_t>(runner.Variables().begin(), runner.Variables().end()),
              (std::vector<int32_t>{3, 0, 8}));
}

}  // namespace
}  // namespace kovra
