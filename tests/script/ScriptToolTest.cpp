// kovra-tool disasm and run on images written by the test.

#include <gtest/gtest.h>

#include "ImageBuilder.h"
#include "platform/TextCodec.h"
#include "support/RunProgram.h"
#include "support/TempFolder.h"

namespace kovra {
namespace {

using test::CallOperand;
using test::I;
using test::Op;

// Strings and variable names are stored in the image as Shift-JIS, so UTF-8 literals are converted
// first. disasm and run print them back as UTF-8, as the expected outputs show.
std::string Sjis(const char* utf8) {
    std::string out;
    text::Utf8ToSjis(utf8, out);
    return out;
}

class ScriptTool : public ::testing::Test {
protected:
    void SetUp() override {
        // JumpFwd 0x00050002 pairs with LabelFwd 0x0005FFFF by their shared high half 5, and
        // disasm prints its target as 11, the instruction after the label. JumpA 3 has no target
        // and prints none. The second string shows how a quote and a control byte are escaped.
        ScriptImageParts parts = test::Parts(
            {
                I(Op::BlockStart, 0),
                I(Op::Entry, 1),
                I(Op::LoadImm, -10),
                I(Op::PushArg, 0),
                I(Op::LoadImm, 0),
                I(Op::PushArg, 1),
                I(Op::CallEngine, CallOperand(15, 2)),
                I(Op::StoreVar, 0),
                I(Op::JumpFwd, 0x00050002),
                I(Op::LoadImm, 99),
                I(Op::LabelFwd, 0x0005FFFF),
                I(Op::BlockStart, 1),
                I(Op::IncVar, 1),
                I(Op::JumpA, 3),
                I(Op::Unused38, 4),
                I(Op::Entry, 2),
                I(Op::CallEngine, CallOperand(7, 0)),
                I(Op::End),
            },
            2, {Sjis("テスト"), "a\"b\x01"});
        parts.variableNames = {Sjis("回数"), "flag"};
        FunctionRecord record;
        // Parameter 0 binds variable 1 with default 5, and parameter 1 binds variable 0 with
        // default -6. The listing stops at the -1, so disasm prints only these two.
        record.paramVariable = {1, 0, -1, 0, 0, 0, 0, 0};
        record.paramDefault = {5, -6, 0, 0, 0, 0, 0, 0};
        parts.functions = {{1, record}};
        folder_.Write("sample.bin", WriteScriptImage(parts));
    }

    // Runs the built kovra-tool with the given command line and captures its exit code and output.
    test::ProgramResult Tool(const std::string& arguments) {
        return test::RunProgram(test::BuiltProgram("kovra-tool") + " " + arguments);
    }

