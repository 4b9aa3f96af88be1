// The engine-call catalogue's table is consistent: the dispatcher and the compiler rely on it.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <tuple>

#include "platform/Log.h"
#include "script/CDecode.h"
#include "script/EngineCallDispatcher.h"
#include "script/EngineCallHook.h"
#include "script/EngineCallCatalogue.h"

namespace kovra {
namespace {

TEST(EngineCallCatalogue, EveryNumberOnceInOrderWithUsableArguments) {
    // Catalogue numbers with no entry. The walk steps over them, so after call 10 the next entry
    // must carry 12, not 11.
    const std::set<uint32_t> withoutCall = {11, 21, 22, 255};
    // The number the next entry must carry.
    uint32_t expected = 0;
    std::set<std::tuple<std::string, int, size_t>> signatures;
    for (const EngineCallInfo& call : EngineCalls()) {
        while (withoutCall.contains(expected)) ++expected;
        // A gap or a repeat anywhere in the table shows up here, named by the entry that breaks
        // the sequence.
        EXPECT_EQ(call.number, expected) << call.name;
        // Resyncing from the entry's own number, not incrementing, lets one misnumbered entry fail
        // alone instead of failing every entry after it.
        expected = call.number + 1u;

        std::string letters = call.arguments;
        // One letter per argument, so the letter string's length is the argument count and must
        // fit kMaxCallArguments.
        EXPECT_LE(letters.size(), static_cast<size_t>(kMaxCallArguments)) << call.name;
        EXPECT_EQ(letters.find_first_not_of("itoTp"), std::string::npos) << call.name;
        // Texts only arrive as texts in the first places; optional arguments only trail.
        for (size_t i = kTextArgumentPlaces; i < letters.size(); ++i) {
            // From kTextArgumentPlaces on, Kind must report Integer whatever the letter there.
            EXPECT_EQ(call.Kind(i), ArgumentKind::Integer) << call.name;
        }
        // Past RequiredCount no letter may be 'i' or 't'. So those two letters appear only in the
        // leading required run. For JumpScript's "tipppppppp", RequiredCount is 2 and the eight
        // 'p's follow.
        for (size_t i = call.RequiredCount(); i < letters.size(); ++i) {
            EXPECT_EQ(std::string("it").find(letters[i]), std::string::npos)
                << call.name << " argument " << i;
        }
        // The compiler tells calls apart by name, member and argument count.
        EXPECT_TRUE(signatures.emplace(call.name, call.member, letters.size()).second)
            << call.name << "[" << int(call.member) << "] with " << letters.size() << " arguments";
        // The lookup must return the table's own entry, compared by address.
        EXPECT_EQ(FindEngineCall(call.number), &call);
    }
    // After the walk, expected is one past the last entry's number, so the table must end at 361.
    EXPECT_EQ(expected, 362u);
    // Each skipped number, the one just past the end and a far larger one must all find nothing.
    for (uint32_t number : {11u, 21u, 22u, 255u, 362u, 65535u})
        EXPECT_EQ(FindEngineCall(number), nullptr);
}

TEST(EngineCallCatalogue, SampleCallsMatchTheirDescriptions) {
    struct Case {
        uint32_t number;
        const char* name;
        int member;
        const char* arguments;
        bool result;
    };
    const Case cases[] = {
        {0, "SetGameDefinition", -1, "t", true},
        {7, "OpenExtraMode", 2, "", false},
        {23, "ShowMessageBox", -1, "tTTTTTTTTTTTTTTT", false},
        {66, "CreateCharacterGlyph", -1, "itiiiiiiii", false},
        {116, "WaitObject", 15, "ii", false},
        {173, "CFade", 1, "ii", false},
        {191, "CCrossFade", -1, "iiiiiiiiiiii", false},
        {256, "WaitScreenEffect", 14, "", false},
        {301, "WaitCharacter", 13, "ii", false},
        {313, "ShowMessage", -1, "iitt", false},
        {324, "SetPersistentD", -1, "iii", false},
        {327, "GetPersistentC", -1, "i", true},
        {330, "JumpScript", -1, "tipppppppp", false},
        {359, "GetBGM2", -1, "", true},
    };
    for (const Case& c : cases) {
        const EngineCallInfo* call = FindEngineCall(c.number);
        // ASSERT ends the test on a missing number, because the checks below dereference call.
        ASSERT_NE(call, nullptr) << c.number;
        EXPECT_STREQ(call->name, c.name);
        EXPECT_EQ(call->member, c.member) << c.name;
        EXPECT_STREQ(call->arguments, c.arguments) << c.name;
        EXPECT_EQ(call->hasResult, c.result) << c.name;
    }
    // Unchecked dereference is fine here, because the loop above already asserted that 330 exists.
    const EngineCallInfo& jump = *FindEngineCall(330);
    EXPECT_EQ(jump.RequiredCount(), 2u);
    EXPECT_EQ(jump.Kind(0), ArgumentKind::Text);
    // Omitted values differ per call. JumpScript's place 5 gives -999, while call 48's place 3
    // gives 0.
    EXPECT_EQ(jump.OmittedValue(5), -999);
    EXPECT_EQ(FindEngineCall(48)->OmittedValue(3), 0);
}

// A call the engine does not perform yet answers 0 and, with --verbose, is named once.
TEST(EngineCallDispatcher, CallsWithoutAHandlerAreNamedOncePerRun) {
    EngineCallDispatcher dispatcher;
    CDecode runner;
    CallArguments none;
    log::SetVerbose(true);
    testing::internal::CaptureStderr();
    for (int i = 0; i < 3; ++i) {
        // 313 is catalogued but has no handler, and 5000 is not catalogued. Both answer 0 in each
        // of the three rounds.
        EXPECT_EQ(dispatcher.Dispatch(runner, 313, 0, none), 0);
        EXPECT_EQ(dispatcher.Dispatch(runner, 5000, 0, none), 0);
    }
    std::string output = testing::internal::GetCapturedStderr();
    // Verbose is switched off before the comparison, so a failing check cannot leave it on for
    // later tests.
    log::SetVerbose(false);
    // Six dispatches produce two lines: each number warns only on its first dispatch, and the
    // uncatalogued one is shown as "(no such call)".
    EXPECT_EQ(output,
              "kovra: warning: engine call 313 (ShowMessage) is not built yet: it does nothing and returns 0\n"
              "kovra: warning: engine call 5000 (no such call) is not built yet: it does nothing and returns 0\n");
}

}  // namespace
}  // namespace kovra
