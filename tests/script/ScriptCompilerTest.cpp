// The script compiler, compiled images run through the machine with a recording call hook.

#include <gtest/gtest.h>

#include <cctype>
#include <map>

#include "platform/TextCodec.h"
#include "script/CDecode.h"
#include "script/compiler/ScriptCompiler.h"

namespace kovra {
namespace {

constexpr uint32_t kTrace = 360;  // SetReservedValueA: one integer, no effect on the machine
// JumpEntry's first argument is the entry number, and the values after it are the entry's
// parameters. RecordingHook performs this jump itself instead of returning to the engine.
constexpr uint32_t kJumpEntry = 332;
// GetGameVariable's first argument is the key into RecordingHook::gameVariables. A key the test
// did not set reads as 0, because map operator[] inserts a zero.
constexpr uint32_t kGetGameVariable = 319;

// One engine call as the hook saw it. values, kinds and texts run in parallel, with one entry per
// argument in argument order.
struct Call {
    uint32_t number;
    std::vector<int32_t> values;
    std::vector<int32_t> kinds;
    std::vector<std::string> texts;  // UTF-8, empty for integer arguments
};

/// Records every call; answers GetGameVariable from a table and performs JumpEntry as the
/// engine does (go to the entry, bind its parameters).
class RecordingHook : public EngineCallHook {
public:
    // Each of the count arguments is copied, and the call is appended to calls before JumpEntry or
    // GetGameVariable is acted on. So the trace keeps the call order even when a call moves the
    // runner.
    int32_t EngineCall(CDecode& runner, uint32_t number, uint32_t count,
                       const CallArguments& arguments) override {
        Call call{number, {}, {}, {}};
        for (uint32_t i = 0; i < count; ++i) {
            call.values.push_back(arguments.values[i]);
            call.kinds.push_back(arguments.kinds[i]);
            std::string utf8;
            // A text argument's value is an index into the runner's string table, whose strings
            // are Shift-JIS. They are converted to UTF-8 so tests can compare them with UTF-8
            // literals. A failed lookup still pushes an empty string, which keeps texts aligned
            // with values.
            if (arguments.kinds[i] == kArgumentKindText) {
                const std::string* text = runner.Text(arguments.values[i]);
                EXPECT_NE(text, nullptr);
                if (text != nullptr) text::SjisToUtf8(*text, utf8);
            }
            call.texts.push_back(utf8);
        }
        calls.push_back(call);
        // Parameters are taken from values 1 onward. The -999 the compiler passes for left-out or
        // skipped arguments reaches BindParameters unchanged, and EntryParametersBindWithDefaults
        // shows it ending up as the written default.
        if (number == kJumpEntry) {
            std::array<int32_t, kFunctionParameters> parameters{};
            for (int i = 0; i < kFunctionParameters; ++i) parameters[i] = arguments.values[i + 1];
            // Parameters are bound only when GoToEntry reports success.
            if (runner.GoToEntry(arguments.values[0]))
                runner.BindParameters(arguments.values[0], parameters);
        }
        if (number == kGetGameVariable) return gameVariables[arguments.values[0]];
        return 0;
    }

    // Returns the first argument of each SetReservedValueA call, in call order. Tests use this
    // list as a record of which statements ran.
    std::vector<int32_t> Traced() const {
        std::vector<int32_t> out;
        for (const Call& call : calls) {
            if (call.number == kTrace) out.push_back(call.values[0]);
        }
        return out;
    }

    std::vector<Call> calls;
    std::map<int32_t, int32_t> gameVariables;
};

// Compiles main.kvs, reading every file, includes too, only from the in-memory map. Any path not
// in the map reads as missing, which is how the none.kvh error case arises.
CompileResult CompileFiles(const std::map<std::string, std::string>& files) {
    ScriptCompiler compiler([&files](const std::string& path, std::string& text) {
        auto found = files.find(path);
        if (found == files.end()) return false;
        text = found->second;
        return true;
    });
    return compiler.Compile("main.kvs");
}

// Formats every error on its own line ending in a newline, so expected error strings end with \n.
// No errors gives an empty string.
std::string Errors(const CompileResult& result) {
    std::string out;
    for (const CompileError& error : result.errors) out += error.Format() + "\n";
    return out;
}

// One budget for all Run calls of a script, so a compiled loop that never ends fails the test
// instead of hanging it.
constexpr uint64_t kMaxSteps = 1'000'000;

/// Compiles `source`, runs it from entry 1 to its end, and leaves the runner for inspection.
class Compiled {
public:
    // Compile errors and load failures only mark the test failed, so a broken script still reaches
    // the run loop and its expectations.
    explicit Compiled(const std::string& source, std::map<int32_t, int32_t> gameVariables = {}) {
        result = CompileFiles({{"main.kvs", source}});
        EXPECT_TRUE(result.Succeeded()) << Errors(result);
        EXPECT_TRUE(runner.Load("main", WriteScriptImage(result.image)));
        hook.gameVariables = std::move(gameVariables);
        runner.SetEngineCallHook(&hook);
        // Every test script starts at entry 1. Run is called again until it reports kStepEnded,
        // each time with the budget that remains. steps goes to every call, so Run must add to it
        // for the budget to run out.
        EXPECT_TRUE(runner.GoToEntry(1));
        uint64_t steps = 0;
        int last = kStepContinue;
        while (last != kStepEnded && steps < kMaxSteps) last = runner.Run(kMaxSteps - steps, steps);
        EXPECT_EQ(last, kStepEnded);
    }

