// kovra-tool pack, list and extract, run as an author would run them.

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <sstream>

#include "fs/PacWriter.h"
#include "support/RunProgram.h"
#include "support/TempFolder.h"

namespace kovra {
namespace {

using test::BuiltProgram;
using test::RunProgram;
namespace fs = std::filesystem;

// Command line that runs the built kovra-tool with the given arguments.
std::string Tool(const std::string& arguments) {
    return BuiltProgram("kovra-tool") + " " + arguments;
}

// getline drops each newline, so output that ends in one gives no empty last line.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// Splits a listing line at tabs.
std::vector<std::string> Fields(const std::string& line) {
    std::vector<std::string> fields;
    std::istringstream in(line);
    for (std::string field; std::getline(in, field, '\t');) fields.push_back(field);
    return fields;
}

// Input holds a three-byte text file, an empty file, a non-ASCII name and a mixed-bytes file in
// sub, plus a .git folder that packing must skip.
class ArchiveToolTest : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(folder_ / "in/sub");
        fs::create_directories(folder_ / "in/.git");
        folder_.Write("in/ReadMe.txt", {'h', 'i', '\n'});
        folder_.Write("in/empty.dat", {});
        folder_.Write("in/sub/表.bmp", std::vector<uint8_t>(3000, 0x5C));
        folder_.Write("in/.git/config", {1});
        std::vector<uint8_t> mixed(20000);
        // (i*i)>>7 truncated to a byte varies along the file (for example, i = 16 gives 2), unlike
        // the bitmap filled with 0x5C.
        for (size_t i = 0; i < mixed.size(); ++i) mixed[i] = static_cast<uint8_t>((i * i) >> 7);
        folder_.Write("in/sub/mixed.bin", mixed);
    }
    // Path of a file in the top level of the input folder.
    std::string In(const std::string& name) const { return folder_ / ("in/" + name); }
    test::TempFolder folder_;
};

// Each method from 0 to 4 must pack, list and extract the same four files unchanged.
TEST_F(ArchiveToolTest, PackListExtractRoundTripInEveryMethod) {
    for (int method = 0; method <= 4; ++method) {
        SCOPED_TRACE(method);
        std::string archive = folder_ / ("m" + std::to_string(method) + ".pac");
        auto packed = RunProgram(Tool("pack -o " + archive + " --method " + std::to_string(method) +
                                      " " + folder_ / "in"));
        ASSERT_EQ(packed.exitCode, 0) << packed.output;

        auto listed = RunProgram(Tool("list " + archive));
        ASSERT_EQ(listed.exitCode, 0) << listed.output;
        auto lines = Lines(listed.output);
        ASSERT_EQ(lines.size(), 4u) << listed.output;  // .git is skipped
        // Folder contents in name order; fields: name, size, packed size, method, offset.
        auto fields = Fields(lines[0]);
        ASSERT_EQ(fields.size(), 5u);
        EXPECT_EQ(fields[0], "ReadMe.txt");
        EXPECT_EQ(fields[1], "3");
        EXPECT_EQ(fields[3], std::to_string(method));
        EXPECT_EQ(fields[4], "12");  // the first entry follows the header
        EXPECT_EQ(Fields(lines[1])[0], "empty.dat");
        EXPECT_EQ(Fields(lines[1])[1], "0");
        EXPECT_EQ(Fields(lines[3])[0], "表.bmp");
        EXPECT_EQ(Fields(lines[3])[1], "3000");
        // In methods 0 and 4 the bitmap's packed size equals its size of 3000.
        if (method == 0 || method == 4) {
            EXPECT_EQ(Fields(lines[3])[2], "3000");
        }

        std::string out = folder_ / ("out" + std::to_string(method));
        auto extracted = RunProgram(Tool("extract " + archive + " " + out));
        ASSERT_EQ(extracted.exitCode, 0) << extracted.output;
        for (const char* name : {"ReadMe.txt", "empty.dat", "表.bmp", "mixed.bin"}) {
            // Extraction puts every entry in one flat folder, so the source path depends on
            // whether the file sat at the top level or in sub.
            std::string from =
                fs::exists(In(name)) ? std::string("in/") + name : std::string("in/sub/") + name;
            EXPECT_EQ(folder_.Read(from), folder_.Read("out" + std::to_string(method) + "/" + name))
                << name;
        }
        // Exactly the four files come out, with no sub folder.
        EXPECT_EQ(std::distance(fs::directory_iterator(out), fs::directory_iterator()), 4);
    }
    // Only the named entries, looked up as the archive set looks names up.
    auto some = RunProgram(
        Tool("extract " + (folder_ / "m3.pac") + " " + (folder_ / "some") + " README.TXT"));
    EXPECT_EQ(some.exitCode, 0) << some.output;
    EXPECT_EQ(folder_.Read("some/ReadMe.txt"), (std::vector<uint8_t>{'h', 'i', '\n'}));
    auto missing = RunProgram(
        Tool("extract " + (folder_ / "m3.pac") + " " + (folder_ / "none") + " nope.txt"));
    // A name not in the archive fails with exit code 1 and is named in the output.
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_NE(missing.output.find("nope.txt"), std::string::npos);
}

