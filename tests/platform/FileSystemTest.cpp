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
