// The demo's stage played headless from its own entry: a warm room fading in with two
// characters sliding in, changing expression and moving to the middle, a wipe to a park where
// one of them appears sepia and mirrored; each moment against its reference picture.

#include <gtest/gtest.h>

#include "support/DemoMoments.h"

namespace kovra {
namespace {

TEST(DemoStage, CharactersEnterChangeAndLeaveOverTheirBackgrounds) {
    test::TempFolder folder;
    test::CopyDemo(folder);
    test::ExpectMomentsMatchGoldens(folder, "Stage", 700, {
        {75, "demo-stage-entering"},  // sliding in from the sides and fading in, tinted warm
        {100, "demo-stage-room"},      // both in place
        {330, "demo-stage-middle"},    // shifted to the middle, surprised
        {400, "demo-stage-opening"},   // the park opening from the middle through a rule
        {460, "demo-stage-park"},      // waving; sepia and mirrored
    });
    // The scene ran to its end and jumped back to the tour's last words.
    EXPECT_NE(test::ReadText(folder / "state.txt").find("script Chapter1\nentry 3\n"),
              std::string::npos);
}

}  // namespace
}  // namespace kovra
