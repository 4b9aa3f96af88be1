#include "platform/TextCodec.h"

#include <gtest/gtest.h>

namespace kovra::text {
namespace {

struct Pair {
    const char* sjis;
    const char* utf8;
};

// Characters where code page 932 differs from plain Shift-JIS, or where a trail byte is a
// backslash that a byte-wise path split would break.
TEST(TextCodec, ConvertsBothWays) {
    const Pair pairs[] = {
        {"\x87\x40", "①"},              // NEC extension
        {"\x81\x60", "～"},             // full-width tilde, U+FF5E
        {"\x83\x5C", "ソ"},             // trail byte 0x5C
        {"\x95\x5C\x8E\xA6", "表示"},   // trail byte 0x5C inside a word
        {"Save\\Config.dat", "Save\\Config.dat"},  // backslash stays a backslash
        {"\xB1\xB2", "ｱｲ"},             // half-width katakana
        {"", ""},
    };
    for (const Pair& pair : pairs) {
        std::string utf8, sjis;
        ASSERT_TRUE(SjisToUtf8(pair.sjis, utf8)) << pair.utf8;
        EXPECT_EQ(utf8, pair.utf8);
        ASSERT_TRUE(Utf8ToSjis(pair.utf8, sjis)) << pair.utf8;
        EXPECT_EQ(sjis, pair.sjis);
    }
}

TEST(TextCodec, RefusesWhatDoesNotConvert) {
    std::string out = "stale";
    EXPECT_FALSE(SjisToUtf8("ab\x83", out));  // lead byte cut off at the end
    EXPECT_TRUE(out.empty());
    EXPECT_FALSE(Utf8ToSjis("\xF0\x9F\x98\x80", out));  // an emoji has no Shift-JIS code
    EXPECT_EQ(SjisToUtf8Lossy("a\x83"), "a?");
    EXPECT_EQ(SjisToUtf8Lossy("\xA0\x83\x5C"), "?ソ");
}

}  // namespace
}  // namespace kovra::text
