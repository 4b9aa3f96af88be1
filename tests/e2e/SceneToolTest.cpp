// kovra-tool scene on the demo's pictures, as an author tries an effect: the frames it
// writes, and every mistake of a scene file named by file and line.

#include <gtest/gtest.h>

#include <fstream>

#include "support/DemoGame.h"
#include "support/Golden.h"

namespace kovra {
namespace {

using test::BuiltProgram;
using test::RunProgram;

test::ProgramResult Scene(const test::TempFolder& folder, const std::string& scene, const std::string& options) {
    std::ofstream(folder / "scene.txt") << scene;
    return RunProgram("cd " + folder.Path() + " && " + BuiltProgram("kovra-tool") + " scene --game " +
                      test::DemoFolder() + " scene.txt " + options);
}

// A red square moves right in ten frames, linearly; a blue one appears only to be released.
TEST(SceneTool, RunsObjectsAndCommandsFrameByFrame) {
    test::TempFolder folder;
    const std::string scene =
        "object red rect 10 10 0xFF0000 0 0\n"
        "object blue rect 10 10 0x0000FF 50 50 priority=5\n"
        "at 1 red Move 10 linear 100 0\n"
        "at 3 release blue\n";
    for (int frames : {5, 10}) {
        auto result = Scene(folder, scene, "--frames " + std::to_string(frames) + " -o out.png");
        ASSERT_EQ(result.exitCode, 0) << result.output;
        CMemorySurface frame;
        ASSERT_TRUE(test::LoadGoldenPicture(folder / "out.png", frame));
        ASSERT_EQ(frame.GetWidth(), 800);
        int left = frames * 10;  // pixels from the start after `frames` of ten
        EXPECT_EQ(frame.GetPixel(left, 5) & 0xFFFFFF, 0xFF0000u) << frames;
        EXPECT_EQ(frame.GetPixel(left - 1, 5) & 0xFFFFFF, 0u) << frames;
        EXPECT_EQ(frame.GetPixel(55, 55) & 0xFFFFFF, 0u) << frames;  // released
    }
    // A contact sheet of every fifth frame: two quarter-size pictures side by side.
    auto result = Scene(folder, scene, "--frames 10 --sheet 5 -o sheet.png");
    ASSERT_EQ(result.exitCode, 0) << result.output;
    CMemorySurface sheet;
    ASSERT_TRUE(test::LoadGoldenPicture(folder / "sheet.png", sheet));
    EXPECT_EQ(sheet.GetWidth(), 2 * (200 + 4) + 4);
    EXPECT_EQ(sheet.GetHeight(), 150 + 8);
}

TEST(SceneTool, NamesEveryMistakeByFileAndLine) {
    test::TempFolder folder;
    auto result = Scene(folder,
                        "object a rect 10 10 0xFF0000 0\n"
                        "object b pictur Hills.png 0 0\n"
                        "object c picture Hills.png 0 0 size=3\n"
                        "at 0 c Move 1 0 1 1\n"
                        "at 2 d Move 1 0 1 1\n"
                        "object e rect 10 10 0 0 0\nat 2 e Mvoe 1 0 1 1\n"
                        "at 2 effect ZoomScreen 10 linear 512 512\n"
                        "at 2 effect Sparkle 1\n"
                        "rotate c\n",
                        "--frames 5 -o out.png");
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.output,
              "scene.txt:1: expected: object NAME rect WIDTH HEIGHT COLOUR X Y\n"
              "scene.txt:2: unknown kind of object 'pictur'; use picture, anime, pattern or rect\n"
              "scene.txt:3: unknown option 'size'; objects take flags= and priority=\n"
              "scene.txt:4: expected: at FRAME ... with a frame from 1 on\n"
              "scene.txt:5: no object 'd' is made above\n"
              "scene.txt:7: unknown command 'Mvoe'\n"
              "scene.txt:8: ZoomScreen takes 6 numbers, not 4\n"
              "scene.txt:9: unknown effect 'Sparkle'\n"
              "scene.txt:10: a line starts with 'object' or 'at', not 'rotate'\n");
    EXPECT_FALSE(std::ifstream(folder / "out.png").good());
}

}  // namespace
}  // namespace kovra
