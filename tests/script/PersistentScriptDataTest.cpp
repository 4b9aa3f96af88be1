#include "script/PersistentScriptData.h"

#include <gtest/gtest.h>

#include <string_view>

#include "ImageBuilder.h"
#include "fs/PackedBlock.h"
#include "platform/FileSystem.h"
#include "support/TempFolder.h"

namespace kovra {
namespace {

using test::I;
using test::Op;

// An image named `name` with `blocks` blocks, 0 upwards.
void LoadBlocks(CDecode& runner, const std::string& name, int blocks) {
    std::vector<Instruction> code;
    for (int block = 0; block < blocks; ++block) code.push_back(I(Op::BlockStart, block));
    ASSERT_TRUE(runner.Load(name, WriteScriptImage(test::Parts(code))));
}

class PersistentScriptDataTest : public ::testing::Test {
protected:
    std::string Path() const { return folder_ / "Script.dat"; }
    test::TempFolder folder_;
};

TEST_F(PersistentScriptDataTest, ReadFlagsAndChoicesSurviveARun) {
    {
        PersistentScriptData data(Path());
        CDecode runner;
        LoadBlocks(runner, "start.bin", 3);
        data.MergeRecord(runner);  // first start: a new record, nothing read
        ASSERT_EQ(data.Records().size(), 1u);
        EXPECT_EQ(data.Records()[0].readFlags, (std::vector<uint8_t>{0, 0, 0}));
        runner.BlockReadFlags()[1] = 1;
        ASSERT_TRUE(runner.GoToBlock(2));
        data.MarkChoicePicked(runner, 3);
        data.MarkChoicePicked(runner, 3);  // the same choice: one entry
        ASSERT_TRUE(runner.GoToBlock(0));
        data.MarkChoicePicked(runner, 15);  // another block: a second entry
        EXPECT_EQ(data.Records()[0].choiceMemory.size(), 2u);

        // The main script switches to another image: a name differing only in case is
        // another script.
        ASSERT_TRUE(data.SaveAll(runner));
        LoadBlocks(runner, "START.bin", 5);
        data.MergeRecord(runner);
        ASSERT_TRUE(data.SaveAll(runner));
    }
    PersistentScriptData data(Path());
    CDecode runner;
    LoadBlocks(runner, "start.bin", 3);
    data.MergeRecord(runner);
    ASSERT_EQ(data.Records().size(), 2u);
    EXPECT_EQ(data.Records()[1].name, "START.bin");
    EXPECT_EQ(data.Records()[1].readFlags, std::vector<uint8_t>(5, 0));
    EXPECT_EQ(std::vector<uint8_t>(runner.BlockReadFlags().begin(), runner.BlockReadFlags().end()),
              (std::vector<uint8_t>{0, 1, 0}));
    ASSERT_TRUE(runner.GoToBlock(2));
    EXPECT_TRUE(data.WasChoicePicked(runner, 3));
    EXPECT_FALSE(data.WasChoicePicked(runner, 15));
    ASSERT_TRUE(runner.GoToBlock(1));
    EXPECT_FALSE(data.WasChoicePicked(runner, 3));
}

TEST_F(PersistentScriptDataTest, OutsideAnyBlockNothingIsPickedOrRemembered) {
    PersistentScriptData data(Path());
    CDecode runner;
    LoadBlocks(runner, "a.bin", 2);
    data.MergeRecord(runner);
    ASSERT_EQ(runner.CurrentBlock(), -1);
    data.MarkChoicePicked(runner, 4);
    EXPECT_FALSE(data.WasChoicePicked(runner, 4));
    EXPECT_TRUE(data.Records()[0].choiceMemory.empty());
}

TEST_F(PersistentScriptDataTest, AChangedImageStartsOverAndAnEmptyArrayIsFourZeroBytes) {
    {
        PersistentScriptData data(Path());
        CDecode runner;
        LoadBlocks(runner, "a.bin", 2);
        data.MergeRecord(runner);
        runner.BlockReadFlags()[0] = 1;
        ASSERT_TRUE(runner.GoToBlock(0));
        data.MarkChoicePicked(runner, 0);
        ASSERT_TRUE(data.SaveAll(runner));
    }
    auto bytes = folder_.Read("Script.dat");
    // version, "a.bin", flags block, then the choice memory.
    ASSERT_GE(bytes.size(), 4u + 6u + 8u);
    EXPECT_EQ(bytes[0], 100);

    PersistentScriptData data(Path());
    CDecode runner;
    LoadBlocks(runner, "a.bin", 3);  // the image gained a block
    data.MergeRecord(runner);
    EXPECT_EQ(data.Records()[0].readFlags, (std::vector<uint8_t>{0, 0, 0}));
    EXPECT_TRUE(data.Records()[0].choiceMemory.empty());
    EXPECT_EQ(runner.BlockReadFlags()[0], 0);

    ASSERT_TRUE(data.SaveAll(runner));
    auto saved = folder_.Read("Script.dat");
    // Nothing picked any more: the choice memory is the empty array, four zero bytes.
    ASSERT_GE(saved.size(), 4u);
    EXPECT_EQ(std::vector<uint8_t>(saved.end() - 4, saved.end()), std::vector<uint8_t>(4, 0));
    EXPECT_LT(saved.size(), bytes.size());
}

TEST_F(PersistentScriptDataTest, DamagedFilesReadAsFarAsTheyAreWhole) {
    {
        PersistentScriptData data(Path());
        CDecode runner;
        LoadBlocks(runner, "one.bin", 4);
        data.MergeRecord(runner);
        CDecode second;
        LoadBlocks(second, "two.bin", 4);
        data.MergeRecord(second);
        ASSERT_TRUE(data.SaveAll(second));
    }
    auto bytes = folder_.Read("Script.dat");
    // The first record's choice memory is 30 bytes, not whole 20-byte records: that array is
    // damaged, and the record after it is still read.
    std::vector<uint8_t> ragged(4096);
    {
        CFile file;
        file.OpenMemory(ragged.data(), ragged.size());
        file.Write(4, bytes.data());  // the version
        for (const char* name : {"one.bin", "two.bin"}) {
            file.WriteString(name);
            const uint8_t flags[4] = {1, 0, 0, 0};
            WritePackedArray(file, flags, 4, 1);
            const uint8_t choices[30] = {};
            WritePackedArray(file, choices, std::string_view(name) == "one.bin" ? 30 : 0, 1);
        }
        ragged.resize(file.Tell());
    }
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        size_t records;
        bool keptAsDamaged;  // read only in part
    } cases[] = {
        {"cut inside the second record", {bytes.begin(), bytes.end() - 3}, 1, true},
        {"another version", [&] { auto b = bytes; b[0] = 99; return b; }(), 0, true},
        {"only the version", {bytes.begin(), bytes.begin() + 4}, 0, false},
        {"empty", {}, 0, true},
        {"a choice memory of 30 bytes", ragged, 2, false},
    };
    for (const Case& c : cases) {
        folder_.Write("Script.dat", c.bytes);
        PersistentScriptData data(Path());
        CDecode runner;
        LoadBlocks(runner, "new.bin", 1);
        data.MergeRecord(runner);
        EXPECT_EQ(data.Records().size(), c.records + 1) << c.what;
        // A file read only in part is kept as it was before the next save writes over it.
        EXPECT_EQ(platform::IsFile(folder_ / "Script.dat.damaged"), c.keptAsDamaged) << c.what;
        if (c.keptAsDamaged) {
            EXPECT_EQ(folder_.Read("Script.dat.damaged"), c.bytes) << c.what;
        }
        platform::RemoveFile(folder_ / "Script.dat.damaged");
    }
}

}  // namespace
}  // namespace kovra