    test::TempFolder folder_;
};

TEST_F(ScriptTool, DisasmShowsEverySection) {
    auto result = Tool("disasm " + (folder_ / "sample.bin"));
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.output,
              "image sample.bin\n"
              "instructions 18\n"
              "     0  BlockStart    0\n"
              "     1  Entry         1\n"
              "     2  LoadImm       -10\n"
              "     3  PushArg       0\n"
              "     4  LoadImm       0\n"
              "     5  PushArg       1\n"
              "     6  CallEngine    15 2  Wait\n"
              "     7  StoreVar      0\n"
              "     8  JumpFwd       0x00050002  -> 11\n"
              "     9  LoadImm       99\n"
              "    10  LabelFwd      0x0005FFFF\n"
              "    11  BlockStart    1\n"
              "    12  IncVar        1\n"
              "    13  JumpA         0x00000003  -> none\n"
              "    14  Type38        4\n"
              "    15  Entry         2\n"
              "    16  CallEngine    7 0  OpenExtraMode[2]\n"
              "    17  End           0\n"
              "strings 2\n"
              "     0  \"テスト\"\n"
              "     1  \"a\\\"b\\x01\"\n"
              "variables 2\n"
              "     0  回数\n"
              "     1  flag\n"
              "functions 1\n"
              "     1  v1 flag default 5, v0 回数 default -6\n"
              "blocks 2\n");
}

TEST_F(ScriptTool, RunTracesCallsAndPrintsTheFinalState) {
    struct Case {
        const char* options;
        int exitCode;
        const char* output;
    };
    // By default each call returns 0, so Wait's result leaves variable 0 at 0, while IncVar raises
    // variable 1 to 1. With --returns callno, Wait's 15 lands in variable 0 and the accumulator
    // ends at 7 from OpenExtraMode. --max-steps 7 stops at pc 7 before StoreVar, reporting end 2.
    const Case cases[] = {
        {"", 0,
         "call 15 Wait 2 -10:0 0:1 \"テスト\"\n"
         "call 7 OpenExtraMode[2] 0\n"
         "end 0 steps=16\n"
         "vars 0 1\n"
         "read 11\n"
         "acc 0 opr 0 pc 18 block 1\n"},
        // Starting at the entry skips block 0's start: it never becomes current.
        {"--returns callno --entry 1", 0,
         "call 15 Wait 2 -10:0 0:1 \"テスト\"\n"
         "call 7 OpenExtraMode[2] 0\n"
         "end 0 steps=15\n"
         "vars 15 1\n"
         "read 01\n"
         "acc 7 opr 0 pc 18 block 1\n"},
        {"--entry 2 --returns zero", 0,
         "call 7 OpenExtraMode[2] 0\n"
         "end 0 steps=3\n"
         "vars 0 0\n"
         "read 00\n"
         "acc 0 opr 0 pc 18 block -1\n"},
        {"--max-steps 7", 0,
         "call 15 Wait 2 -10:0 0:1 \"テスト\"\n"
         "end 2 steps=7\n"
         "vars 0 0\n"
         "read 00\n"
         "acc 0 opr 0 pc 7 block 0\n"},
        {"--entry 3", 1, "kovra-tool: run: SAMPLE has no entry 3\n"},
        {"--returns one", 2, "kovra-tool: run: --returns takes zero or callno\n"},
        {"--max-steps -1", 2, "kovra-tool: run: --max-steps needs a number\n"},
    };
    for (const auto& c : cases) {
        auto result = Tool("run " + (folder_ / "sample.bin") + " " + c.options);
        EXPECT_EQ(result.exitCode, c.exitCode) << c.options;
        std::string expected = c.output;
        // SAMPLE stands for the image's full path, which is known only at run time.
        if (auto at = expected.find("SAMPLE"); at != std::string::npos) {
            expected.replace(at, 6, folder_ / "sample.bin");
        }
        // Exit code 2 marks a bad option. Only the start of the output is compared, since more
        // text may follow the message.
        if (c.exitCode == 2) {
            EXPECT_EQ(result.output.substr(0, expected.size()), expected) << c.options;
        } else {
            EXPECT_EQ(result.output, expected) << c.options;
        }
    }
}

TEST_F(ScriptTool, RunsAnImageStoredInAnArchive) {
    auto direct = Tool("run " + (folder_ / "sample.bin"));
    // Both pack methods must give an archive from which SAMPLE.BIN runs exactly like the loose
    // sample.bin. So the upper-case name finds the entry.
    for (const char* method : {"0", "1"}) {
        ASSERT_EQ(Tool(std::string("pack --method ") + method + " -o " + (folder_ / "Script.pac") + " " +
                       (folder_ / "sample.bin"))
                      .exitCode,
                  0);
        auto stored = Tool("run --archive " + (folder_ / "Script.pac") + " SAMPLE.BIN");
        EXPECT_EQ(stored.exitCode, 0) << stored.output;
        EXPECT_EQ(stored.output, direct.output);
    }
    // A name that is not in the archive exits 1 and names the missing entry.
    auto missing = Tool("run --archive " + (folder_ / "Script.pac") + " other.bin");
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_NE(missing.output.find("has no entry other.bin"), std::string::npos) << missing.output;
}

TEST_F(ScriptTool, DamagedOrMissingImagesFail) {
    // Dropping the last byte must be reported as damage by both commands, with exit code 1, and a
    // path that does not exist must report that it cannot be opened.
    auto bytes = folder_.Read("sample.bin");
    bytes.resize(bytes.size() - 1);
    folder_.Write("cut.bin", bytes);
    for (const char* command : {"disasm", "run"}) {
        auto cut = Tool(std::string(command) + " " + (folder_ / "cut.bin"));
        EXPECT_EQ(cut.exitCode, 1) << command;
        EXPECT_NE(cut.output.find("script image cut.bin: truncated or damaged"), std::string::npos)
            << cut.output;
        auto missing = Tool(std::string(command) + " " + (folder_ / "none.bin"));
        EXPECT_EQ(missing.exitCode, 1) << command;
        EXPECT_NE(missing.output.find("cannot open"), std::string::npos) << missing.output;
    }
}

}  // namespace
}  // namespace kovra
