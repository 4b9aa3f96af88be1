/*
 * Checks that a lock per name admits one holder at a time and frees the name when its holder is
 * destroyed, and that lock file paths escape the name so it stays one file name inside the runtime
 * folder.
 */
#include "platform/InstanceLock.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "support/TempFolder.h"

namespace kovra::platform {
namespace {

TEST(InstanceLock, SecondCopyIsRefusedUntilTheFirstEnds) {
    test::TempFolder runtime;
    setenv("XDG_RUNTIME_DIR", runtime.Path().c_str(), 1);
    {
        InstanceLock first;
        ASSERT_EQ(first.Acquire("Game"), InstanceLock::Result::Acquired);
        InstanceLock second;
        EXPECT_EQ(second.Acquire("Game"), InstanceLock::Result::HeldElsewhere);
        InstanceLock other;
        EXPECT_EQ(other.Acquire("OtherGame"), InstanceLock::Result::Acquired);
    }
    // The three locks above were destroyed at the closing brace, so the name can be had again.
    InstanceLock again;
    EXPECT_EQ(again.Acquire("Game"), InstanceLock::Result::Acquired);
    unsetenv("XDG_RUNTIME_DIR");
}

TEST(InstanceLock, NameCannotLeaveTheLockFolder) {
    setenv("XDG_RUNTIME_DIR", "/run/user/1", 1);
    EXPECT_EQ(InstanceLock::LockPath("../../etc/x"), "/run/user/1/kovra-%2E%2E%2F%2E%2E%2Fetc%2Fx.lock");
    EXPECT_EQ(InstanceLock::LockPath("A_b-9"), "/run/user/1/kovra-A_b-9.lock");
    unsetenv("XDG_RUNTIME_DIR");
    EXPECT_EQ(InstanceLock::LockPath("\x83\x5C"), "/tmp/kovra-%83%5C.lock");
}

}  // namespace
}  // namespace kovra::platform
