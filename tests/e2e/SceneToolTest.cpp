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

// Writes the scene text to scene.txt, replacing what an earlier call left there, and runs the tool
// from inside the folder. That is why error lines begin with the bare "scene.txt:" and why -o
// names such as out.png land in the same folder. The demo game folder supplies the pictures and
// fonts that scenes name.
test::ProgramResult Scene(const test::TempFolder& folder, const std::string& scene, const std::string& options) {
    // The unnamed stream is closed at the end of this statement, so the whole scene is on disk
    // before the tool starts reading it.
    std::ofstream(folder / "scene.txt") << scene;
    // The cd and the tool run in one shell command, so the tool's working directory is the
    // temporary folder only for this run.
    return RunProgram("cd " + folder.Path() + " && " + BuiltProgram("kovra-tool") + " scene --game " +
                      test::DemoFolder() + " scene.txt " + options);
}

/// Two scenes run 30 frames each; their last frames must be equal (same) or differ.
struct ScenePair {
    // Label printed with any failure, so a message tells which pair broke.
    const char* what;
    // The scene that uses the command under test.
    const char* scene;
    // A scene built directly in the state the first one should end in, or one it must not match.
    const char* other;
    // True when both last frames must be byte-for-byte equal PNG files, false when they must
    // differ.
    bool same;
};

// Takes a built-in array by reference so that its length N is deduced. All pairs share one folder,
// because each run overwrites scene.txt and out.png.
template <size_t N>
void ExpectScenePairs(const ScenePair (&cases)[N]) {
    test::TempFolder folder;
    for (const ScenePair& c : cases) {
        std::string pictures[2];
        for (int i = 0; i < 2; ++i) {
            // Run 0 uses the pair's scene and run 1 its other.
            auto result = Scene(folder, i == 0 ? c.scene : c.other, "--frames 30 -o out.png");
            // An ASSERT here returns from the whole helper, so the pairs after a failing run are
            // not tried.
            ASSERT_EQ(result.exitCode, 0) << c.what << "\n" << result.output;
            // The encoded file is read before the next run overwrites it. Comparing these bytes
            // compares the whole picture at once.
            pictures[i] = test::ReadText(folder / "out.png");
        }
        // Compares whether the files are equal with the expected outcome, so a pair with
        // same=false passes only when the frames differ.
        EXPECT_EQ(pictures[0] == pictures[1], c.same) << c.what;
    }
}

// A red square moves right in ten frames, linearly; a blue one appears only to be released.
TEST(SceneTool, RunsObjectsAndCommandsFrameByFrame) {
    test::TempFolder folder;
    const std::string scene =
        "object red rect 10 10 0xFF0000 0 0\n"
        "object blue rect 10 10 0x0000FF 50 50 priority=5\n"
        "at 1 red Move 10 linear 100 0\n"
        "at 3 release blue\n";
    // Five frames catch the square half-way through its move and ten frames at its end. Both runs
    // reuse the same folder and scene.
    for (int frames : {5, 10}) {
        auto result = Scene(folder, scene, "--frames " + std::to_string(frames) + " -o out.png");
        ASSERT_EQ(result.exitCode, 0) << result.output;
        CMemorySurface frame;
        ASSERT_TRUE(test::LoadGoldenPicture(folder / "out.png", frame));
        // A full frame is 800 pixels wide, which the sheet's size below is measured against.
        ASSERT_EQ(frame.GetWidth(), 800);
        // The square moves to x=100 over 10 frames, linearly from x=0, so it advances 10 pixels a
        // frame. After 5 frames its left edge is at 50, and after 10 frames at 100.
        int left = frames * 10;  // pixels from the start after `frames` of ten
        // The mask drops the byte above the colour, so only red, green and blue are compared.
        EXPECT_EQ(frame.GetPixel(left, 5) & 0xFFFFFF, 0xFF0000u) << frames;
        // A black pixel just left of that column shows the edge sits exactly at `left`, neither
        // lagging behind nor ahead.
        EXPECT_EQ(frame.GetPixel(left - 1, 5) & 0xFFFFFF, 0u) << frames;
        // (55,55) lies inside the blue square, which covers 50 to 59. It is released at frame 3,
        // so the pixel is black after both 5 and 10 frames.
        EXPECT_EQ(frame.GetPixel(55, 55) & 0xFFFFFF, 0u) << frames;  // released
    }
    // A contact sheet of every fifth frame: two quarter-size pictures side by side.
    auto result = Scene(folder, scene, "--frames 10 --sheet 5 -o sheet.png");
    // The run must succeed before its picture is loaded.
    ASSERT_EQ(result.exitCode, 0) << result.output;
    CMemorySurface sheet;
    ASSERT_TRUE(test::LoadGoldenPicture(folder / "sheet.png", sheet));
    // Ten frames with every fifth kept gives two pictures. Each is a quarter of 800, so 200 pixels
    // wide, with a 4-pixel gap before each and one at the end: 2 * 204 + 4 = 412.
    EXPECT_EQ(sheet.GetWidth(), 2 * (200 + 4) + 4);
    // Each picture is 150 pixels tall, with a 4-pixel border above and below: 158.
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
                        "rotate c\n"
                        "object t text DemoFont.fnt 0 0\n",
                        "--frames 5 -o out.png");
    // Exit code 1 is what a scene with mistakes gives; a good run gives 0.
    EXPECT_EQ(result.exitCode, 1);
    // The whole output must match, so the reports come in the order of the file's lines, each
    // starting with the file and the line, and nothing else is printed.
    EXPECT_EQ(result.output,
              "scene.txt:1: expected: object NAME rect WIDTH HEIGHT COLOUR X Y\n"
              "scene.txt:2: unknown kind of object 'pictur'; use picture, anime, pattern, rect or text\n"
              "scene.txt:3: unknown option 'size'; objects take flags= and priority=\n"
              "scene.txt:4: expected: at FRAME ... with a frame from 1 on\n"
              "scene.txt:5: no object 'd' is made above\n"
              "scene.txt:7: unknown command 'Mvoe'\n"
              "scene.txt:8: ZoomScreen takes 6 numbers, not 4\n"
              "scene.txt:9: unknown effect 'Sparkle'\n"
              "scene.txt:10: a line starts with 'object', 'at' or 'background', not 'rotate'\n"
              "scene.txt:11: expected: object NAME text FONT X Y TEXT\n");
    // The folder is fresh, so no out.png existing here means a scene with mistakes renders nothing
    // at all.
    EXPECT_FALSE(std::ifstream(folder / "out.png").good());
}

