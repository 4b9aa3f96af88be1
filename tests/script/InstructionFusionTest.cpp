// Instruction fusion: the groups the compiler's sequences become, and fused runs that agree
// with plain ones in everything a caller sees after every run, at every step budget.

#include <gtest/gtest.h>

#include <climits>
#include <ostream>
#include <random>
#include <sstream>

#include "ImageBuilder.h"
#include "platform/Log.h"
#include "script/CDecode.h"
#include "script/InstructionFusion.h"
#include "script/compiler/ScriptCompiler.h"

namespace kovra {
namespace {

using test::CallOperand;
using test::I;
using test::Op;
using test::Parts;

constexpr uint32_t kRandom = 12;
constexpr uint32_t kReturnFromCall = 335;

ScriptImageParts Compile(const std::string& source) {
    ScriptCompiler compiler([&source](const std::string&, std::string& text) {
        text = source;
        return true;
    });
    CompileResult result = compiler.Compile("main.kvs");
    EXPECT_TRUE(result.Succeeded()) << result.errors.front().Format();
    return result.image;
}

/// The instruction counts of the groups covering instructions [from, to) of `image`.
std::vector<int> GroupSteps(const ScriptImageParts& image, uint32_t from, uint32_t to) {
    CDecode runner;
    EXPECT_TRUE(runner.Load("groups", WriteScriptImage(image)));
    std::vector<int32_t> targets;
    for (int32_t i = 0; i < runner.InstructionCount(); ++i) targets.push_back(runner.JumpTarget(i));
    FusedProgram program =
        InstructionFusion(image.instructions, targets, image.variableNames.size()).Build();
    std::vector<int> steps;
    for (const FusedInstruction& group : program.groups) {
        if (group.origin >= from && group.origin < to) steps.push_back(group.steps);
    }
    return steps;
}

TEST(InstructionFusion, CompiledStatementsBecomeFewGroups) {
    struct Case {
        const char* body;
        std::vector<int> steps;
    };
    const Case cases[] = {
        {"y = x", {3}},                       // a variable, stored
        {"y = 5", {2}},                       // a number, stored
        {"y = x + 3", {7}},                   // variable op number, stored
        {"y = x * i", {8}},                   // variable op variable, stored
        {"y = -x", {7}},                      // 0 - variable
        {"y = (x + 1) * i", {6, 6}},          // then value op variable
        {"y = x + i * 3 % 7", {3, 6, 4, 3}},  // pushed left operand, popped back
        {"y += 2", {7}},
        {"y++", {1}},
        {"if x < 3 { y = 1 }", {7, 2, 1, 1}},  // compare and branch; the labels alone
        {"while i < n { i++ }", {9, 2, 1}},    // label, compare and branch; i++ and back
        {"while 1 { i++\nif i > 5 { break } }", {2, 7, 2, 1, 2, 1}},
    };
    for (const Case& c : cases) {
        ScriptImageParts image =
            Compile(std::string("var x, y, i, n\nentry 1 {\n") + c.body + "\n}\n");
        // Entry, BlockStart, the body, End.
        auto size = static_cast<uint32_t>(image.instructions.size());
        EXPECT_EQ(GroupSteps(image, 2, size - 1), c.steps) << c.body;
    }
}

TEST(InstructionFusion, GroupsStopAtJumpTargetsAndBadOperands) {
    struct Case {
        const char* name;
        std::vector<Instruction> code;
        std::vector<int> steps;
    };
    const Case cases[] = {
        {"a label inside a variable read",
         {I(Op::LoadImm, 1), I(Op::LabelA, 1), I(Op::LoadVar, 0), I(Op::StoreVar, 0),
          I(Op::JumpA, 1)},
         {1, 1, 1, 2}},
        {"the instruction after a closing label that a jump passes",
         {I(Op::JumpFwd, 0x00050002), I(Op::LoadImm, 2), I(Op::LabelFwd, 0x0005FFFF),
          I(Op::StoreVar, 0), I(Op::LabelFwd, 0x00050002)},
         {1, 1, 1, 1, 1}},
        {"a variable past the image's",
         {I(Op::LoadImm, 4), I(Op::LoadVar, 0), I(Op::LoadImm, 1), I(Op::StoreVar, 4),
          I(Op::IncVar, 4)},
         {1, 1, 1, 1, 1}},
        {"two numbers",
         {I(Op::LoadImm, 2), I(Op::PushValue), I(Op::LoadImm, 3), I(Op::PopValue, 1), I(Op::Mul)},
         {2, 1, 2}},
        {"an engine call or the end",
         {I(Op::LoadImm, 2), I(Op::PushArg), I(Op::CallEngine, CallOperand(1, 1)),
          I(Op::StoreVar, 0), I(Op::End)},
         {1, 1, 1, 1, 1}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GroupSteps(Parts(c.code), 0, static_cast<uint32_t>(c.code.size())), c.steps)
            << c.name;
    }
}

/// Everything a caller sees of a runner after a run.
struct Snapshot {
    int result = 0;
    uint64_t steps = 0;  // all runs so far
    int32_t programCounter = 0;
    int32_t accumulator = 0;
    int32_t operandRegister = 0;
    int32_t block = 0;
    int32_t marker = 0;
    std::vector<int32_t> variables;
    std::vector<int32_t> stack;
    std::vector<uint8_t> readFlags;
    size_t calls = 0;      // made so far
    std::string lastCall;  // as the hook saw it

