#include "platform/FileSystem.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "support/TempFolder.h"

namespace kovra::platform {
namespace {

TEST(FileSystem, DiskPathsMatchNamesIgnoringCase) {
    test::TempFolder folder;
    ASSERT_TRUE(MakeFolder(folder / "save"));
    ASSERT_TRUE(MakeFolder(folder / "save"));  // existing folder is fine
    folder.Write("save/config.DAT", {1});
    folder.Write("ソ.txt", {2});

    EXPECT_EQ(ToDiskPath(folder.Path() + "\\Save\\Config.dat"), folder / "save/config.DAT");
    EXPECT_EQ(ToDiskPath(folder.Path() + "/SAVE/missing.dat"), folder / "save/missing.dat");
    // The trail byte 0x5C of "ソ" is no folder separator.
    EXPECT_EQ(ToDiskPath(folder.Path() + "\\\x83\x5C.TXT"), folder / "ソ.txt");
    EXPECT_EQ(ToDiskPath("a\x83"), "");
}

TEST(FileSystem, ContainedPathsStayInTheCurrentFolder) {
    struct Case {
        const char* path;
        bool bareName;
        const char* expected;
    } cases[] = {
        {"readme.txt", true, "readme.txt"},
        {"kovra-doc\\readme.txt", false, "kovra-doc/readme.txt"},
        {"kovra-doc\\readme.txt", true, ""},
        {"kovra-doc/readme.txt", true, ""},
        {"\x83\x5C.txt", true, "ソ.txt"},  // a trail byte 0x5C is no separator
        {"..\\secret", false, ""},
        {"kovra-doc\\..\\..\\x", false, ""},
        {"/etc/passwd", false, ""},
        {"\\etc", false, ""},
        {"a\\\\b", false, ""},
        {".", true, ""},
        {"", true, ""},
        {"a\x01", true, ""},
        {"a\x83", true, ""},  // not Shift-JIS
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ToContainedDiskPath(c.path, c.bareName), c.expected) << c.path;
    }
}

TEST(FileSystem, SafeFileNames) {
    EXPECT_EQ(SafeFileName("../x"), ".._x");
    EXPECT_EQ(SafeFileName(".."), "_..");
    EXPECT_EQ(SafeFileName(""), "_");
    EXPECT_EQ(SafeFileName("a\\b\x01"), "a_b_");
    EXPECT_EQ(SafeFileName("\x83\x51\x81\x5B\x83\x80"), "ゲーム");
}

TEST(FileSystem, UniqueFilesAndReplacement) {
    test::TempFolder folder;
    std::string a = CreateUniqueFile(folder / "x");
    std::string b = CreateUniqueFile(folder / "x");
    ASSERT_FALSE(a.empty());
    EXPECT_NE(a, b);
    EXPECT_TRUE(ReplaceFile(a, folder / "y"));
    EXPECT_TRUE(IsFile(folder / "y"));
    EXPECT_FALSE(IsFile(a));
    EXPECT_TRUE(IsWritableFolder(folder.Path()));
    EXPECT_FALSE(IsWritableFolder(folder / "missing"));
}

// A write killed part of the way leaves its temporary file, older or newer than the file it
// was to replace, or beside none; the next start removes them all and nothing else.
TEST(FileSystem, LeftoverTemporariesOfKilledWrites) {
    test::TempFolder folder;
    auto age = [&](const std::string& name, int seconds) {
        struct timespec times[2] = {{seconds, 0}, {seconds, 0}};
        ASSERT_EQ(utimensat(AT_FDCWD, (folder / name).c_str(), times, 0), 0);
    };
    for (const char* name : {"Config.dat", "Config.dat.tmp.a1B2c3", "Script.dat", "Script.dat.tmp.Zz9999",
                             "Save001.dat.tmp.qwerty", "notes.tmp.txt"}) {
        folder.Write(name, {1});
    }
    age("Config.dat.tmp.a1B2c3", 1000);
    age("Config.dat", 2000);
    age("Script.dat", 1000);
    age("Script.dat.tmp.Zz9999", 2000);
    RemoveLeftoverTemporaries(folder.Path());
    EXPECT_FALSE(IsFile(folder / "Config.dat.tmp.a1B2c3"));  // older than its file
    EXPECT_FALSE(IsFile(folder / "Save001.dat.tmp.qwerty"));  // its file is gone
    EXPECT_FALSE(IsFile(folder / "Script.dat.tmp.Zz9999"));  // newer: killed after the last good write
    EXPECT_TRUE(IsFile(folder / "notes.tmp.txt"));
    EXPECT_TRUE(IsFile(folder / "Config.dat"));
}

}  // namespace
}  // namespace kovra::platform