// The demo's scene of text objects: lines in its bitmap font over the lake, the katakana
// line at the end of its slide.
TEST(SceneTool, DemoTextSceneInTheBitmapFont) {
    // No Scene() helper here: the demo's own scene file is given by its absolute path, and the
    // output path is joined with the folder.
    test::TempFolder folder;
    const std::string scene = std::string(KOVRA_SOURCE_DIR) + "/games/demo/scenes/text.txt";
    auto result = RunProgram(BuiltProgram("kovra-tool") + " scene --game " + test::DemoFolder() + " " + scene +
                             " --frames 40 -o " + folder / "text.png");
    // A failing run prints the tool's output to explain why.
    ASSERT_EQ(result.exitCode, 0) << result.output;
    // Even with exit code 0, any printed line fails the test.
    EXPECT_EQ(result.output, "") << "every line has its font and glyphs";
    CMemorySurface frame;
    // The picture must load before it is compared.
    ASSERT_TRUE(test::LoadGoldenPicture(folder / "text.png", frame));
    // The last of the 40 frames is compared with the stored picture named demo-scene-text.
    test::ExpectGolden(frame, "demo-scene-text");
}

// The demo's room (row 1 of its picture list) tints the characters shown over it; rows 0 to 2
// of its face list are Aoi calm, smiling and surprised, row 6 Ren. Each scene runs 30 frames,
// after every motion in it has ended.
TEST(SceneTool, StageCommandsEndAsTheSceneTheyLeadTo) {
    // In each pair, the first scene starts a stage command and the second builds its end state
    // directly. Every motion is over long before frame 30, so only the last frames are compared.
    // The two cases at the end guard against a check that passes because nothing shows: a shown
    // character must change the frame, and the order of the background and the character must
    // matter.
    const ScenePair cases[] = {
        {"a later background replaces the first", "background 0\nat 3 background 1\n", "background 1\n", true},
        {"an entrance ends in place", "background 1\nat 1 character 24 show 0 from=4 frames=10\n",
         "background 1\nat 1 character 24 show 0\n", true},
        {"a change shows the new row", "background 1\nat 1 character 24 show 0\nat 3 character 24 change 2 frames=5\n",
         "background 1\nat 1 character 24 show 2\n", true},
        {"a show on a position in use changes the row",
         "background 1\nat 1 character 24 show 0\nat 3 character 24 show 2 frames=5\n",
         "background 1\nat 1 character 24 show 2\n", true},
        {"a shift ends on the new position", "background 1\nat 1 character 24 show 6\nat 3 character 24 shift 28 frames=8\n",
         "background 1\nat 1 character 28 show 6\n", true},
        {"an offset is measured from the stage point (100 pixels is an eighth)",
         "background 1\nat 1 character 24 show 6\nat 2 character 24 offset 100 0 frames=4 curve=easein\n",
         "background 1\nat 1 character 26 show 6\n", true},
        {"a hop comes back down", "background 1\nat 1 character 24 show 6\nat 2 character 24 hop\n",
         "background 1\nat 1 character 24 show 6\n", true},
        {"an exit leaves the background", "background 1\nat 1 character 24 show 0\nat 2 character 24 exit to=2 frames=5\n",
         "background 1\n", true},
        {"a shift off the stage leaves it", "background 1\nat 1 character 24 show 0\nat 2 character 24 shift 1 frames=5\n",
         "background 1\n", true},
        {"action commands reach characters", "background 1\nat 1 character 28 show 0\nat 2 character 28 Fade 4 linear 128 0\n",
         "background 1\n", true},
        {"a character shows", "background 1\nat 1 character 28 show 0\n", "background 1\n", false},
        {"a character shown before the background has no tint",
         "background 1\nat 1 character 28 show 0\n", "at 1 character 28 show 0\nat 2 background 1\n", false},
    };
    // Every pair runs 30 frames twice in one shared folder.
    ExpectScenePairs(cases);
}

