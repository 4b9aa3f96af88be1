#include "script/calls/ScriptTextFormat.h"

#include <gtest/gtest.h>

#include <vector>

namespace kovra {
namespace {

TEST(ScriptTextFormat, IntegerConversionsOnly) {
    struct Case {
        const char* format;
        std::vector<int32_t> values;
        const char* expected;
    } cases[] = {
        {"%d\x89\xF1\x96\xDA", {5}, "5\x89\xF1\x96\xDA"},  // "5回目"
        {"%04x|%-4d|%+d|%u|%X|%o", {255, 7, 3, -1, 171, 8}, "00ff|7   |+3|4294967295|AB|10"},
        {"%i%%", {-12}, "-12%"},
        {"%s %n %p %q %", {1, 2, 3}, "%s %n %p %q %"},  // nothing but integers is formatted
        {"%d %d", {1}, "1 0"},                            // a missing value is 0
        {"%c%c%c", {'A', 0x100, 'B'}, "AB"},              // a zero byte is left out
        {"%999d|%.300d", {1, 2}, "%999d|%.300d"},         // fields are kept small
        {"%\x82\x60", {1}, "%\x82\x60"},                  // '%' before a double-byte character
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FormatScriptText(c.format, c.values, 1023), c.expected) << c.format;
    }
}

TEST(ScriptTextFormat, ResultIsCutWithoutSplittingACharacter) {
    EXPECT_EQ(FormatScriptText("\x89\xF1\x89\xF1", {}, 3), "\x89\xF1");
    std::vector<int32_t> values(8, 1);
    std::string wide = FormatScriptText("%255d%255d%255d%255d%255d", values, 1023);
    EXPECT_EQ(wide.size(), 1023u);
}

}  // namespace
}  // namespace kovra