    bool operator==(const Snapshot&) const = default;
};

void PrintTo(const Snapshot& s, std::ostream* out) {
    *out << "result " << s.result << " steps " << s.steps << " pc " << s.programCounter << " R "
         << s.accumulator << " L " << s.operandRegister << " block " << s.block << " marker "
         << s.marker << " vars";
    for (int32_t v : s.variables) *out << ' ' << v;
    *out << " stack";
    for (int32_t v : s.stack) *out << ' ' << v;
    *out << " read";
    for (uint8_t flag : s.readFlags) *out << ' ' << int{flag};
    *out << " calls " << s.calls << ", the last " << s.lastCall;
}

/// Answers every call with a value made of its number and first argument, and writes down what
/// the runner shows at the call. ReturnFromCall repositions the runner as the engine's does,
/// with a nested run up to the next call.
class CallLog : public EngineCallHook {
public:
    int32_t EngineCall(CDecode& runner, uint32_t number, uint32_t count,
                       const CallArguments& arguments) override {
        std::ostringstream line;
        line << number << " at " << runner.ProgramCounter() << " R " << runner.Accumulator()
             << " L " << runner.OperandRegister() << " depth " << runner.ValueStack().size();
        for (uint32_t i = 0; i < count; ++i) line << ' ' << arguments.values[i];
        calls.push_back(line.str());
        if (number == kReturnFromCall) {
            runner.AdvancePastCall();
            runner.BackUpOneInstruction();
        }
        uint32_t first = count > 0 ? static_cast<uint32_t>(arguments.values[0]) : 0;
        return static_cast<int32_t>(number * 1000 + first);  // wraps
    }

    std::vector<std::string> calls;
};

struct RunCase {
    std::string name;
    ScriptImageParts image;
    std::vector<int32_t> variables;  // before the first run
    int32_t entry = -1;              // where to start, when not at instruction 0
};

/// One runner of a case, fused or plain, driven in runs of one budget.
class Machine {
public:
    Machine(const RunCase& c, bool fusion) {
        runner_.SetInstructionFusion(fusion);
        runner_.SetEngineCallHook(&log_);
        EXPECT_TRUE(runner_.Load("case", WriteScriptImage(c.image)));
        if (c.entry >= 0) {
            EXPECT_TRUE(runner_.GoToEntry(c.entry));
        }
        if (!c.variables.empty()) {
            EXPECT_TRUE(runner_.ImportVariables(c.variables));
        }
    }

