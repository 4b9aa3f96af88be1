// Every engine call is documented: a meaning, a result where it has one, and a named, explained
// argument for each argument letter, so a call added to the catalogue cannot go undocumented.

#include <gtest/gtest.h>

#include <cctype>
#include <set>
#include <string>

#include "script/EngineCallCatalogue.h"
#include "script/EngineCallReference.h"

namespace kovra {
namespace {

// True for "x" or "slot2". False for "", "Slot" and "time_ms", since the first letter must be
// lowercase and every character a letter or digit.
bool IsLowerCamel(std::string_view name) {
    // The cast to unsigned char keeps bytes with the high bit set from reaching islower and
    // isalnum as negative values, which those functions do not accept.
    if (name.empty() || !std::islower(static_cast<unsigned char>(name[0]))) return false;
    for (char c : name) {
        if (!std::isalnum(static_cast<unsigned char>(c))) return false;
    }
    return true;
}

TEST(EngineCallReference, EveryCallHasAMeaningAndEveryArgumentANameAndMeaning) {
    for (const EngineCallInfo& call : EngineCalls()) {
        const EngineCallDoc* doc = FindEngineCallDoc(call.number);
        ASSERT_NE(doc, nullptr) << call.number << " " << call.name;
        EXPECT_NE(std::string_view(doc->meaning), "") << call.name;
        // Result text must be empty exactly when the call has no result, which catches both a
        // missing result and a result documented for a call without one.
        EXPECT_EQ(std::string_view(doc->result).empty(), !call.hasResult)
            << call.number << " " << call.name;

        std::vector<ArgumentDoc> arguments = ArgumentDocs(*doc);
        // ArgumentDocs splits the doc into one entry per argument. The count must match the call's
        // letters before the loop relies on it.
        ASSERT_EQ(arguments.size(), call.ArgumentCount()) << call.number << " " << call.name;
        std::set<std::string_view> names;
        for (const ArgumentDoc& argument : arguments) {
            EXPECT_TRUE(IsLowerCamel(argument.name)) << call.name << ": '" << argument.name << "'";
            EXPECT_FALSE(argument.meaning.empty()) << call.name << ": " << argument.name;
            EXPECT_TRUE(names.insert(argument.name).second) << call.name << ": " << argument.name;
        }
    }
}

TEST(EngineCallReference, RowsAreOrderedAndDocumentOnlyExistingCalls) {
    uint32_t next = 0;
    for (const EngineCallDoc& doc : EngineCallDocs()) {
        // A row covers first..last. Each first must be at least one past the previous last, so
        // rows 100–102 followed by 102 fail.
        EXPECT_GE(doc.first, next) << doc.meaning;
        EXPECT_LE(doc.first, doc.last) << doc.meaning;
        // Only a range's two ends are checked against the catalogue.
        EXPECT_NE(FindEngineCall(doc.first), nullptr) << doc.first;
        EXPECT_NE(FindEngineCall(doc.last), nullptr) << doc.last;
        next = doc.last + 1u;
    }
    EXPECT_EQ(FindEngineCallDoc(11), nullptr);
    EXPECT_EQ(FindEngineCallDoc(362), nullptr);
}

TEST(EngineCallReference, SharedMeaningsAndSplitting) {
    const std::vector<ArgumentDoc> move = ArgumentDocs(*FindEngineCallDoc(72));
    ASSERT_EQ(move.size(), 6u);
    EXPECT_EQ(move[0].name, "slot");
    // The second argument carries the shared meaning stored under "time" rather than its own text.
    EXPECT_EQ(move[1].meaning, CommonArgumentMeaning("time"));
    EXPECT_EQ(move[2].name, "x");
    EXPECT_EQ(move[2].meaning, "target x");
    // Both numbers must resolve to the very same row, since the pointers are compared.
    EXPECT_EQ(FindEngineCallDoc(116), FindEngineCallDoc(101));
    EXPECT_TRUE(CommonArgumentMeaning("nonsense").empty());
}

}  // namespace
}  // namespace kovra
