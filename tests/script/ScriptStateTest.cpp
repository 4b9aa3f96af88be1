// Script states carry readable names for dumps and logs.

#include <gtest/gtest.h>

#include <string>

#include "script/ScriptState.h"

namespace kovra {
namespace {

TEST(ScriptState, NamesStatesAndNothingElse) {
    EXPECT_STREQ(scriptstate::Name(scriptstate::kStopped), "stopped");
    EXPECT_STREQ(scriptstate::Name(scriptstate::kRunning), "running");
    EXPECT_STREQ(scriptstate::Name(0x1000), "sound effect wait");
    EXPECT_STREQ(scriptstate::Name(scriptstate::kFrameDrawn), "frame drawn wait");
    // Values that are no single state, such as two states at once, have no name.
    for (uint32_t value : {0u, 3u, 0x1000u | 0x2000u, 0x80000000u}) {
        EXPECT_EQ(scriptstate::Name(value), nullptr) << value;
    }
}

}  // namespace
}  // namespace kovra
