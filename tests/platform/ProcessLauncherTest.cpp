/*
 * Starts a real detached process to check that each argument reaches it as one string with no
 * shell splitting, and that an unknown program or an empty argument list fails to start.
 */
#include "platform/ProcessLauncher.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/FileSystem.h"
#include "support/TempFolder.h"

namespace kovra::platform {
namespace {

TEST(ProcessLauncher, ArgumentsReachTheProgramAsTheyStand) {
    test::TempFolder folder;
    // Through a shell this would be two commands and a redirection.
    std::string file = folder / "made; touch other > third";
    ASSERT_TRUE(StartDetachedProcess({"touch", file}));
    // Polls for up to 500 × 10 ms, since the detached process runs on its own.
    for (int i = 0; i < 500 && !IsFile(file); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_TRUE(IsFile(file));
    EXPECT_FALSE(IsFile(folder / "other"));
    EXPECT_FALSE(IsFile(folder / "third"));

    EXPECT_FALSE(StartDetachedProcess({"kovra-no-such-program"}));
    EXPECT_FALSE(StartDetachedProcess({}));
}

}  // namespace
}  // namespace kovra::platform
