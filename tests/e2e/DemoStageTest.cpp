// The demo's stage played headless from its own entry: a warm room fading in with two
// characters sliding in, changing expression and moving to the middle, a wipe to a park where
// one of them appears sepia and mirrored; each moment against its reference picture.

#include <gtest/gtest.h>

#include <fstream>

#include "gfx/CMemorySurface.h"
#include "support/DemoGame.h"
#include "support/Golden.h"

namespace kovra {
namespace {

TEST(DemoStage, CharactersEnterChangeAndLeaveOverTheirBackgrounds) {
    test::TempFolder folder;
    test::CopyDemo(folder);
    const struct {
        int frame;
        const char* name;
    } moments[] = {
        {75, "demo-stage-entering"},  // sliding in from the sides and fading in, tinted warm
        {100, "demo-stage-room"},      // both in place
        {330, "demo-stage-middle"},    // shifted to the middle, surprised
        {400, "demo-stage-opening"},   // the park opening from the middle through a rule
        {460, "demo-stage-park"},      // waving; sepia and mirrored
    };
    std::ofstream input(folder / "input.txt");
    for (const auto& m : moments) input << m.frame << " screenshot " << m.name << "\n";
    input.close();
    test::RunGame(folder, 700, "--warp Stage --input input.txt --dump-state state.txt",
                  folder.Path());
    for (const auto& m : moments) {
        SCOPED_TRACE(m.name);
        CMemorySurface picture;
        ASSERT_TRUE(test::LoadGoldenPicture(folder / (std::string(m.name) + ".png"), picture));
        test::ExpectGolden(picture, m.name);
    }
    // The scene ran to its end: everyone left, the screen is black.
    EXPECT_NE(test::ReadText(folder / "state.txt").find("script Chapter1\nentry 3\n"),
              std::string::npos);
}

}  // namespace
}  // namespace kovra