    // The name table holds Shift-JIS, so the UTF-8 name is converted before the search. A name's
    // index in the table is its index in Variables(). A name that is not found fails the test and
    // reads as 0.
    int32_t Variable(const std::string& utf8) const {
        std::string sjis;
        text::Utf8ToSjis(utf8, sjis);
        const auto& names = runner.VariableNameTable();
        auto at = std::find(names.begin(), names.end(), sjis);
        EXPECT_NE(at, names.end()) << utf8;
        return at == names.end() ? 0 : runner.Variables()[at - names.begin()];
    }

    // One character per block, '1' where its read flag is nonzero. For example, "111101" means
    // every block except block 4 was read.
    std::string ReadFlags() const {
        std::string out;
        for (uint8_t flag : runner.BlockReadFlags()) out += flag != 0 ? '1' : '0';
        return out;
    }

    CompileResult result;
    CDecode runner;
    RecordingHook hook;
};

/// `expression` with every unsigned number N written as (z + N), z a variable holding 0, so
/// nothing folds at compile time and the machine computes it all.
std::string Unfolded(const std::string& expression) {
    // For example, "2147483647 + 1" becomes "(z + 2147483647) + (z + 1)", and "2 - -3" becomes "(z
    // + 2) - -3".
    std::string out;
    for (size_t i = 0; i < expression.size();) {
        // A number starts at a digit not preceded by a letter, a digit or '-'. So the digits
        // inside 0x10 are not wrapped again. A literal after '-', such as -2147483648, stays
        // whole, since 2147483648 on its own is refused as too large.
        bool startsNumber =
            std::isdigit(static_cast<unsigned char>(expression[i])) &&
            (i == 0 || (expression[i - 1] != '-' &&
                        !std::isalnum(static_cast<unsigned char>(expression[i - 1]))));
        if (!startsNumber) {
            out += expression[i++];
            continue;
        }
        // Letters are scanned along with digits, so hexadecimal literals such as 0xFFFFFFFF are
        // wrapped whole.
        size_t end = i;
        while (end < expression.size() && std::isalnum(static_cast<unsigned char>(expression[end])))
            ++end;
        out += "(z + " + expression.substr(i, end - i) + ")";
        i = end;
    }
    return out;
}

// Every case runs in both forms. The compiler's constant folding and the machine's arithmetic must
// therefore agree on truncating division (-7 / 2 is -3), on a remainder taking the dividend's sign
// (7 % -2 is 1), and on 32-bit wraparound.
TEST(ScriptCompiler, PrecedenceAssociativityAndSignedArithmetic) {
    const std::pair<const char*, int32_t> cases[] = {
        {"1 + 2 * 3", 7},
        {"(1 + 2) * 3", 9},
        {"10 - 4 - 3", 3},
        {"100 / 10 / 5", 2},
        {"-7 / 2", -3},
        {"-7 % 2", -1},
        {"7 % -2", 1},
        {"2 - -3", 5},
        {"1 - 2 * -3", 7},
        {"-(2 + 3) * 2", -10},
        {"1 + 2 == 3", 1},
        {"2 < 1 == 0", 1},
        {"1 | 2 & 3", 3},
        {"6 & 3 == 3", 0},
        {"0 || 1 && 0", 0},
        {"1 || 0 && 0", 1},
        {"!0 + 1", 2},
        {"!5", 0},
        {"5 > 3 && 2 >= 2", 1},
        {"3 != 3 || 4 <= 3", 0},
        {"0x10 | 1", 17},
        {"0xFFFFFFFF", -1},
        {"2147483647 + 1", -2147483647 - 1},
        {"-2147483648 - 1", 2147483647},
        {"-2147483648 / -1", -2147483647 - 1},
    };
    for (const auto& [expression, expected] : cases) {
        for (const std::string& form : {std::string(expression), Unfolded(expression)}) {
            // r is the result. z is never assigned, so the unfolded form computes the same value
            // at run time.
            Compiled script("var z, r\nentry 1 {\n  r = " + form + "\n}\n");
            EXPECT_EQ(script.Variable("r"), expected) << form;
        }
    }
}

TEST(ScriptCompiler, IfChainsPickOneBranch) {
    // The value reaches x through GetGameVariable(7), so the chain is decided at run time. The
    // pairs hit each boundary: -5 gives branch 1, 0 gives 2, 9 gives 3, and 10 falls to else,
    // giving 4.
    const std::pair<int32_t, int32_t> cases[] = {{-5, 1}, {0, 2}, {9, 3}, {10, 4}};
    for (const auto& [value, branch] : cases) {
        Compiled script(R"(
var x
entry 1 {
    x = GetGameVariable(7)
    if x < 0 {
        SetReservedValueA(1)
    } elif x == 0 { SetReservedValueA(2) }
    elif x < 10 {
        SetReservedValueA(3)
    }
    else {
        SetReservedValueA(4)
        if x > 100 { SetReservedValueA(5) }
    }
    SetReservedValueA(9)
}
)",
                        {{7, value}});
        // One branch is traced and then the 9 after the chain. The nested x > 100 test never fires
        // for these values.
        EXPECT_EQ(script.hook.Traced(), (std::vector<int32_t>{branch, 9})) << value;
    }
}

TEST(ScriptCompiler, NestedLoopsWithBreakAndContinue) {
    Compiled script(R"(
entry 1 {
    var i = 0, j
    while i < 4 {
        i++
        if i == 2 { continue }
        j = 0
        while 1 {
            j += 1
            if j > i { break }
            if j == 2 { continue }
            SetReservedValueA(i * 10 + j)
        }
    }
    while 0 { SetReservedValueA(-1) }
    SetReservedValueA(i)
}
)");
    // Trace: i=1 gives 11, then j=2 exceeds i and breaks. i=2 is skipped by continue. i=3 gives
    // 31, skips j=2, gives 33, then breaks at j=4. i=4 gives 41, 43, 44. while 0 never runs, and i
    // ends at 4.
    EXPECT_EQ(script.hook.Traced(), (std::vector<int32_t>{11, 31, 33, 41, 43, 44, 4}));
}

TEST(ScriptCompiler, EntryParametersBindWithDefaults) {
    // Entry 5 has a, b defaulting to 3 + 4, and c with no default. JumpEntry(5, 10) leaves b at 7
    // and c at 0. An explicit -999 also takes the default, so (1, -999, 4) binds 1, 7, 4.
    const std::pair<const char*, std::vector<int32_t>> cases[] = {
        {"JumpEntry(5, 10)", {10, 7, 0}},
        {"JumpEntry(5, 1, 2, 3)", {1, 2, 3}},
        {"JumpEntry(5, 1, -999, 4)", {1, 7, 4}},
    };
    for (const auto& [jump, expected] : cases) {
        Compiled script(std::string("entry 1 {\n    ") + jump + "\n}\n" + R"(
entry 5(a, b = 3 + 4, c) {
    SetReservedValueA(a)
    SetReservedValueA(b)
    SetReservedValueA(c)
}
)");
        EXPECT_EQ(script.hook.Traced(), expected) << jump;
        ASSERT_EQ(script.result.image.functions.size(), 1u);
        const auto& [id, record] = script.result.image.functions[0];
        EXPECT_EQ(id, 5);
        // a, b and c become variables 0, 1 and 2 in order, and -1 marks unused parameter slots.
        // b's default is stored already folded to 7, and 0 is stored where no default is written.
        EXPECT_EQ(record.paramVariable, (std::array<int32_t, 8>{0, 1, 2, -1, -1, -1, -1, -1}));
        EXPECT_EQ(record.paramDefault, (std::array<int32_t, 8>{0, 7, 0, 0, 0, 0, 0, 0}));
    }
}

TEST(ScriptCompiler, MessagesAndChoicesStartBlocksAndReadFlagsFollow) {
    // The choice result is read from game variable 50, which each case sets through gameVariables.
    // The speaker declaration supplies the message's first two numbers (2 and 14) and the name
    // text. 春香(15) replaces the 14 for that line.
    const char* source = R"(
choice variable = 50
speaker 春香 = 2, "春香", 14
entry 1 {
    "一"
    choice {
        "右" { 春香: "右へ" }
        "左" {
            春香(15): "左へ"
        }
    }
    "二"
}
)";
    // Blocks: 0 the entry, 1 "一", 2 the choice, 3 "右へ", 4 "左へ", 5 "二".
    const std::pair<int32_t, const char*> cases[] = {{0, "111101"}, {1, "111011"}};
    // Picking 0 reads every block but 4, the untaken branch. Picking 1 reads every block but 3.
    for (const auto& [taken, flags] : cases) {
        Compiled script(source, {{50, taken}});
        EXPECT_EQ(script.ReadFlags(), flags) << taken;
        std::vector<std::string> shown;
        for (const Call& call : script.hook.calls) {
            // 313 is the message call. Its first two values are numbers, and arguments 2 and 3 are
            // the speaker text and the message text. The speaker text is empty for narration.
            if (call.number == 313) {
                shown.push_back(std::to_string(call.values[0]) + " " +
                                std::to_string(call.values[1]) + " " + call.texts[2] + " " +
                                call.texts[3]);
            }
        }
        std::vector<std::string> expected = {
            "0 -1  一", taken == 0 ? "2 14 春香 右へ" : "2 15 春香 左へ", "0 -1  二"};
        EXPECT_EQ(shown, expected);
    }
}

