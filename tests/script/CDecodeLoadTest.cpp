// Loading compiled script images: the sections, the function table, the block count, the
// reset of the machine, and the refusal of truncated or damaged images.

#include <gtest/gtest.h>

#include "ImageBuilder.h"
#include "fs/CFile.h"
#include "script/CDecode.h"

namespace kovra {
namespace {

using test::I;
using test::LoadParts;
using test::Op;
using test::Parts;

FunctionRecord Record(int32_t firstVariable, int32_t firstDefault) {
    FunctionRecord record;
    record.paramVariable.fill(-1);
    record.paramVariable[0] = firstVariable;
    record.paramDefault[0] = firstDefault;
    return record;
}

ScriptImageParts Sample() {
    ScriptImageParts parts = Parts({I(Op::BlockStart, 0), I(Op::LoadImm, -2), I(Op::BlockStart, 1),
                                    I(Op::BlockStart, 5), I(Op::End)},
                                   3, {"あ", "", "text"});
    parts.functions = {{7, Record(0, 11)}, {3, Record(1, 22)}, {7, Record(2, 33)}};
    return parts;
}

TEST(ScriptImage, LoadsEverySection) {
    CDecode runner;
    ASSERT_TRUE(runner.Load("sample", WriteScriptImage(Sample())));
    EXPECT_EQ(runner.Name(), "sample");
    ASSERT_EQ(runner.InstructionCount(), 5);
    EXPECT_EQ(runner.InstructionAt(1).type, 0u);
    EXPECT_EQ(runner.InstructionAt(1).operand, 0xFFFFFFFEu);
    EXPECT_EQ(runner.StringTable(), (std::vector<std::string>{"あ", "", "text"}));
    EXPECT_EQ(*runner.Text(1), "");  // a lone NUL is an empty text
    EXPECT_EQ(runner.Text(3), nullptr);
    EXPECT_EQ(runner.Text(-1), nullptr);
    EXPECT_EQ(runner.VariableNameTable(), (std::vector<std::string>{"v0", "v1", "v2"}));
    EXPECT_EQ(std::vector<int32_t>(runner.Variables().begin(), runner.Variables().end()),
              (std::vector<int32_t>{0, 0, 0}));
    // Block numbers 0, 1, 5 give six flags.
    EXPECT_EQ(runner.BlockCount(), 6);
    // The first record of a repeated id is the one kept.
    ASSERT_EQ(runner.FunctionTable().size(), 2u);
    EXPECT_EQ(runner.FunctionTable().at(7).paramVariable[0], 0);
    EXPECT_EQ(runner.FunctionTable().at(7).paramDefault[0], 11);
    runner.BindParameters(7, {kOmittedArgument, 0, 0, 0, 0, 0, 0, 0});
    EXPECT_EQ(runner.Variables()[0], 11);
    EXPECT_EQ(runner.Variables()[2], 0);
}

TEST(ScriptImage, SmallestImagesLoad) {
    // No instructions, texts, variables or functions; and an image without block starts.
    for (const auto& parts : {Parts({}, 0), Parts({I(Op::End)}, 0)}) {
        CDecode runner;
        LoadParts(runner, parts);
        EXPECT_EQ(runner.BlockCount(), 1);
        runner.BindParameters(0, {1, 2, 3, 4, 5, 6, 7, 8});
        EXPECT_EQ(runner.Step(), kStepEnded);
    }
}

TEST(ScriptImage, LoadingAgainReplacesTheImageAndResetsTheMachine) {
    // Leaves a variable, a read flag, a marker, registers and one entry on each stack.
    const auto first =
        Parts({I(Op::BlockStart, 0), I(Op::LoadImm, 5), I(Op::StoreVar, 1), I(Op::PushValue),
               I(Op::PushArg, 1), I(Op::SetMarker, 4), I(Op::BlockStart, 1), I(Op::PushValue),
               I(Op::PopValue, 1), I(Op::End), I(Op::End)});
    // Each of these ends the script at once on empty stacks, and runs on if one survived.
    const auto popValue = Parts({I(Op::PopValue, 0), I(Op::LoadImm, 0)}, 2);
    const auto takeArgument = Parts({I(Op::CallEngine, 1 << 16), I(Op::LoadImm, 0)}, 2);
    for (const auto& second : {popValue, takeArgument}) {
        CDecode runner;
        LoadParts(runner, first);
        while (runner.Step() != kStepEnded) {
        }
        ASSERT_EQ(runner.BlockReadFlags()[0], 1);
        ASSERT_EQ(runner.Marker(), 4);

        LoadParts(runner, second);
        EXPECT_EQ(runner.Variables()[1], 0);
        EXPECT_EQ(runner.BlockReadFlags()[0], 0);
        EXPECT_EQ(runner.ProgramCounter(), 0);
        EXPECT_EQ(runner.CurrentBlock(), -1);
        EXPECT_EQ(runner.Accumulator(), 0);
        EXPECT_EQ(runner.OperandRegister(), 0);
        EXPECT_EQ(runner.Marker(), 0);
        EXPECT_EQ(runner.Step(), kStepEnded);
        EXPECT_EQ(runner.ProgramCounter(), 0);
    }
}

TEST(ScriptImage, EveryTruncationIsRefused) {
    auto image = WriteScriptImage(Sample());
    for (size_t length = 0; length < image.size(); ++length) {
        CDecode runner;
        EXPECT_FALSE(runner.Load("cut", std::span(image.data(), length))) << length;
        EXPECT_EQ(runner.InstructionCount(), 0);
        EXPECT_TRUE(runner.Name().empty());
        EXPECT_EQ(runner.Step(), kStepEnded);
    }
    // Bytes after the function table are not read.
    image.push_back(0xAB);
    CDecode runner;
    EXPECT_TRUE(runner.Load("longer", image));
}

TEST(ScriptImage, DamagedCountsAreRefused) {
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
    };
    const Case cases[] = {
        {"instruction count past the data", {0x00, 0x00, 0x00, 0x20, 1, 2, 3, 4, 5, 6, 7, 8}},
        {"instruction count above 2^31", {0xFF, 0xFF, 0xFF, 0xFF}},
        {"string count past the data", {0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0x7F, 'a', 0}},
        {"text runs into the end", {0, 0, 0, 0, 1, 0, 0, 0, 'a', 'b'}},
        {"variable count past the data", {0, 0, 0, 0, 0, 0, 0, 0, 3, 0, 0, 0, 'x', 0, 0}},
        {"function count past the data",
         {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 7, 0, 0, 0}},
        {"block number too high for read flags",
         {1, 0, 0, 0, 27, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0x7F, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        CDecode runner;
        EXPECT_FALSE(runner.Load("damaged", c.bytes)) << c.name;
        EXPECT_EQ(runner.InstructionCount(), 0) << c.name;
    }
}

TEST(ScriptImage, LoadsFromAStream) {
    auto image = WriteScriptImage(Sample());
    CFile file;
    file.OpenOwnedMemory(image);
    file.ReadU32();  // the loader reads from the start, wherever the stream stands
    CDecode runner;
    ASSERT_TRUE(runner.Load("stream", file));
    EXPECT_EQ(runner.InstructionCount(), 5);
    EXPECT_EQ(runner.StringTable().size(), 3u);
}

}  // namespace
}  // namespace kovra
