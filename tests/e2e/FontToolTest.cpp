// kovra-tool font on the pinned test font: the face list, what a face name resolves to, and
// wrong usage.

#include <gtest/gtest.h>

#include <filesystem>

#include "support/RunProgram.h"

namespace kovra {
namespace {

using test::BuiltProgram;
using test::RunProgram;

// The test font must already sit at this fixed path; the first test asserts that before running
// anything against it.
const std::string kPinnedFont = "/usr/share/fonts/opentype/ipaexfont-gothic/ipaexg.ttf";

// Runs the built kovra-tool with its font subcommand, returning the exit code and output together.
test::ProgramResult Font(const std::string& arguments) {
    return RunProgram(BuiltProgram("kovra-tool") + " font " + arguments);
}

TEST(FontTool, ListsAndResolvesThePinnedFont) {
    ASSERT_TRUE(std::filesystem::exists(kPinnedFont))
        << kPinnedFont << " is missing: install fonts-ipaexfont-gothic (scripts/install-deps)";
    auto list = Font("--list --font-file " + kPinnedFont);
    EXPECT_EQ(list.exitCode, 0) << list.output;
    EXPECT_EQ(list.output, "IPAexゴシック\n");

    // A face name the file does not carry still resolves to the pinned font; with no weight given,
    // the expected line marks the bold as synthetic.
    auto bold = Font("--resolve 'ＭＳ ゴシック' --font-file " + kPinnedFont);
    EXPECT_EQ(bold.exitCode, 0) << bold.output;
    EXPECT_EQ(bold.output, "IPAexGothic Regular — " + kPinnedFont + " (synthetic bold)\n");

    // Asking for weight 400 gives the same face with no synthetic-bold mark.
    auto regular = Font("--resolve 'ＭＳ 明朝' --weight 400 --font-file " + kPinnedFont);
    EXPECT_EQ(regular.output, "IPAexGothic Regular — " + kPinnedFont + "\n");
}

TEST(FontTool, RefusesWrongUsageAndMissingFonts) {
    struct Case {
        const char* arguments;
        int exitCode;
    };
    // Wrong or incomplete arguments expect exit code 2; a font file that does not exist expects 1.
    const Case cases[] = {
        {"", 2},
        {"--list --resolve x", 2},
        {"--resolve", 2},
        {"--resolve x --weight heavy", 2},
        {"--list --font-file /nonexistent/font.ttf", 1},
        {"--resolve x --font-file /nonexistent/font.ttf", 1},
    };
    for (const Case& c : cases) {
        auto result = Font(c.arguments);
        EXPECT_EQ(result.exitCode, c.exitCode) << c.arguments << "\n" << result.output;
    }
}

}  // namespace
}  // namespace kovra
