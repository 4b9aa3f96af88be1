// kovra-tool check on the built demo, and on a copy whose tables name pictures, animations and
// patterns the game lacks.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "support/DemoGame.h"
#include "support/RunProgram.h"
#include "support/TempFolder.h"

namespace kovra {
namespace {

using test::BuiltProgram;
using test::RunProgram;

std::string Tool(const std::string& arguments) {
    return BuiltProgram("kovra-tool") + " " + arguments;
}

// What check prints on stdout; the engine's own log lines go to stderr.
test::ProgramResult Check(const std::string& game) {
    return RunProgram("(" + Tool("check --game " + game) + " 2>/dev/null)");
}

void Step(const std::string& command) {
    auto result = RunProgram(command);
    ASSERT_EQ(result.exitCode, 0) << command << "\n" << result.output;
}

TEST(CheckTool, BuiltDemoIsClean) {
    auto result = Check(test::DemoFolder());
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.output,
              "checked 4 rows of Pictures.dat and 12 rows of Faces.dat: no problems\n");
}

TEST(CheckTool, DemoSourceIsClean) {
    auto result = RunProgram(Tool(std::string("check ") + KOVRA_SOURCE_DIR + "/games/demo"));
    EXPECT_EQ(result.exitCode, 0) << result.output;
    EXPECT_TRUE(result.output.ends_with(": no problems\n")) << result.output;
}

// A copy of the demo with small picture and face lists, an animation "Broken" whose pattern 0
// draws from a picture no archive has and whose pattern 1 has no parts, and a "Broken.png"
// that is no picture.
TEST(CheckTool, NamesEveryRowThatLacksSomething) {
    test::TempFolder game, work;
    test::CopyDemo(game);
    const std::string definition = std::string(KOVRA_SOURCE_DIR) + "/games/demo/definition";
    std::filesystem::copy(definition, work / "source");
    std::ofstream(work / "source/Pictures.tsv")
        << "TintRed\tTintGreen\tTintBlue\tOffsetX\tOffsetY\tParallaxX\tParallaxY\tPicture\tOverlay"
           "\tOverlayX\tOverlayY\n"
           "255\t255\t255\t0\t0\t100\t100\tHills.png\t\t0\t0\n"            // 0: clean
           "255\t255\t255\t0\t0\t100\t100\tMissing.png\t\t0\t0\n"          // 1: no such entry
           "255\t255\t255\t0\t0\t100\t100\tPark.png\tBlossom.png\t0\t0\n"  // 2: no such overlay
           "255\t255\t255\t0\t0\t100\t100\tBroken.png\t\t0\t0\n";          // 3: no picture
    std::ofstream(work / "source/Faces.tsv")
        << "Group\tName\tPicture\tStandAnimation\tStandPattern\n"
           "0\tAoi\t\tStandAoi\t1\n"  // 0: clean
           "0\tAoi\t\tStandAoi\t9\n"  // 1: no pattern 9
           "1\tRen\t\tNobody\t0\n"    // 2: no such animation
           "2\tX\t\tBroken\t1\n";     // 3: see above
    std::ofstream(work / "Broken.txt")
        << "header SPM\npicture StandAoiPose0.png\npicture Missing.png\n"
           "pattern 320 560\n"
           "  part StandAoiPose0.png -160 -560 160 0 from 0 0 320 560\n"
           "  part Missing.png -70 -460 70 -330 from 0 0 140 130\n"
           "pattern 320 560\n";
    Step(Tool("defs -o " + work / "config " + work / "source/System.def"));
    Step(Tool("pack -o " + game / "Config.pac " + work / "config"));
    Step(Tool("extract " + game / "Stand.pac " + work / "stand"));
    Step(Tool("anim -o " + work / "stand/Broken " + work / "Broken.txt"));
    Step(Tool("pack -o " + game / "Stand.pac " + work / "stand"));
    Step(Tool("extract " + game / "Visual.pac " + work / "visual"));
    std::ofstream(work / "visual/Broken.png") << "not a picture";
    Step(Tool("pack -o " + game / "Visual.pac " + work / "visual"));

    auto result = Check(game.Path());
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.output,
              "Pictures.dat: row 1: Picture: 'Missing.png' is not in the game's archives\n"
              "Pictures.dat: row 2: Overlay: 'Blossom.png' is not in the game's archives\n"
              "Pictures.dat: row 3: Picture: 'Broken.png' does not load as a picture\n"
              "Faces.dat: row 1: StandPattern: 'StandAoi' has no pattern 9 with a part\n"
              "Faces.dat: row 2: StandAnimation: 'Nobody' is not in the game's archives\n"
              "Faces.dat: row 3: StandAnimation: 'Broken' pattern 0 part 1: 'Missing.png' is not "
              "in the game's "
              "archives\n"
              "Faces.dat: row 3: StandPattern: 'Broken' has no pattern 1 with a part\n"
              "checked 4 rows of Pictures.dat and 4 rows of Faces.dat: 7 problems\n");
}

TEST(CheckTool, AFolderWithoutAGameFailsAndWrongUsageIsTwo) {
    test::TempFolder empty;
    auto result = RunProgram(Tool("check --game " + empty.Path()));
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_NE(result.output.find("holds no game definition"), std::string::npos) << result.output;
    EXPECT_EQ(RunProgram(Tool("check --game")).exitCode, 2);
    // A folder without --game is a game's source, and this one has no definition.
    EXPECT_EQ(RunProgram(Tool("check " + empty.Path())).exitCode, 1);
    EXPECT_EQ(RunProgram(Tool("check --game " + empty.Path() + " " + empty.Path())).exitCode, 2);
}

}  // namespace
}  // namespace kovra
