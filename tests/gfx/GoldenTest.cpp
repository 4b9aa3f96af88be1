// The reference-image harness itself: it must fail when it should, say where, and leave the
// pictures a developer needs to see why.

#include "support/Golden.h"

#include <gtest/gtest-spi.h>

#include <filesystem>
#include <memory>

#include "gfx/SurfaceSupport.h"
#include "support/TempFolder.h"

namespace kovra {
namespace {

using test::GoldenFolders;
using test::MatchesGolden;

/// A small scene drawn by the engine's own operations: a plain background, an opaque square,
/// a half-blended bar over both and a black-to-white ramp along the bottom row.
std::unique_ptr<CMemorySurface> Pattern() {
    auto surface = test::MakeSurface(24, 16, {}, 0xFF203050);
    surface->FillRect(2, 2, 10, 10, 0xFFE04020, mode::kCopy, 0);
    surface->FillRect(6, 6, 20, 12, 0xFF40C060, mode::kBlend, 128);
    surface->FillRect(0, 15, 24, 16, 0xFF000000, mode::kCopy, 0);
    surface->GradientHLine(0, 23, 15, 0xFF000000, 0xFFFFFFFF, mode::kAdd, 256);
    return surface;
}

PictureRef Ref(const CSurface& surface) { return PictureRef::Of(surface.View()); }

/// True when the picture file shows the surface's colours (files keep no alpha).
bool FileShows(const std::string& path, const CSurface& surface) {
    CMemorySurface picture;
    return test::LoadGoldenPicture(path, picture) &&
           ComparePictures(Ref(picture), Ref(surface), 0).Equal();
}

TEST(Golden, MissingThenWrittenThenMatchedThenDifferent) {
    test::TempFolder folder;
    GoldenFolders folders{folder / "golden", folder / "failures", false};
    auto pattern = Pattern();

    auto missing = MatchesGolden(Ref(*pattern), "sub/pattern", folders);
    EXPECT_FALSE(missing);
    EXPECT_NE(std::string(missing.message()).find("no reference picture"), std::string::npos);
    EXPECT_NE(std::string(missing.message()).find("KOVRA_UPDATE_GOLDENS=1"), std::string::npos);
    EXPECT_TRUE(FileShows(folder / "failures/sub/pattern.actual.png", *pattern));
    EXPECT_FALSE(std::filesystem::exists(folder / "golden/sub/pattern.png"));

    folders.update = true;
    EXPECT_TRUE(MatchesGolden(Ref(*pattern), "sub/pattern", folders));
    EXPECT_TRUE(FileShows(folder / "golden/sub/pattern.png", *pattern));
    folders.update = false;
    EXPECT_TRUE(MatchesGolden(Ref(*pattern), "sub/pattern", folders));

    auto changed = Pattern();
    changed->SetPixel(3, 4, 0xFFE04021);
    changed->SetPixel(17, 9, 0xFF000000);
    auto different = MatchesGolden(Ref(*changed), "sub/pattern", folders);
    EXPECT_FALSE(different);
    const std::string message = different.message();
    EXPECT_NE(message.find("2 pixels differ, largest difference "), std::string::npos) << message;
    EXPECT_NE(message.find("box left 3 top 4 right 18 bottom 10"), std::string::npos) << message;
    const std::string actualPath = folder / "failures/sub/pattern.actual.png";
    const std::string diffPath = folder / "failures/sub/pattern.diff.png";
    EXPECT_NE(message.find(actualPath), std::string::npos) << message;
    EXPECT_NE(message.find(diffPath), std::string::npos) << message;
    EXPECT_TRUE(FileShows(actualPath, *changed));
    CMemorySurface diff;
    ASSERT_TRUE(DrawDifference(Ref(*pattern), Ref(*changed), 0, diff));
    EXPECT_TRUE(FileShows(diffPath, diff));

    auto wider = test::MakeSurface(25, 16, {}, 0xFF203050);
    auto resized = MatchesGolden(Ref(*wider), "sub/pattern", folders);
    EXPECT_NE(std::string(resized.message()).find("size 25x16, reference 24x16"), std::string::npos)
        << resized.message();

    // Updating replaces a reference that differs.
    folders.update = true;
    EXPECT_TRUE(MatchesGolden(Ref(*changed), "sub/pattern", folders));
    folders.update = false;
    EXPECT_TRUE(MatchesGolden(Ref(*changed), "sub/pattern", folders));
}

void ExpectPatternWithOneWrongPixel() {
    auto wrong = Pattern();
    wrong->SetPixel(23, 0, 0xFF203051);
    test::ExpectGolden(*wrong, "harness/pattern");
}

// Against the committed reference: the right picture passes and a picture one unit off in
// one channel of one pixel fails.
TEST(Golden, CommittedReferenceCatchesAOnePixelChange) {
    test::ExpectGolden(*Pattern(), "harness/pattern");
    if (test::DefaultGoldenFolders().update) {
        GTEST_SKIP() << "the deliberately wrong picture would replace the reference";
    }
    EXPECT_NONFATAL_FAILURE(ExpectPatternWithOneWrongPixel(),
                            "1 pixels differ, largest difference 1, box left 23 top 0 right 24 "
                            "bottom 1");
}

}  // namespace
}  // namespace kovra