TEST(ScriptCompiler, CallsThatResumeByBlockOpenTheirOwnBlock) {
    auto result = CompileFiles(
        {{"main.kvs",
          "var x\nentry 1 {\n  x = 2\n  CallEntry(x, 1)\n  ShowButtonMenu(4, 1, 0, 0)\n"
          "  CallScript(\"b.bin\", 3)\n  JumpEntry(x)\n}\n"}});
    ASSERT_TRUE(result.Succeeded()) << Errors(result);
    // The block's first instruction is followed by the call's arguments and then the call.
    std::vector<std::string> calls;
    const auto& code = result.image.instructions;
    for (size_t i = 0; i < code.size(); ++i) {
        if (code[i].type != static_cast<uint32_t>(OpCode::CallEngine)) continue;
        // Walks back to the nearest BlockStart, whose operand is the block number.
        size_t start = i;
        while (start > 0 && code[start].type != static_cast<uint32_t>(OpCode::BlockStart)) --start;
        bool onlyArguments = true;
        for (size_t k = start + 1; k < i; ++k) {
            auto op = static_cast<OpCode>(code[k].type);
            onlyArguments = onlyArguments && (op == OpCode::LoadImm || op == OpCode::LoadVar ||
                                              op == OpCode::PushArg);
        }
        // The engine call number is the low 16 bits of the CallEngine operand.
        calls.push_back(std::to_string(code[i].operand & 0xFFFF) +
                        (onlyArguments ? " opens block " : " in block ") +
                        std::to_string(code[start].operand));
    }
    EXPECT_EQ(calls, (std::vector<std::string>{"334 opens block 1", "156 opens block 2",
                                               "333 opens block 3", "332 in block 3"}));
}

