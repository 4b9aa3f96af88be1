/*
 * Tests CPack, which gathers archives, folders and loose files into one table of names, together
 * with the PacWriter that builds the archives it reads. Entries are written with every packing
 * method and read back through CFile::OpenEntry. Later tests cover which source wins when a name
 * repeats, entries that change on disk after mounting, and archives built byte by byte that a
 * mount must refuse without disturbing what is already mounted. RawArchive and Row lay out those
 * hand-built archives: a 12-byte header with magic, entry count and method, then the data, then an
 * index of 76-byte rows, Huffman-coded and bit-inverted, followed by its length. The separator
 * rule of JoinEnginePath ends the file.
 */
#include "fs/CPack.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <numeric>

#include "fs/CFile.h"
#include "fs/HuffmanEncoder.h"
#include "fs/PacWriter.h"
#include "support/TempFolder.h"

namespace kovra {
namespace {

using Bytes = std::vector<uint8_t>;

// Shift-JIS names: 表 and ソ end in the byte 0x5C, which is also the folder separator.
const std::string kOmote = "\x95\x5C.bmp";
const std::string kSo = "\x83\x5C\x83\x74\x83\x67.txt";

struct Entry {
    std::string name;
    Bytes data;
};

// The entries cover repetitive text that packs well, a 5000-byte counting pattern, names whose
// trail byte is 0x5C, an entry with no bytes and an entry with one byte.
std::vector<Entry> SampleEntries() {
    Bytes pattern(5000);
    std::iota(pattern.begin(), pattern.end(), uint8_t{0});
    std::string text;
    for (int i = 0; i < 300; ++i) text += "line " + std::to_string(i % 17) + " of the script\n";
    return {
        {"ReadMe.TXT", Bytes(text.begin(), text.end())},
        {kOmote, pattern},
        {kSo, Bytes{'s', 'o', 0x5C}},
        {"empty.dat", {}},
        {"one.bin", {0xFE}},
    };
}

// Returns false at the first step that fails, so a partly written archive is never reported as
// written.
bool WriteArchive(const std::string& path, PacMethod method, const std::vector<Entry>& entries) {
    PacWriter writer;
    if (!writer.Open(path, method)) return false;
    for (const auto& entry : entries) {
        if (!writer.Add(entry.name, entry.data.data(), entry.data.size())) return false;
    }
    return writer.Commit();
}

// A failed open returns {0xDE, 0xAD}, which matches no sample entry, so a failed lookup fails the
// comparison.
Bytes ReadAll(const CPack& pack, const std::string& name) {
    CFile file;
    if (!file.OpenEntry(pack, name)) return {0xDE, 0xAD};
    Bytes bytes(file.Size());
    file.Read(static_cast<uint32_t>(bytes.size()), bytes.data());
    return bytes;
}

class CPackTest : public ::testing::Test {
protected:
    test::TempFolder folder_;
};

TEST_F(CPackTest, EveryMethodReadsBackByteForByte) {
    auto entries = SampleEntries();
    // Method 0 is Stored; every method up to kPacMaxMethod must give back the same bytes.
    for (uint32_t method = 0; method <= kPacMaxMethod; ++method) {
        SCOPED_TRACE(method);
        std::string path = folder_ / ("m" + std::to_string(method) + ".pac");
        ASSERT_TRUE(WriteArchive(path, static_cast<PacMethod>(method), entries));
        CPack pack;
        ASSERT_TRUE(pack.Mount(path));
        EXPECT_EQ(pack.EntryCount(), entries.size());
        for (const auto& entry : entries) EXPECT_EQ(ReadAll(pack, entry.name), entry.data);

        // Names match whatever the case of their ASCII letters.
        EXPECT_EQ(ReadAll(pack, "readme.txt"), entries[0].data);
        EXPECT_EQ(pack.Find("README.TXT"), pack.Find("ReadMe.TXT"));
        EXPECT_EQ(pack.Find("missing.txt"), nullptr);

        // Stored entries are read in place; everything else is unpacked into memory, and
        // only the former have a disk file a movie player could open.
        CFile file;
        ASSERT_TRUE(file.OpenEntry(pack, kOmote));
        EXPECT_EQ(file.Kind(), method == 0 ? FileKind::Disk : FileKind::Memory);
        ASSERT_TRUE(file.Seek(SeekOrigin::End, -4));
        // The pattern holds i mod 256, so bytes 4996 to 4999 are 0x84 to 0x87, read little-endian
        // as 0x87868584.
        EXPECT_EQ(file.ReadU32(), 0x87868584u);  // the entry's last bytes, not the archive's
        std::string diskPath;
        // Only a stored entry has a disk path, and that path is the archive itself.
        EXPECT_EQ(pack.GetEntryPath(kOmote, diskPath), method == 0);
        if (method == 0) {
            EXPECT_EQ(diskPath, path);
        }

        ASSERT_TRUE(pack.ExtractEntry("README.txt", folder_ / "out.txt"));
        EXPECT_EQ(folder_.Read("out.txt"), entries[0].data);
        // Extracting a name the pack does not hold fails.
        EXPECT_FALSE(pack.ExtractEntry("nothing", folder_ / "out.txt"));
    }
}

// The sources are added in this order, and for a name found in more than one source the first one
// added wins.
TEST_F(CPackTest, FirstSourceOfANameWins) {
    ASSERT_TRUE(WriteArchive(folder_ / "Update.pac", PacMethod::Zlib,
                             {{"bg01.png", {1}}, {"new.txt", {2}}}));
    ASSERT_TRUE(WriteArchive(folder_ / "Visual.pac", PacMethod::Stored,
                             {{"BG01.PNG", {3}}, {"old.txt", {4}}}));
    namespace fs = std::filesystem;
    fs::create_directories(folder_ / "Movie/sub/deeper");
    fs::create_directories(folder_ / "Movie/.hidden");
    folder_.Write("Movie/a.mpg", {5});
    folder_.Write("Movie/sub/deeper/b.mpg", {6});
    folder_.Write("Movie/sub/A.MPG", {7});  // same name as an earlier file: ignored
    // A file under a folder whose name starts with a dot is not added, as the check on c.mpg below
    // shows.
    folder_.Write("Movie/.hidden/c.mpg", {8});
    folder_.Write("old.txt", {9});

    CPack pack;
    ASSERT_TRUE(pack.Mount(folder_ / "Update.pac"));
    ASSERT_TRUE(pack.Mount(folder_ / "Visual.pac"));
    ASSERT_TRUE(pack.AddFolder(folder_ / "Movie"));
    ASSERT_TRUE(pack.AddLooseFile(folder_ / "old.txt"));
    EXPECT_EQ(ReadAll(pack, "bg01.png"), Bytes{1});
    // Visual.pac was mounted before the loose old.txt was added, so its copy wins.
    EXPECT_EQ(ReadAll(pack, "old.txt"), Bytes{4});
    EXPECT_EQ(ReadAll(pack, "a.mpg"), Bytes{5});
    // b.mpg is listed by its bare name even though it sits two folders deep.
    EXPECT_EQ(ReadAll(pack, "b.mpg"), Bytes{6});
    EXPECT_EQ(pack.Find("c.mpg"), nullptr);
    // A name with a folder part is another name.
    EXPECT_EQ(pack.Find("sub\\b.mpg"), nullptr);
    std::string diskPath;
    ASSERT_TRUE(pack.GetEntryPath("B.mpg", diskPath));
    EXPECT_EQ(diskPath, folder_ / "Movie/sub/deeper/b.mpg");

    // An empty path, a missing folder, a missing loose file and a missing archive are each
    // refused.
    EXPECT_FALSE(pack.AddFolder(""));
    EXPECT_FALSE(pack.AddFolder(folder_ / "no-such-folder"));
    EXPECT_FALSE(pack.AddLooseFile(folder_ / "no-such-file"));
    EXPECT_FALSE(pack.Mount(folder_ / "no-such.pac"));

    // A loose file with a Shift-JIS name whose trail byte is 0x5C is one name, not a path.
    folder_.Write("表.bmp", {10});
    ASSERT_TRUE(pack.AddLooseFile(folder_ / "表.bmp"));
    EXPECT_EQ(ReadAll(pack, kOmote), Bytes{10});

    pack.Reset();
    EXPECT_EQ(pack.EntryCount(), 0u);
    EXPECT_EQ(pack.Find("a.mpg"), nullptr);
}

TEST_F(CPackTest, EntriesThatVanishOrBreakAfterMountingFailToOpen) {
    std::string path = folder_ / "z.pac";
    Bytes data(3000, 'q');
    ASSERT_TRUE(WriteArchive(path, PacMethod::Zlib, {{"a.txt", data}}));
    CPack pack;
    ASSERT_TRUE(pack.Mount(path));
    const PackEntry* entry = pack.Find("a.txt");
    ASSERT_NE(entry, nullptr);

    // Damage the zlib stream in place.
    Bytes archive = folder_.Read("z.pac");
    // Flipping a byte 4 bytes into the entry's zlib stream makes its unpacking fail when the entry
    // is opened.
    archive[entry->offset + 4] ^= 0xFF;
    folder_.Write("z.pac", archive);
    CFile file;
    EXPECT_FALSE(file.OpenEntry(pack, "a.txt"));

    std::filesystem::remove(path);
    EXPECT_FALSE(file.OpenEntry(pack, "a.txt"));
    EXPECT_EQ(file.Kind(), FileKind::Closed);
}

// Builds an archive by hand around index rows given as bytes.
Bytes RawArchive(uint32_t count, uint32_t method, const Bytes& data, const Bytes& rows) {
    // The header is 'P', 'A', 'C', 0x7F, then the count and method as 4-byte little-endian values,
    // so data begins at offset 12.
    Bytes archive = {'P', 'A', 'C', 0x7F};
    for (uint32_t v : {count, method}) {
        for (int i = 0; i < 4; ++i) archive.push_back(static_cast<uint8_t>(v >> (8 * i)));
    }
    archive.insert(archive.end(), data.begin(), data.end());
    // The index is Huffman-coded and each byte inverted, then its length is appended as 4
    // little-endian bytes.
    Bytes index = HuffmanEncode(rows.data(), rows.size());
    for (auto& b : index) b = static_cast<uint8_t>(~b);
    archive.insert(archive.end(), index.begin(), index.end());
    auto s = static_cast<uint32_t>(index.size());
    for (int i = 0; i < 4; ++i) archive.push_back(static_cast<uint8_t>(s >> (8 * i)));
    return archive;
}

// A row is a zero-padded 64-byte name, then offset, size and packed size as 4-byte little-endian
// values; a longer name is cut to 64 bytes.
Bytes Row(const std::string& name, uint32_t offset, uint32_t size, uint32_t packed) {
    Bytes row(76, 0);
    std::memcpy(row.data(), name.data(), std::min<size_t>(name.size(), 64));
    for (int i = 0; i < 4; ++i) {
        row[64 + i] = static_cast<uint8_t>(offset >> (8 * i));
        row[68 + i] = static_cast<uint8_t>(size >> (8 * i));
        row[72 + i] = static_cast<uint8_t>(packed >> (8 * i));
    }
    return row;
}

TEST_F(CPackTest, DamagedArchivesAreRefusedWhole) {
    Bytes good = Row("a.txt", 12, 4, 4);
    // b.txt overlaps a.txt: offset 14 with size 2 covers 't', 'a' of "data", as read back below.
    Bytes second = Row("b.txt", 14, 2, 2);
    Bytes bothRows = good;
    bothRows.insert(bothRows.end(), second.begin(), second.end());
    Bytes data = {'d', 'a', 't', 'a'};

    struct Case {
        const char* what;
        Bytes archive;
    };
    Bytes badMagic = RawArchive(2, 0, data, bothRows);
    badMagic[2] = 'X';
    Bytes longIndex = RawArchive(2, 0, data, bothRows);
    // Setting the top byte of the length makes it at least 0x10000000, far beyond the file.
    longIndex[longIndex.size() - 1] = 0x10;
    Bytes shortIndex = RawArchive(2, 0, data, bothRows);
    // The last 4 index bytes are cut and the length's low byte lowered by 4, so the stored length
    // matches the shorter index while the rows no longer fit in it.
    shortIndex.erase(shortIndex.end() - 8, shortIndex.end() - 4);
    shortIndex[shortIndex.size() - 4] -= 4;
    Bytes allOnes = RawArchive(1, 0, data, good);
    // From offset 16, after the header and the 4 data bytes, up to the length, every index byte is
    // set to zero.
    std::fill(allOnes.begin() + 16, allOnes.end() - 4, 0x00);  // inverted: all one-bits
    // 64 letters fill the whole name field, leaving no zero to end the name.
    Bytes longName = Row(std::string(64, 'n'), 12, 4, 4);
    Bytes outside = Row("far.txt", 12, 4000, 4000);
    // Offset 0xFFFFFFF0 plus 0x20 bytes passes 2^32 and wraps.
    Bytes wrapping = Row("wrap.txt", 0xFFFFFFF0u, 0x20, 0x20);
    // Nearly 4 GiB unpacked from 4 packed bytes under method 3.
    Bytes bomb = Row("bomb.txt", 12, 0xFFFFFF00u, 4);
    std::vector<Case> cases = {
        {"third magic byte", badMagic},
        {"index longer than the file", longIndex},
        {"index cut short", shortIndex},
        {"more rows than the index holds", RawArchive(3, 0, data, bothRows)},
        {"tree with too many internal nodes", allOnes},
        {"name without its zero", RawArchive(1, 0, data, longName)},
        {"data outside the file", RawArchive(1, 0, data, outside)},
        {"data range wrapping around", RawArchive(1, 3, data, wrapping)},
        {"impossible packing ratio", RawArchive(1, 3, data, bomb)},
        {"unknown method", RawArchive(2, 5, data, bothRows)},
        {"empty file", {}},
        {"header only", {'P', 'A', 'C', 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    };
    CPack pack;
    folder_.Write("good.pac", RawArchive(2, 0, data, bothRows));
    ASSERT_TRUE(pack.Mount(folder_ / "good.pac"));
    EXPECT_EQ(ReadAll(pack, "b.txt"), (Bytes{'t', 'a'}));
    // Each bad archive is refused, and the two entries from good.pac stay.
    for (const auto& c : cases) {
        folder_.Write("bad.pac", c.archive);
        EXPECT_FALSE(pack.Mount(folder_ / "bad.pac")) << c.what;
        EXPECT_EQ(pack.EntryCount(), 2u) << c.what;
    }
    // The fourth byte is not examined.
    Bytes anyFourth = RawArchive(2, 0, data, bothRows);
    anyFourth[3] = 0xEE;
    folder_.Write("fourth.pac", anyFourth);
    EXPECT_TRUE(pack.Mount(folder_ / "fourth.pac"));
}

TEST_F(CPackTest, HuffmanEntriesLargerThanTheirBitsNeedALoneLeaf) {
    // Entry data: a lone leaf 0x41 (0 01000001), then a tree that starts with an internal node.
    Bytes data = {0x20, 0x80, 0xC0, 0x00};
    Bytes rows = Row("leaf.txt", 12, 100000, 2);
    // bogus.txt's 2 bytes at offset 14 are the tree that starts with an internal node, and it asks
    // for 0x7FFFFFFF bytes.
    Bytes bogus = Row("bogus.txt", 14, 0x7FFFFFFF, 2);
    rows.insert(rows.end(), bogus.begin(), bogus.end());
    folder_.Write("h.pac", RawArchive(2, 2, data, rows));
    CPack pack;
    ASSERT_TRUE(pack.Mount(folder_ / "h.pac"));
    EXPECT_EQ(ReadAll(pack, "leaf.txt"), Bytes(100000, 0x41));
    EXPECT_TRUE(pack.IsPlausible(*pack.Find("leaf.txt")));
    // Refused before anyone reserves 2 GiB for it.
    EXPECT_FALSE(pack.IsPlausible(*pack.Find("bogus.txt")));
    CFile file;
    EXPECT_FALSE(file.OpenEntry(pack, "bogus.txt"));
}

// Nothing is added for an empty or one-character folder; otherwise a backslash is added unless the
// folder already ends in one, and a 0x5C that is the trail byte of a Shift-JIS character does not
// count as one.
TEST(JoinEnginePath, AddsOneSeparatorWhereNeeded) {
    struct Case {
        std::string folder;
        std::string expected;
    };
    std::vector<Case> cases = {
        {"", "x.pac"},
        {"D", "Dx.pac"},  // one character: no separator
        {"D:", "D:\\x.pac"},
        {"D:\\", "D:\\x.pac"},
        {"Movie", "Movie\\x.pac"},
        {"\x95\x5C", "\x95\x5C\\x.pac"},      // 表: the 0x5C is a trail byte
        {"a\x95\x5C\\", "a\x95\x5C\\x.pac"},  // a real separator after it
    };
    for (const auto& c : cases)
        EXPECT_EQ(JoinEnginePath(c.folder, "x.pac"), c.expected) << c.folder;
}

}  // namespace
}  // namespace kovra
