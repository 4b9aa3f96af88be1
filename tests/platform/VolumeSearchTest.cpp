/*
 * Tests three pure steps of finding a labelled volume: parsing mount-table text, decoding label
 * link names, and matching a label to a device and that device to its mount point.
 */
#include "platform/VolumeSearch.h"

#include <gtest/gtest.h>

namespace kovra::platform {
namespace {

TEST(VolumeSearch, FindsTheMountOfALabelledDevice) {
    // As /proc/self/mounts writes them: spaces in paths as \040.
    const char* mountsText =
        "sysfs /sys sysfs rw,nosuid 0 0\n"
        "/dev/sda1 / ext4 rw,relatime 0 0\n"
        "/dev/sr0 /media/user/KOVRA\\040DISC iso9660 ro,nosuid 0 0\n"
        "/dev/loop3 /mnt/image udf ro 0 0\n"
        "broken-line\n";
    auto mounts = ParseMounts(mountsText);
    // The broken line is dropped, leaving four mounts.
    ASSERT_EQ(mounts.size(), 4u);
    EXPECT_EQ(mounts[2].mountPoint, "/media/user/KOVRA DISC");

    std::vector<std::pair<std::string, std::string>> labelled = {
        {DecodeLabelLinkName("SYSTEM"), "/dev/sda1"},
        {DecodeLabelLinkName("KOVRA\\x20DISC"), "/dev/sr0"},
        {DecodeLabelLinkName("Backup"), "/dev/sdb1"},  // labelled but not mounted
        {DecodeLabelLinkName("Image"), "/dev/loop3"},
    };
    EXPECT_EQ(labelled[1].first, "KOVRA DISC");
    // Labels compare without regard to case and only whole. A labelled device that is not mounted,
    // a partial label and an empty label all give an empty path.
    EXPECT_EQ(FindVolumeMount("kovra disc", labelled, mounts), "/media/user/KOVRA DISC");
    EXPECT_EQ(FindVolumeMount("IMAGE", labelled, mounts), "/mnt/image");
    EXPECT_EQ(FindVolumeMount("Backup", labelled, mounts), "");
    EXPECT_EQ(FindVolumeMount("KOVRA", labelled, mounts), "");
    EXPECT_EQ(FindVolumeMount("", labelled, mounts), "");
}

TEST(VolumeSearch, EscapesThatAreNotEscapesStay) {
    // An escape decodes only in full: \x needs two hex digits, and a mount-table escape needs
    // three octal ones, which rules out the 9.
    EXPECT_EQ(DecodeLabelLinkName("A\\x4"), "A\\x4");
    EXPECT_EQ(DecodeLabelLinkName("A\\xZZ"), "A\\xZZ");
    auto mounts = ParseMounts("dev /a\\09x fs 0 0\n");
    ASSERT_EQ(mounts.size(), 1u);
    EXPECT_EQ(mounts[0].mountPoint, "/a\\09x");
}

}  // namespace
}  // namespace kovra::platform