TEST(ScriptCompiler, CallsReceiveValuesKindsAndTexts) {
    Compiled script(R"(
const FONT = "ゴシック"
entry 1 {
    var x = 4
    CreateText(3, FONT, "本文@n次", x * 5, -20, 0x80)
    ShowMessageBox("一行")
    JumpScript("other", 2)
    CFade[2](100, 0)
    WaitObject[15](-1, 1)
    PlaySE(1, "se01", Random(x), 0)
}
)");
    struct Expected {
        uint32_t number;
        std::vector<int32_t> values;
        std::vector<int32_t> kinds;
        std::vector<std::string> texts;
    };
    // Texts are numbered by first use: the font 0, the body 1, 一行 2, other 3 and se01 4. x * 5 is
    // computed as 20, and 0x80 is 128. JumpScript pads its eight omitted parameters with -999.
    // Random(x) is called first (12 with 4), and the hook's 0 becomes PlaySE's third argument.
    const std::vector<Expected> expected = {
        {65, {3, 0, 1, 20, -20, 128}, {0, 1, 1, 0, 0, 0}, {"", "ゴシック", "本文@n次", "", "", ""}},
        {23, {2}, {1}, {"一行"}},
        {330,
         {3, 2, -999, -999, -999, -999, -999, -999, -999, -999},
         {1, 0, 0, 0, 0, 0, 0, 0, 0, 0},
         {"other"}},
        {172, {100, 0}, {0, 0}, {}},
        {116, {-1, 1}, {0, 0}, {}},
        {12, {4}, {0}, {}},
        {339, {1, 4, 0, 0}, {0, 1, 0, 0}, {"", "se01"}},
    };
    ASSERT_EQ(script.hook.calls.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        const Call& call = script.hook.calls[i];
        EXPECT_EQ(call.number, expected[i].number) << i;
        EXPECT_EQ(call.values, expected[i].values) << i;
        EXPECT_EQ(call.kinds, expected[i].kinds) << i;
        // Only the texts listed are compared. An empty list checks no text, even though the hook
        // records an empty string for each number argument.
        for (size_t t = 0; t < expected[i].texts.size(); ++t)
            EXPECT_EQ(call.texts[t], expected[i].texts[t]) << i;
    }
}