// Input errors exit with 1 and usage errors with 2, each with its message, and no archive may be
// left behind.
TEST_F(ArchiveToolTest, BadInputsAreNamed) {
    std::string archive = folder_ / "bad.pac";
    fs::create_directories(folder_ / "other");
    folder_.Write("other/README.TXT", {1});
    folder_.Write(std::string(64, 'n'), {1});
    folder_.Write("😀.txt", {1});
    struct Case {
        std::string arguments;
        int exitCode;
        std::string message;
    };
    std::vector<Case> cases = {
        {"-o " + archive + " " + folder_ / "in" + " " + folder_ / "other", 1, "same entry name"},
        {"-o " + archive + " " + folder_ / std::string(64, 'n'), 1,
         std::string(64, 'n') + ": the name takes 64"},
        {"-o " + archive + " " + folder_ / "😀.txt", 1, "😀.txt: the name has no Shift-JIS form"},
        {"-o " + archive + " " + folder_ / "nothing-here", 1, "nothing-here: no such file"},
        {"-o " + archive + " --method 7 " + folder_ / "in", 2, "--method takes"},
        {folder_ / "in", 2, "-o OUT.pac"},
    };
    for (const auto& c : cases) {
        auto result = RunProgram(Tool("pack " + c.arguments));
        EXPECT_EQ(result.exitCode, c.exitCode) << c.arguments << "\n" << result.output;
        EXPECT_NE(result.output.find(c.message), std::string::npos) << result.output;
        EXPECT_FALSE(fs::exists(archive)) << c.arguments;
    }
    // Without inputs the archive is written, empty.
    auto empty = RunProgram(Tool("pack -o " + archive));
    EXPECT_EQ(empty.exitCode, 0) << empty.output;
    EXPECT_EQ(RunProgram(Tool("list " + archive)).output, "");

    // Listing a file that is not an archive fails with exit code 1.
    auto list = RunProgram(Tool("list " + folder_ / "other/README.TXT"));
    EXPECT_EQ(list.exitCode, 1);
    EXPECT_NE(list.output.find("is not a PAC archive"), std::string::npos);
}

// PacWriter writes names that pack would refuse, to check that extraction keeps each file inside
// the output folder.
TEST_F(ArchiveToolTest, EntryNamesNeverLeaveTheFolder) {
    std::string archive = folder_ / "evil.pac";
    PacWriter writer;
    ASSERT_TRUE(writer.Open(archive, PacMethod::Stored));
    uint8_t byte = 'x';
    for (const std::string& name :
         std::vector<std::string>{"..", "..\\..\\evil.txt", "../up.txt", "/tmp/abs.txt", ".",
                                  "fine.txt", std::string("bad\x81\x20lead\x01.txt")}) {
        ASSERT_TRUE(writer.Add(name, &byte, 1));
    }
    ASSERT_TRUE(writer.Commit());

    auto list = RunProgram(Tool("list " + archive));
    // Listing escapes raw bytes as \x81 and \x01 and shows size 1, packed size 1 and method 0.
    EXPECT_NE(list.output.find("bad\\x81 lead\\x01.txt\t1\t1\t0\t"), std::string::npos)
        << list.output;

    fs::create_directories(folder_ / "deep/out");
    auto result = RunProgram(Tool("extract " + archive + " " + (folder_ / "deep/out")));
    EXPECT_EQ(result.exitCode, 0) << result.output;
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder_ / "deep/out"))
        names.insert(entry.path().filename());
    // Slashes, backslashes and the backslashes of escapes become underscores, and a name made only
    // of dots gets a leading underscore.
    EXPECT_EQ(names, (std::set<std::string>{"_..", ".._.._evil.txt", ".._up.txt", "_tmp_abs.txt",
                                            "_.", "fine.txt", "bad_x81 lead_x01.txt"}));
    // Nothing appeared beside the output folder.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder_ / "deep"), fs::directory_iterator()), 1);
    EXPECT_FALSE(fs::exists("/tmp/abs.txt"));
}

}  // namespace
}  // namespace kovra
