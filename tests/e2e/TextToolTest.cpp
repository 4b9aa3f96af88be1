// kovra-tool text on the built demo: the layout of a message as the engine lays it out
// inside its window, and the drawn text with the pinned font.

#include <gtest/gtest.h>

#include <string>

#include "support/DemoGame.h"
#include "support/Golden.h"
#include "support/RunProgram.h"
#include "support/TempFolder.h"

namespace kovra::test {
namespace {

constexpr const char* kPinnedFont = "/usr/share/fonts/opentype/ipaexfont-gothic/ipaexg.ttf";

std::string Tool() { return BuiltProgram("kovra-tool") + " text --game " + DemoFolder(); }

// 空 with its reading そら, は, the demo's heart (F0 40), a click wait, then いう。 — worked by
// hand from the demo's slots (20 × 20, 4 between lines; ruby 10 × 10, room 10), speed 16 and a
// width of 100. The second pass finds 。 unable to begin the next line: its line breaks before
// う and is spread to the full width, ruby included.
TEST(TextTool, CellsOfEachPass) {
    const std::string hex = "4072" "8bf3" "40" "82bb82e7" "40" "82cd" "4067" "f040" "4070" "82a282a48142";
    const ProgramResult result = RunProgram(Tool() + " --at 40,460 --width 100 --cells --advance 1 --hex " + hex);
    ASSERT_EQ(result.exitCode, 0) << result.output;
    const std::string expected =
        "pass 0\n"
        "0\t0\t40\t470\t20\t20\t0\tffffff\t8bf3\t-\n"
        "1\t0\t40\t460\t10\t10\t0\tffffff\t82bb\tr\n"
        "2\t0\t50\t460\t10\t10\t8\tffffff\t82e7\tr\n"
        "3\t0\t60\t470\t20\t20\t16\tffffff\t82cd\t-\n"
        "4\t0\t80\t470\t20\t20\t32\tffffff\tf040\tg\n"
        // Shown by the click: their counters hold the fade's 6 frames.
        "pass 1\n"
        "0\t0\t40\t470\t20\t20\t6\tffffff\t8bf3\t-\n"
        "1\t0\t40\t460\t10\t10\t6\tffffff\t82bb\tr\n"
        "2\t0\t52\t460\t10\t10\t6\tffffff\t82e7\tr\n"
        "3\t0\t65\t470\t20\t20\t6\tffffff\t82cd\t-\n"
        "4\t0\t90\t470\t20\t20\t6\tffffff\tf040\tg\n"
        "5\t0\t115\t470\t20\t20\t0\tffffff\t82a2\t-\n"
        "6\t1\t40\t494\t20\t20\t16\tffffff\t82a4\t-\n"
        "7\t1\t60\t494\t20\t20\t32\tffffff\t8142\t-\n"
        "end\t24\t80\t494\t494\t1\t4\t16\t6\t8bf382cd4067f04082a282a48142\t-\t100\n";
    EXPECT_EQ(result.output, expected);
}

TEST(TextTool, RefusesBadUsage) {
    for (const char* arguments : {"", "--cells", "--cells --at 5 あ", "--cells --slot 17=1,1,1,1 あ",
                                  "--cells --hex 8", "--preview"}) {
        EXPECT_EQ(RunProgram(Tool() + " " + arguments).exitCode, 2) << arguments;
    }
}

// A paragraph with ruby and the heart (U+E000, the private-use character at F0 40), drawn as the player's switches choose: an outline with
// plain glyphs, then bold with gradation over a drop shadow.
TEST(TextTool, PreviewsWithThePinnedFont) {
    TempFolder folder;
    const std::string text =
        "\"@r灯台@とうだい@の明かりが@g\xee\x80\x80海を照らす。「今夜は月もきれいですね」と、"
        "案内人は@r微笑@ほほえ@んだ。\"";
    struct Look {
        const char* name;
        const char* options;
    };
    for (const Look& look : {Look{"demo-text-outline", "--outline 1"},
                             Look{"demo-text-bold-gradation", "--outline 0 --bold --gradation"}}) {
        const std::string out = folder.Path() + "/" + look.name + ".png";
        const ProgramResult result =
            RunProgram(Tool() + " --at 40,440 --width 720 --colour F0F0F0 --font-file " + kPinnedFont +
                       " " + look.options + " --preview " + out + " " + text);
        ASSERT_EQ(result.exitCode, 0) << result.output;
        CMemorySurface picture;
        ASSERT_TRUE(LoadGoldenPicture(out, picture));
        ExpectGolden(picture, look.name);
    }
}

}  // namespace
}  // namespace kovra::test