TEST(ScriptCompiler, IncludesShareConstantsOnce) {
    // main.kvs includes names.kvh twice, and names.kvh includes deeper.kvh, which resolves next to
    // it as lib/deeper.kvh. That gives three sources, one constant each from the two headers, and
    // TOP + DEEP is 42.
    auto result = CompileFiles({
        {"main.kvs",
         "include \"lib/names.kvh\"\ninclude \"lib/names.kvh\"\nentry 1 { SetReservedValueA(TOP + "
         "DEEP) }\n"},
        {"lib/names.kvh", "include \"deeper.kvh\"\nconst TOP = 40\n"},
        {"lib/deeper.kvh", "const DEEP = 2\n"},
    });
    ASSERT_TRUE(result.Succeeded()) << Errors(result);
    EXPECT_EQ(result.sources.size(), 3u);
    CDecode runner;
    RecordingHook hook;
    ASSERT_TRUE(runner.Load("main", WriteScriptImage(result.image)));
    runner.SetEngineCallHook(&hook);
    // RunToCall stops at the first engine call, which in this script is the only one.
    runner.RunToCall();
    EXPECT_EQ(hook.Traced(), (std::vector<int32_t>{42}));
}

TEST(ScriptCompiler, TypicalMistakesAreReportedTogether) {
    struct Case {
        std::string source;
        std::string errors;
    };
    // Each case's errors are compared as a whole. So every mistake in a source must be reported
    // from one compile, with file:line:column, in source order.
    const Case cases[] = {
        {"entry 1 {\n  ShowMesage(0, -1, \"\", \"a\")\n}\n",
         "main.kvs:2:3: unknown engine call 'ShowMesage'; did you mean 'ShowMessage'?\n"},
        {"entry 1 {\n  ShowMessage(0, -1, 5, \"a\")\n  PlaySE(\"x\", \"y\", 1, 0)\n}\n",
         "main.kvs:2:22: argument 3 of ShowMessage must be a text in quotes or a text constant\n"
         "main.kvs:3:10: argument 1 of PlaySE must be a number, not a text\n"},
        {"entry 1 {\n  ShowMessage(0, \"a\")\n  CFade[7](1, 0)\n  CFade(1, 0)\n  CFade[0](1, 2, "
         "3)\n}\n",
         "main.kvs:2:3: ShowMessage takes 4 arguments, not 2\n"
         "main.kvs:3:3: CFade has no member 7; its members are 0, 2, 1, 3, 4 or 5\n"
         "main.kvs:4:3: CFade needs a member in brackets: CFade[0, 2, 1, 3, 4 or 5]\n"
         "main.kvs:5:3: CFade[0] takes 2, 6 or 7 arguments, not 3\n"},
        {"entry 1 {\n  \"unfinished\n  SetReservedValueA(1)\n}\n",
         "main.kvs:2:3: unterminated text: a text ends with '\"' on its own line\n"},
        {"var count\nentry 1 {\n  coutn = 1\n  count = cuont + 1\n}\n",
         "main.kvs:3:3: undefined variable 'coutn'; did you mean 'count'?\n"
         "main.kvs:4:11: undefined variable 'cuont'; did you mean 'count'?\n"},
        {"entry 1 {\n  var x = WaitClick()\n  SetChapterTitle(\"\xF0\x9F\x98\x80\")\n  x = 1 / "
         "0\n}\n",
         "main.kvs:2:11: WaitClick returns no result\n"
         "main.kvs:3:20: '\xF0\x9F\x98\x80' has no Shift-JIS form (the game's text encoding); write it "
         "another way\n"
         "main.kvs:4:9: division by zero\n"},
        {"entry 1 {\n  choice {\n    \"a\" { }\n  }\n  break\n}\nentry 1 { }\n",
         "main.kvs:2:3: a choice needs the game variable that receives it: declare 'choice "
         "variable = N' first\n"
         "main.kvs:5:3: 'break' outside a while loop\n"
         "main.kvs:7:1: entry 1 is already defined at main.kvs:1\n"},
        {"var x\nentry 1 {\n  x = GetGameVariable(1)\n  CallEntry(GetGameVariable(2))\n  x = "
         "2147483648\n}\n",
         "main.kvs:4:13: CallEntry arguments cannot call the engine; store the value in a variable "
         "first\n"
         "main.kvs:5:7: the number 2147483648 is too large\n"},
        {"choice variable = 1\nentry 1 {\n  choice {\n    \"" + std::string(64, 'a') +
             "\" { }\n  }\n"
             "  \"" +
             std::string(1024, 'b') + "\"\n  SetChapterTitle(\"" + std::string(32, 'd') +
             "\")\n}\n",
         "main.kvs:4:5: the choice text is 64 bytes in Shift-JIS; it may be at most 63\n"
         "main.kvs:6:3: the message text is 1024 bytes in Shift-JIS; it may be at most 1023\n"},
        {"include \"none.kvh\"\nentry 1 {\n  x ? 1\n}\n",
         "main.kvs:1:9: cannot read the included file none.kvh (names it would declare are not "
         "reported as unknown)\n"
         "main.kvs:3:5: unexpected character '?'\n"},
        // An unclosed block is reported once, where it opened: the innermost one open, or the
        // one whose '}' stands left of its line (it closed an outer block).
        {"entry 1 {\n  if 1 {\n    Wait(1, 0)\n\n  Wait(2, 0)\n}\n\nentry 2 {\n  Wait(3, 0)\n}\n",
         "main.kvs:2:8: this '{' is never closed (the '}' on line 6 stands left of it and closes an "
         "outer block)\n"},
        {"entry 1 {\n  if 1 { Wait(1, 0) }\n  while 1 {\n    Wait(2, 0)\n",
         "main.kvs:3:11: this '{' is never closed\n"},
        {"entry 1 {\n  \"abc \xE2\x99\xA5 \xC3\xA9\"\n}\n",
         "main.kvs:2:8: '\xE2\x99\xA5' has no Shift-JIS form (the game's text encoding); write it another "
         "way\n"},
        {"entry 1 {\n  clikc\n  WaitClick\n}\n",
         "main.kvs:2:3: unknown statement 'clikc'; did you mean 'click'?\n"
         "main.kvs:3:3: WaitClick is an engine call: write its arguments in parentheses, "
         "WaitClick(...)\n"},
    };
    // The expression is 1 followed by 1000 " + x" terms. Column 4005 is the last of the 1000 '+'
    // signs.
    std::string chain = "var x\nentry 1 {\n  x = 1";
    for (int i = 0; i < 1000; ++i) chain += " + x";
    // The first '(' is at column 7, so column 206 is the 200th '('.
    std::string nested =
        "var x\nentry 1 {\n  x = " + std::string(250, '(') + "x" + std::string(250, ')') + "\n}\n";
    // Calls into other scripts and saves keep 100 variables: the 101st is refused where it
    // is declared.
    std::string many = "var v0";
    for (int i = 1; i < 100; ++i) many += ", v" + std::to_string(i);
    const Case limits[] = {
        {chain + "\n}\n", "main.kvs:3:4005: the expression is too long\n"},
        {nested, "main.kvs:3:206: too deeply nested\n"},
        {many + "\nentry 1 {\n  var extra = 1\n}\n",
         "main.kvs:3:7: a script may have at most 100 variables (parameters and the choice variable "
         "included); 'extra' is one too many\n"},
    };
    // The limit cases check only the error text. Since that text must be non-empty, a compile that
    // succeeds also fails them.
    for (const Case& c : limits)
        EXPECT_EQ(Errors(CompileFiles({{"main.kvs", c.source}})), c.errors);
    for (const Case& c : cases) {
        auto result = CompileFiles({{"main.kvs", c.source}});
        EXPECT_FALSE(result.Succeeded()) << c.source;
        EXPECT_EQ(Errors(result), c.errors) << c.source;
    }
}

}  // namespace
}  // namespace kovra
