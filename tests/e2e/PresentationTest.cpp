// What the demo puts on the screen: the loading screen at start, the boss key's picture, and
// screenshots taken by scripted input.

#include <gtest/gtest.h>

#include <fstream>

#include "support/DemoGame.h"
#include "support/Golden.h"

namespace kovra {
namespace {

TEST(Presentation, TheLoadingScreenShowsBeforeTheFirstFrame) {
    test::TempFolder folder;
    test::CopyDemo(folder);
    test::RunGame(folder, 0, "--screenshot loading.png", folder.Path());
    CMemorySurface screen;
    ASSERT_TRUE(test::LoadGoldenPicture(folder / "loading.png", screen));
    test::ExpectGolden(screen, "demo-loading");
}

TEST(Presentation, TheBossKeyShowsItsPictureUntilPressedAgain) {
    test::TempFolder folder;
    test::CopyDemo(folder);
    std::ofstream(folder / "input.txt") << "10 key down F1\n11 key up F1\n12 screenshot boss\n"
                                           "20 key down F1\n21 key up F1\n22 screenshot game\n";
    test::RunGame(folder, 22, "--input input.txt", folder.Path());
    CMemorySurface boss, game;
    ASSERT_TRUE(test::LoadGoldenPicture(folder / "boss.png", boss));
    test::ExpectGolden(boss, "demo-boss-key");
    // The game's own frame again: the demo's first picture fading in from black.
    ASSERT_TRUE(test::LoadGoldenPicture(folder / "game.png", game));
    EXPECT_NE(boss.GetPixel(400, 300) & 0xFFFFFF, 0u);
    EXPECT_NE(game.GetPixel(400, 300), boss.GetPixel(400, 300));
}

}  // namespace
}  // namespace kovra
