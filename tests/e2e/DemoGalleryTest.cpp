// The demo's transition gallery played headless from its own entry: one frame in the middle of
// each kind of transition geometry and of a few screen effects, each against its reference
// picture, and the run reaching the tour's end afterwards.

#include <gtest/gtest.h>

#include "support/DemoMoments.h"

namespace kovra {
namespace {

TEST(DemoGallery, EveryTransitionAndScreenEffectPlaysThroughToTheEnd) {
    test::TempFolder folder;
    test::CopyDemo(folder);
    test::ExpectMomentsMatchGoldens(folder, "Gallery", 1950, {
        {404, "demo-gallery-cross-fade"},  // hills turning in, the park turning away
        {556, "demo-gallery-mosaic"},      // hills in from black in large blocks
        {748, "demo-gallery-scroll"},      // room in from the top, hills out top right
        {900, "demo-gallery-curtain"},     // room's strips opening from the left
        {976, "demo-gallery-rule"},        // park to white by the blinds, flipped
        {996, "demo-gallery-dissolve"},    // hills out of white by the dissolve rule
        {1076, "demo-gallery-turn"},       // hills turning in about the vertical axis
        {1228, "demo-gallery-wave"},       // the street rippling in from white
        {1363, "demo-gallery-quake"},      // the street shaken sideways
        {1516, "demo-gallery-zoom"},       // zooming in on Aoi
        {1568, "demo-gallery-tilt"},       // the screen tilted, black in the corners
    });
    // The gallery ran to its last line, which jumps to the tour's last words.
    EXPECT_NE(test::ReadText(folder / "state.txt").find("script Chapter1\nentry 3\n"),
              std::string::npos);
}

}  // namespace
}  // namespace kovra