    Snapshot Run(uint64_t budget) {
        Snapshot s;
        s.result = runner_.Run(budget, steps_);
        s.steps = steps_;
        s.programCounter = runner_.ProgramCounter();
        s.accumulator = runner_.Accumulator();
        s.operandRegister = runner_.OperandRegister();
        s.block = runner_.CurrentBlock();
        s.marker = runner_.Marker();
        s.variables.assign(runner_.Variables().begin(), runner_.Variables().end());
        s.stack.assign(runner_.ValueStack().begin(), runner_.ValueStack().end());
        s.readFlags.assign(runner_.BlockReadFlags().begin(), runner_.BlockReadFlags().end());
        s.calls = log_.calls.size();
        if (!log_.calls.empty()) s.lastCall = log_.calls.back();
        return s;
    }

private:
    CallLog log_;
    CDecode runner_;
    uint64_t steps_ = 0;
};

/// Runs `c` fused and plain in runs of each budget until it ends (or has run `maxSteps`
/// steps), and compares the two after every run.
void ExpectSameRuns(const RunCase& c, uint64_t maxSteps = 20'000) {
    const uint64_t budgets[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 97, 100'000};
    for (uint64_t budget : budgets) {
        Machine fused(c, true);
        Machine plain(c, false);
        for (int run = 0;; ++run) {
            Snapshot a = fused.Run(budget);
            Snapshot b = plain.Run(budget);
            ASSERT_EQ(a, b) << c.name << ": budget " << budget << ", run " << run;
            if (a.result == kStepEnded || a.steps >= maxSteps) break;
        }
    }
}

/// Statements that assign `form` with every operator put in for OP, so that each operator
/// runs in the operand shapes of the compiler: variable and number, two variables, number and
/// variable, a computed value and a variable or number, and a popped left operand.
std::string EveryOperatorIn(std::initializer_list<const char*> forms) {
    static const char* const kOperators[] = {"+",  "-", "*",  "/",  "%",  "==", "!=", "<",
                                             "<=", ">", ">=", "&&", "||", "&",  "|"};
    std::string out;
    for (const char* op : kOperators) {
        for (const char* form : forms) {
            std::string line = form;
            for (size_t at; (at = line.find("OP")) != std::string::npos;) line.replace(at, 2, op);
            out += line + "\n";
        }
    }
    return out;
}

TEST(InstructionFusion, CompiledScriptsRunAlikeFusedAndPlain) {
    const std::string arithmetic =
        "var a, b, c, r\nentry 1 {\n" +
        EveryOperatorIn({"r = a OP b", "r = a OP 7", "r = 5 OP a", "r = (a + b) OP c",
                         "r = (a - c) OP 3", "r = a OP (b * c)"}) +
        "}\n";
    // Values that wrap, divide by zero and divide the least number by -1.
    const std::vector<int32_t> values[] = {
        {INT_MIN, -1, 0, 0}, {INT_MAX, 1, -1, 0}, {7, 0, 3, 0}, {-7, 2, INT_MIN, 0}};
    std::vector<RunCase> cases;
    for (const auto& v : values) {
        cases.push_back({"operators on " + std::to_string(v[0]) + ", " + std::to_string(v[1]) +
                             ", " + std::to_string(v[2]),
                         Compile(arithmetic), v, 1});
    }
    cases.push_back({"loops with compare and branch, break and continue",
                     Compile(R"(
var i, n, s, t
entry 1 {
    while i < n {
        i++
        s = s + i * 3 % 7
        if s > 20 { s = s - 20 } elif s == 4 { t++ } else { t = t - 1 }
        if t < -3 { continue }
        if !(s != 9) { break }
    }
    while 1 {
        i--
        if i <= 0 || s >= 100 { break }
        s += i
    }
}
)"),
                     {0, 12, 0, 0},
                     1});
    cases.push_back({"engine calls inside expressions and conditions",
                     Compile(R"(
var a, b, r
entry 1 {
    while a < 4 {
        r = b + Random(a * 2) % 5 - a
        if Random(r) > 12000 { b = b - 1 } else { b += 3 }
        a++
    }
    r = a - Random(b)
    ReturnFromCall()
    r = 99
    b = Random(r + a) / a
    r = r * b
}
)"),
                     {0, 1, 0},
                     1});
    for (const RunCase& c : cases) ExpectSameRuns(c);
}

TEST(InstructionFusion, HandMadeImagesRunAlikeFusedAndPlain) {
    // Sequences the compiler never writes, as an image made elsewhere may have them.
    auto stackFlood = [](int pushesFirst) {
        // Pushes v0 eight times a round until the stack overflows, in fused pushes that stay
        // (which must let the plain push grow the stack) and, after `pushesFirst` of them, a
        // fused push that is popped again. Past 4096 values, the overflow comes in the first
        // push of a round, after 4 of them, or in the popped one, after 8.
        std::vector<Instruction> code = {I(Op::LabelA, 1)};
        auto pushVariable = {I(Op::LoadImm, 0), I(Op::LoadVar, 0), I(Op::PushValue)};
        for (int i = 0; i <= 8; ++i) {
            if (i == pushesFirst) {
                code.insert(code.end(), {I(Op::PushValue), I(Op::LoadImm, 1), I(Op::PopValue, 1),
                                         I(Op::Add), I(Op::StoreVar, 1)});
            }
            if (i < 8) code.insert(code.end(), pushVariable);
        }
        code.insert(code.end(), {I(Op::IncVar, 0), I(Op::JumpA, 1)});
        return Parts(code);
    };
    const RunCase cases[] = {
        {"a jump into the middle of a variable read",
         Parts({I(Op::LoadImm, 1), I(Op::LabelA, 1), I(Op::LoadVar, 0), I(Op::PushValue),
                I(Op::LoadImm, 3), I(Op::PopValue, 1), I(Op::Add), I(Op::StoreVar, 1),
                I(Op::IncVar, 0), I(Op::LoadImm, 0), I(Op::LoadVar, 0), I(Op::PushValue),
                I(Op::LoadImm, 4), I(Op::PopValue, 1), I(Op::CmpLt), I(Op::JumpBIfZero, 2),
                I(Op::JumpA, 1), I(Op::LabelB, 2), I(Op::End)}),
         {}},
        {"a jump past a closing label into a store",
         Parts({I(Op::LoadImm, 9), I(Op::JumpFwd, 0x00050002), I(Op::LoadImm, 1),
                I(Op::LabelFwd, 0x0005FFFF), I(Op::StoreVar, 0), I(Op::JumpFwd, 0x00060001),
                I(Op::LabelFwd, 0x00050002), I(Op::LabelFwd, 0x00060001), I(Op::End)}),
         {}},
        {"a stack that overflows in a push that stays", stackFlood(4), {}},
        {"a stack that overflows in a push that is popped", stackFlood(8), {}},
        {"a popped operand from an empty stack",
         Parts({I(Op::LoadImm, 2), I(Op::PushValue), I(Op::PopValue, 1), I(Op::Add),
                I(Op::PopValue, 1), I(Op::Add), I(Op::StoreVar, 0)}),
         {}},
        {"variables past the image's",
         Parts({I(Op::LoadImm, 1), I(Op::LoadVar, 0), I(Op::PushValue), I(Op::LoadImm, 3),
                I(Op::PopValue, 1), I(Op::Sub), I(Op::StoreVar, 4), I(Op::JumpFwd, 1),
                I(Op::LabelFwd, 1)}),
         {}},
        {"running off the end in a block",
         Parts({I(Op::BlockStart, 0), I(Op::LoadImm, 3), I(Op::LoadVar, 0), I(Op::PushValue),
                I(Op::LoadImm, 0), I(Op::LoadVar, 0), I(Op::PopValue, 1), I(Op::Mul),
                I(Op::StoreVar, 3)}),
         {5, 0, 0, -6}},
        {"running off the end without a block",
         Parts({I(Op::SetMarker, 4), I(Op::LoadImm, 3), I(Op::LoadVar, 0), I(Op::IncVar, 3)}),
         {}},
    };
    for (const RunCase& c : cases) ExpectSameRuns(c);
}

/// Images made of the compiler's sequences, with labels and jumps at random places (inside
/// the sequences too), engine calls and the odd damaged operand.
class RandomImage {
public:
    explicit RandomImage(uint32_t seed) : random_(seed) {}

    std::vector<Instruction> Make() {
        for (uint32_t n = 3 + Below(10); n > 0; --n) Statement();
        for (uint32_t n = Below(5); n > 0; --n) {
            // A label and its jump: a loop (taken until a condition fails) or a skip forward.
            static const std::pair<Op, Op> kPairs[] = {{Op::LabelA, Op::JumpA},
                                                       {Op::LabelB, Op::JumpBIfZero},
                                                       {Op::LabelFwd, Op::JumpFwdIfZero},
                                                       {Op::LabelFwd, Op::JumpFwd}};
            auto [label, jump] = kPairs[Below(4)];
            uint32_t operand = 1 + Below(2);
            Insert(I(label, operand));
            Insert(I(jump, operand));
        }
        return code_;
    }

private:
    uint32_t Below(uint32_t n) { return static_cast<uint32_t>(random_() % n); }
    void Insert(Instruction in) { code_.insert(code_.begin() + Below(code_.size() + 1), in); }
    int32_t Value() {
        static const int32_t kValues[] = {0, 1, -1, 2, 7, INT_MIN, INT_MAX, 1000};
        return kValues[Below(8)];
    }
    uint32_t Variable() { return Below(20) == 0 ? 9 : Below(4); }  // 9 is past the four

    void Operand(int depth) {
        switch (depth > 1 ? Below(2) : Below(4)) {
            case 0:
                code_.push_back(I(Op::LoadImm, Value()));
                break;
            case 1:
                code_.push_back(I(Op::LoadImm, Variable()));
                code_.push_back(I(Op::LoadVar, 0));
                break;
            case 2:
                code_.push_back(I(Op::LoadImm, Value()));
                code_.push_back(I(Op::PushArg));
                code_.push_back(I(Op::CallEngine, CallOperand(kRandom, 1)));
                break;
            default:
                Operand(depth + 1);
                code_.push_back(I(Op::PushValue));
                Operand(depth + 1);
                code_.push_back(I(Op::PopValue, 1));
                code_.push_back(I(static_cast<Op>(Below(2) == 0 ? 9 + Below(5) : 15 + Below(10))));
                break;
        }
    }

    void Statement() {
        switch (Below(5)) {
            case 0:
                code_.push_back(I(Below(2) == 0 ? Op::IncVar : Op::DecVar, Variable()));
                break;
            case 1:
                code_.push_back(I(Op::BlockStart, Below(3)));
                break;
            default:
                Operand(0);
                code_.push_back(I(Op::StoreVar, Variable()));
                break;
        }
    }

    std::mt19937 random_;
    std::vector<Instruction> code_;
};

TEST(InstructionFusion, RandomImagesRunAlikeFusedAndPlain) {
    log::SetQuiet(true);  // a quarter of the images store past the variables and say so
    for (uint32_t seed = 1; seed <= 300 && !HasFatalFailure(); ++seed) {
        RandomImage image(seed);
        RunCase c{"random image " + std::to_string(seed), Parts(image.Make()), {3, -1, INT_MIN, 5}};
        ExpectSameRuns(c, 2'000);
    }
    log::SetQuiet(false);
}

}  // namespace
}  // namespace kovra
