#include "platform/FileSystem.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace kovra::platform