// Transitions started at a frame, each run 30 frames: a duration code of 20 takes 12 frames
// (rows as above; row 0 of the picture list is the lake).
TEST(SceneTool, TransitionsEndOnTheirSceneOrBlank) {
    // Code 20 takes 12 frames, so a transition started at frame 2 ends by frame 14 and one started
    // at frame 5 by frame 17, both well before frame 30. The wave and scroll cases start at frame
    // 20 with a code of 50, so they are still running at frame 30 and must match neither the scene
    // nor black.
    const ScenePair cases[] = {
        {"a fade-in ends on the scene with its characters",
         "background 1\nat 1 character 28 show 0\nat 2 transition fade 0 20\n",
         "background 1\nat 1 character 28 show 0\n", true},
        {"a fade-out leaves black", "background 1\nat 2 transition fade 2 20\n", "", true},
        {"a curtain closing leaves black", "background 1\nat 2 transition curtain 2 20\n", "", true},
        {"a fade to white leaves white", "background 1\nat 2 transition mosaic 3 20\n",
         "object white rect 800 600 0xFFFFFF 0 0\n", true},
        {"a rule cross-fade ends on the new background",
         "background 0\nat 2 background 1\nat 2 transition rulecrossfade 20 0\n", "background 1\n", true},
        {"a turned and zoomed cross-fade ends on the plain scene",
         "background 0\nat 2 background 1\nat 2 transition crossfade 20 90 50 50 400 300 0 100 100 400 300\n",
         "background 1\n", true},
        {"a fade-in replaces a running fade-out, even when it may not be skipped",
         "background 1\nat 2 transition fade 2 20\nat 5 transition fade 0 20 noskip\n", "background 1\n", true},
        {"a ripple half-way is neither the scene", "background 1\nat 20 transition wave 0 50 5 4\n",
         "background 1\n", false},
        {"nor black", "background 1\nat 20 transition wave 0 50 5 4\n", "", false},
        {"a slide half-way is not the scene", "background 1\nat 20 transition scroll 0 50 1\n",
         "background 1\n", false},
    };
    // Each pair is compared on its last frame.
    ExpectScenePairs(cases);
}

TEST(SceneTool, NamesEveryStageMistakeByFileAndLine) {
    test::TempFolder folder;
    auto result = Scene(folder,
                        "background 9\n"
                        "at 1 character 87 show 0\n"
                        "at 1 character 24 show 12\n"
                        "at 1 character 24 show 0 from=6\n"
                        "at 1 character 24 show 0 colour=255,0\n"
                        "at 1 character 24 exit from=1\n"
                        "at 1 character 24 hop frames=3\n"
                        "at 1 character 24 shift 24\n"
                        "at 1 character 24 offset 5\n"
                        "at 1 character 24 jump\n"
                        "object character rect 1 1 0 0 0\n"
                        "at 1 transition wipe 10\n"
                        "at 1 transition curtain 1 10\n"
                        "at 1 transition fade 0 10 0\n"
                        "at 1 transition rulecrossfade 10 noskip\n",
                        "--frames 5 -o out.png");
    // Stage mistakes also end the run with code 1.
    EXPECT_EQ(result.exitCode, 1);
    // The whole output is compared, so each of the 15 lines must give exactly one report, in file
    // order.
    EXPECT_EQ(result.output,
              "scene.txt:1: the picture list has no row 9 (it has 4 rows)\n"
              "scene.txt:2: stage positions run from 0 to 86, not 87\n"
              "scene.txt:3: the face list has no row 12 (it has 12 rows)\n"
              "scene.txt:4: entrances and exits run from 0 to 5, not 6\n"
              "scene.txt:5: 'colour=255,0': a colour is R,G,B, each from 0 to 255\n"
              "scene.txt:6: unknown option 'from'; exit takes to= and frames=\n"
              "scene.txt:7: unknown option 'frames'; hop takes no options\n"
              "scene.txt:8: a character shifts to another position, not its own\n"
              "scene.txt:9: expected: at FRAME character POSITION offset X Y [options]\n"
              "scene.txt:10: unknown command 'jump'\n"
              "scene.txt:11: 'character' is a word of scene files; name the object otherwise\n"
              "scene.txt:12: unknown transition 'wipe'; use fade, crossfade, rulecrossfade, scrollcrossfade, "
              "rulefade, mosaic, curtain, scroll, turn, wave\n"
              "scene.txt:13: curtain has no kind 1\n"
              "scene.txt:14: fade takes a kind and 1 or 6 numbers, not 2\n"
              "scene.txt:15: rulecrossfade takes 2 numbers, not 1\n");
}

}  // namespace
}  // namespace kovra
