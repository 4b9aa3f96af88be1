#include "fs/PackedBlock.h"

#include <gtest/gtest.h>

#include "fs/CAtomicFile.h"
#include "fs/CZlib.h"
#include "support/TempFolder.h"

namespace kovra {
namespace {

// Writes through `write` into a memory block and opens the result for reading.
template <typename Writer>
std::vector<uint8_t> Written(Writer write) {
    std::vector<uint8_t> block(4096);
    CFile file;
    file.OpenMemory(block.data(), block.size());
    write(file);
    block.resize(file.Tell());
    return block;
}

TEST(PackedBlock, RoundTripsAndChecksTheLength) {
    const char source[] = "packed settings block";
    auto bytes = Written([&](CFile& f) { EXPECT_EQ(WriteCompressed(f, source, 4), 4u); });
    ASSERT_GE(bytes.size(), 8u);
    EXPECT_EQ(bytes[0], 4);  // unpacked length first

    CFile file;
    file.OpenMemory(bytes.data(), bytes.size());
    char out[4] = {};
    ASSERT_TRUE(ReadCompressed(file, out, 4));
    EXPECT_EQ(std::string(out, 4), "pack");

    // A block of another length is refused after its first four bytes.
    file.Seek(SeekOrigin::Begin, 0);
    EXPECT_FALSE(ReadCompressed(file, out, 5));
    EXPECT_EQ(file.Tell(), 4u);
}

TEST(PackedBlock, RefusesDamagedBlocks) {
    auto bytes = Written([](CFile& f) { WriteCompressed(f, "0123456789", 10); });
    char out[10];
    struct Case {
        const char* what;
        size_t offset;
        uint8_t value;
    } cases[] = {
        {"packed length past the end", 4, 0xFF},
        {"stream damaged", 10, 0x00},
    };
    for (const Case& c : cases) {
        auto damaged = bytes;
        damaged[c.offset] = c.value;
        CFile file;
        file.OpenMemory(damaged.data(), damaged.size());
        EXPECT_FALSE(ReadCompressed(file, out, 10)) << c.what;
    }
    auto truncated = bytes;
    truncated.resize(bytes.size() - 3);
    CFile file;
    file.OpenMemory(truncated.data(), truncated.size());
    EXPECT_FALSE(ReadCompressed(file, out, 10));
}

TEST(PackedArray, CountedAndExpectedForms) {
    struct Record {
        uint32_t a;
        uint16_t b;
        uint16_t c;
    };
    std::vector<Record> records = {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}};
    std::vector<Record> none;
    auto bytes = Written([&](CFile& f) {
        EXPECT_TRUE(WritePackedArray(f, none));
        EXPECT_TRUE(WritePackedArray(f, records));
        EXPECT_TRUE(WritePackedArray(f, records));
    });
    EXPECT_EQ(bytes[0] | bytes[1] | bytes[2] | bytes[3], 0);  // empty: a single 0

    CFile file;
    file.OpenMemory(bytes.data(), bytes.size());
    std::vector<Record> read = {{9, 9, 9}};
    ASSERT_TRUE(ReadPackedArray(file, read));
    EXPECT_TRUE(read.empty());
    ASSERT_TRUE(ReadPackedArray(file, read));
    ASSERT_EQ(read.size(), 3u);
    EXPECT_EQ(read[2].c, 9);
    EXPECT_FALSE(ReadPackedArray(file, 4, read));  // the file holds three

    file.Seek(SeekOrigin::Begin, 0);
    ASSERT_TRUE(ReadPackedArray(file, 0, read));
    ASSERT_TRUE(ReadPackedArray(file, 3, read));
    EXPECT_EQ(read[1].b, 5);
}

// A damaged array keeps the whole records its length makes room for, zero where its stream
// brought nothing, and the reading goes on after it.
TEST(PackedArray, DamageStaysInsideTheArrayAndImpossibleLengthsAreRefused) {
    auto damaged = Written([](CFile& f) {
        WriteCompressed(f, "0123456789", 10);  // 10 bytes: two whole 4-byte records
        std::vector<uint8_t> abc = CZlib::Pack(reinterpret_cast<const uint8_t*>("abc"), 3);
        f.WriteU32(8);  // 8 bytes announced, a stream of 3
        f.WriteU32(static_cast<uint32_t>(abc.size()));
        f.Write(static_cast<uint32_t>(abc.size()), abc.data());
        WriteCompressed(f, "wxyz", 4);
    });
    CFile file;
    file.OpenMemory(damaged.data(), damaged.size());
    std::vector<uint8_t> out;
    ASSERT_TRUE(ReadPackedArray(file, 4, out));
    EXPECT_EQ(std::string(out.begin(), out.end()), "01234567");
    ASSERT_TRUE(ReadPackedArray(file, 4, out));
    EXPECT_EQ(out, (std::vector<uint8_t>{'a', 'b', 'c', 0, 0, 0, 0, 0}));
    ASSERT_TRUE(ReadPackedArray(file, 4, out));
    EXPECT_EQ(std::string(out.begin(), out.end()), "wxyz");

    // A header claiming 4 GiB from a few bytes is refused before anything is reserved.
    std::vector<uint8_t> bomb = {0xFC, 0xFF, 0xFF, 0xFF, 2, 0, 0, 0, 0x78, 0x9C};
    file.OpenMemory(bomb.data(), bomb.size());
    EXPECT_FALSE(ReadPackedArray(file, 4, out));
    EXPECT_TRUE(out.empty());
}

TEST(AtomicFile, ReplacesOnlyWhenCommitted) {
    test::TempFolder folder;
    folder.Write("Config.dat", {1, 2, 3});
    {
        CAtomicFile file;
        ASSERT_TRUE(file.Open(folder.Path() + "\\config.dat"));
        file.File().WriteU32(0xAABBCCDD);
        // Dropped without Commit: the old file stays and no temporary is left.
    }
    EXPECT_EQ(folder.Read("Config.dat"), (std::vector<uint8_t>{1, 2, 3}));
    {
        CAtomicFile file;
        ASSERT_TRUE(file.OpenDiskFile(folder / "Config.dat"));
        file.File().WriteU32(0xAABBCCDD);
        ASSERT_TRUE(file.Commit());
    }
    EXPECT_EQ(folder.Read("Config.dat"), (std::vector<uint8_t>{0xDD, 0xCC, 0xBB, 0xAA}));
    size_t files = 0;
    for ([[maybe_unused]] auto& entry : std::filesystem::directory_iterator(folder.Path())) ++files;
    EXPECT_EQ(files, 1u);
    CAtomicFile missing;
    EXPECT_FALSE(missing.OpenDiskFile(folder / "no/such/folder/x"));
}

}  // namespace
}  // namespace kovra
