// Suggestions for misspelt names count characters, so Japanese names get them as readily as
// ASCII ones.

#include <gtest/gtest.h>

#include "script/compiler/NearestName.h"

namespace kovra::script {
namespace {

TEST(NearestName, CountsCharactersAndIgnoresAsciiCase) {
    const std::vector<std::string_view> names = {"好感度", "春香", "PlaySEOnce", "Bgm_Lake"};
    struct Case {
        const char* written;
        const char* nearest;
    };
    const Case cases[] = {
        {"好感", "好感度"},            // one character left out
        {"好感渡", "好感度"},          // one character wrong
        {"playseonse", "PlaySEOnce"},  // case does not count, one letter does
        {"Bgm_Lak", "Bgm_Lake"},
        {"夏祭り", ""},                    // nothing near
        {"\xE5\xA5\xFF\xFF\xFF\xFF", ""},  // damaged sequences count byte by byte
    };
    for (const Case& test : cases) {
        EXPECT_EQ(NearestName(test.written, names), test.nearest) << test.written;
    }
}

}  // namespace
}  // namespace kovra::script
