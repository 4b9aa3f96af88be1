// Backgrounds: the composed picture with its overlay and colour effect, offsets and parallax,
// the screen capture, the zoom about the camera's point, blur copies, the thumbnail form and
// the rows that cannot make a picture.

#include <gtest/gtest.h>

#include "StageSupport.h"

namespace kovra {
namespace {

using test::StageScene;

TEST(Visual, ComposesTheRowWithItsOverlayOffsetsAndParallax) {
    StageScene scene;
    CVisual* visual = scene.Background(2);
    EXPECT_FALSE(visual->IsDeleted());
    EXPECT_EQ(visual->GetWidth(), 64);
    EXPECT_EQ(visual->GetHeight(), 48);
    EXPECT_EQ(visual->OffsetX(), 3);
    EXPECT_EQ(visual->OffsetY(), 4);
    EXPECT_EQ(visual->ParallaxNumX(), 50);
    EXPECT_EQ(visual->ParallaxNumY(), 25);
    EXPECT_EQ(visual->Priority(), 1);
    EXPECT_EQ(visual->PivotX(), 400);
    EXPECT_EQ(visual->PivotY(), 300);

    auto view = test::MakeSurface(64, 48);
    visual->Draw(*view, 0, 0);
    EXPECT_EQ(view->GetPixel(12, 6), 0xFFFFFFFFu);   // the overlay's opaque half
    EXPECT_EQ(view->GetPixel(20, 6), 0xFF501E30u);   // its transparent half shows the picture
    EXPECT_EQ(view->GetPixel(0, 0), 0xFF000030u);

    // Mirrored, the overlay keeps its place in the mirrored picture and the offset counts from
    // the other side.
    StageScene mirrored;
    CVisual* turned = mirrored.Background(2, {colour_effect::kMirror, 0, 0, 0});
    EXPECT_EQ(turned->OffsetX(), 64 - 3 - 800);
    view->Clear(0);
    turned->Draw(*view, 0, 0);
    EXPECT_EQ(view->GetPixel(64 - 12 - 1, 6), 0xFFFFFFFFu);
    EXPECT_EQ(view->GetPixel(63, 0), 0xFF000030u);
}

TEST(Visual, AMissingOverlayKeepsTheBackgroundOtherFailuresReleaseIt) {
    StageScene scene;
    EXPECT_FALSE(scene.Background(4)->IsDeleted());
    EXPECT_TRUE(scene.Background(3)->IsDeleted());
    EXPECT_TRUE(scene.Background(5)->IsDeleted());
    CVisual* visual = scene.Background(0);
    EXPECT_FALSE(visual->AddVisualLayer("nothing.png", 0, 0, true));
    EXPECT_FALSE(visual->IsDeleted());
    EXPECT_TRUE(visual->AddVisualLayer("over.png", 0, 0, true));
}

TEST(Visual, TheRowTintGoesToCharacters) {
    StageScene scene;
    EXPECT_EQ(scene.Background(0)->CharacterTint(), std::nullopt);
    EXPECT_EQ(scene.Background(1)->CharacterTint(), std::optional<uint32_t>(0xFFFFC8));
    EXPECT_EQ(scene.Background(-1)->CharacterTint(), std::nullopt);
}

TEST(Visual, ANegativeNumberCapturesTheSceneAndUnblanksTheScreen) {
    StageScene scene;
    ASSERT_TRUE(scene.manager.CreateWorkSurfaces(scene.surfaces));
    scene.Rectangle(10, 10, 5, 5);
    CVisual* capture = scene.Background(-1);
    EXPECT_EQ(capture->GetWidth(), 800);
    auto view = test::MakeSurface(20, 20);
    capture->Draw(*view, 0, 0);
    EXPECT_EQ(view->GetPixel(6, 6), 0xFFFF0000u);
    EXPECT_EQ(view->GetPixel(2, 2), 0xFF000000u);

    // A blank screen is captured as it shows, and shows the capture from then on.
    scene.manager.Stage().screenBlank = true;
    scene.manager.Stage().blankColour = 0x0000FF;
    scene.Background(-1)->Draw(*view, 0, 0);
    EXPECT_FALSE(scene.manager.Stage().screenBlank);
    EXPECT_EQ(view->GetPixel(6, 6), 0xFF0000FFu);
}

TEST(Visual, ZoomsAboutThePivotAsTheCameraSeesIt) {
    StageScene scene;
    CVisual* visual = scene.Background(0);
    visual->SetPivot(32, 24);
    EXPECT_EQ(scene.DrawPlan(*visual), test::Plan{"blt O 0,0 m0 p0"});

    visual->Execute(MakeCommand(action::kScale, {0, 0, 512, 256}));
    // Pivot 32: the left edge stays 32 − 32 × 2 = −32 from it, the right 32 + 32 × 2.
    EXPECT_EQ(scene.DrawPlan(*visual), test::Plan{"stretch O -32,0,96,48 m0 p0"});
    // The camera at x 40 moves the point seen under the pivot: cx = 40 − offset 0.
    scene.manager.Stage().cameraX = 40;
    EXPECT_EQ(scene.DrawPlan(*visual), test::Plan{"stretch O 8,0,136,48 m0 p0"});
}

TEST(Visual, BlurCopiesBlendOverThePicture) {
    StageScene scene;
    CVisual* visual = scene.Background(0);
    visual->SetDrawFlags(128);
    visual->SetAlpha(200);
    // Type 3 steps left and right; two copies: three passes, shifted by distance × i ÷ 3.
    visual->Execute(MakeCommand(action::kBlur, {0, 0, 3, 120, 9, 2}));
    EXPECT_EQ(scene.DrawPlan(*visual),
              (test::Plan{"blt O 0,0 m128 p200", "blt O 3,0 m128 p120", "blt O -3,0 m128 p120",
                          "blt O 6,0 m128 p80", "blt O -6,0 m128 p80"}));
    for (int type : {5, -1}) {
        visual->Execute(MakeCommand(action::kBlur, {0, 0, type, 120, 9, 2}));
        EXPECT_EQ(scene.DrawPlan(*visual).size(), 1u) << type;
    }
}

TEST(Visual, ThumbnailModeDrawsTheSmallPictureOrNothing) {
    StageScene scene;
    scene.WritePng("T_bg.bmp", 8, 6, [](int, int) { return 0xFF00FF00u; });
    scene.pack.AddFolder(scene.folder.Path());
    CVisual* visual = scene.Background(0);
    visual->SetThumbnailMode(true);
    auto view = test::MakeSurface(64, 48);
    visual->Draw(*view, 0, 0);
    EXPECT_EQ(view->GetPixel(40, 30), 0xFF00FF00u);

    CVisual* overlaid = scene.Background(2);  // thumbnail "T_over.bmp" does not exist
    overlaid->SetThumbnailMode(true);
    view->Clear(0xFFFFFFFF);
    overlaid->Draw(*view, 0, 0);
    EXPECT_EQ(view->GetPixel(40, 30) & 0xFFFFFFu, 0u);
    overlaid->SetThumbnailMode(false);
    view->Clear(0);
    overlaid->Draw(*view, 0, 0);
    EXPECT_EQ(view->GetPixel(0, 0), 0xFF000030u);
}

}  // namespace
}  // namespace kovra
