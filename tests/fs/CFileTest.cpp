#include "fs/CFile.h"

#include <gtest/gtest.h>

#include <numeric>

#include "support/TempFolder.h"

namespace kovra {
namespace {

class CFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::vector<uint8_t> bytes(64);
        std::iota(bytes.begin(), bytes.end(), uint8_t{0});
        folder_.Write("data.bin", bytes);
    }
    test::TempFolder folder_;
};

TEST_F(CFileTest, WindowConfinesReadsToTheEntry) {
    CFile file;
    ASSERT_TRUE(file.OpenWindow(folder_ / "data.bin", 16, 20));  // bytes 16..35
    EXPECT_EQ(file.Size(), 20u);
    ASSERT_TRUE(file.Seek(SeekOrigin::Begin, 10));
    uint8_t buffer[100] = {};
    EXPECT_EQ(file.Read(100, buffer), 10u);
    EXPECT_EQ(buffer[0], 26);
    EXPECT_EQ(buffer[9], 35);
    EXPECT_EQ(file.Tell(), 20u);
    EXPECT_EQ(file.Read(1, buffer), 0u);

    // The end counts from the entry's end, not the file's.
    ASSERT_TRUE(file.Seek(SeekOrigin::End, -4));
    EXPECT_EQ(file.ReadU32(), 0x23222120u);
    // A place before the entry is refused, so nothing before it can be read.
    EXPECT_FALSE(file.Seek(SeekOrigin::Begin, -1));
    EXPECT_EQ(file.Tell(), 20u);
    EXPECT_TRUE(file.Seek(SeekOrigin::Current, -20));
    EXPECT_EQ(file.ReadU8(), 16);
}

TEST_F(CFileTest, ShortReadsFillWithZero) {
    CFile file;
    ASSERT_TRUE(file.OpenWindow(folder_ / "data.bin", 60, 100));  // the window overhangs the file
    EXPECT_TRUE(file.Seek(SeekOrigin::Begin, 2));
    EXPECT_EQ(file.ReadU32(), 0x00003F3Eu);
    EXPECT_EQ(file.ReadU16(), 0u);

    uint8_t text[] = {'a', 'b', 0, 'c', 'd'};
    file.OpenMemory(text, sizeof text);
    std::string read;
    file.ReadString(read);
    EXPECT_EQ(read, "ab");
    file.ReadString(read);  // no final zero byte: the rest
    EXPECT_EQ(read, "cd");
    file.ReadString(read);
    EXPECT_EQ(read, "");
}

TEST_F(CFileTest, MemoryStaysInsideItsBlock) {
    uint8_t block[8] = {};
    CFile file;
    file.OpenMemory(block, sizeof block);
    EXPECT_FALSE(file.Seek(SeekOrigin::Begin, 9));
    EXPECT_FALSE(file.Seek(SeekOrigin::End, -9));
    EXPECT_TRUE(file.Seek(SeekOrigin::End, -2));
    EXPECT_FALSE(file.Write(4, "wxyz"));  // clamped to the two bytes left
    EXPECT_EQ(block[6], 'w');
    EXPECT_EQ(block[7], 'x');
    EXPECT_TRUE(file.HasWriteError());
    EXPECT_EQ(file.Tell(), 8u);

    file.OpenOwnedMemory({1, 2, 3});  // reopening forgets the old block and error
    EXPECT_FALSE(file.HasWriteError());
    EXPECT_EQ(file.Size(), 3u);
    EXPECT_EQ(file.ReadU16(), 0x0201u);
    file.Close();
    EXPECT_EQ(file.Kind(), FileKind::Closed);
    EXPECT_EQ(file.Read(1, block), 0u);
    EXPECT_FALSE(file.Seek(SeekOrigin::Begin, 0));
}

TEST_F(CFileTest, WritingAndReadingBack) {
    CFile file;
    ASSERT_TRUE(file.OpenFile(folder_.Path() + "\\OUT.bin", true));
    EXPECT_EQ(file.Size(), 0u);
    file.WriteU32(0x04030201);
    file.WriteString("\x83\x5C");
    file.WriteU8(7);
    EXPECT_EQ(file.Size(), 8u);
    EXPECT_EQ(file.Tell(), 8u);
    ASSERT_TRUE(file.Seek(SeekOrigin::Begin, 0));
    file.WriteU8(9);  // overwriting does not grow the file
    EXPECT_EQ(file.Size(), 8u);
    file.Close();

    EXPECT_EQ(folder_.Read("OUT.bin"), (std::vector<uint8_t>{9, 2, 3, 4, 0x83, 0x5C, 0, 7}));
    // The name is found again whatever its case.
    ASSERT_TRUE(file.OpenFile(folder_.Path() + "\\out.BIN", false));
    EXPECT_EQ(file.Size(), 8u);

    CFile copy;
    ASSERT_TRUE(copy.OpenDiskFile(folder_ / "copy.bin", true));
    EXPECT_EQ(CFile::CopyFrom(100, copy, file), 8u);
    EXPECT_EQ(copy.Size(), 8u);
}

TEST_F(CFileTest, OpeningFailuresLeaveItClosed) {
    CFile file;
    EXPECT_FALSE(file.OpenFile(folder_.Path() + "\\missing.bin", false));
    EXPECT_EQ(file.Kind(), FileKind::Closed);
    EXPECT_FALSE(file.OpenDiskFile(folder_.Path(), false));  // a folder is no file
    EXPECT_FALSE(file.OpenDiskFile(folder_ / "no/such/folder/x", true));
    EXPECT_EQ(file.Kind(), FileKind::Closed);
}

}  // namespace
}  // namespace kovra
