#pragma once
// A stage for the background and character tests: an 800 × 600 scene (ActionScene) with a
// picture list and a face list, and the small pictures and animation they name.
//
// Face-list rows: 0 and 1 are the two poses of "stand.spm" (a 40 × 60 body standing on the
// screen bottom, dest (−20, −60)-(20, 0), with a 10 × 10 face over it); 2 names an animation
// that does not exist, 3 a pattern the animation lacks, 4 a pattern without parts.
// Picture-list rows: 0 plain "bg.png" (64 × 48), 1 the same tinted (255, 255, 200), 2 with the
// overlay "over.png" (16 × 8) at (10, 5), offsets (3, 4) and parallax (50, 25), 3 a missing
// main picture, 4 a missing overlay.

#include <memory>
#include <string>
#include <vector>

#include "ActionSupport.h"
#include "data/DefinitionTable.h"
#include "gfx/SurfaceSupport.h"
#include "scene/AnimeFile.h"
#include "scene/CStand.h"
#include "scene/CVisual.h"

namespace kovra::test {

constexpr uint32_t kBodyColour = 0xFF2040C0;  // pose 0: blue, transparent 4-pixel sides
constexpr uint32_t kPoseColour = 0xFF20A040;  // pose 1: green, opaque from x 0 to 30, y 10 down
constexpr uint32_t kFaceColour = 0xFFE0E020;

struct StageScene : ActionScene {
    Table pictures, faces;
    VisualServices visuals{services, pictures};
    StandServices stands{services, faces, 0, 200};

    StageScene() {
        WritePng("body.png", 40, 60, [](int x, int) { return x >= 4 && x < 36 ? kBodyColour : 0; });
        WritePng("pose.png", 40, 60,
                 [](int x, int y) { return x < 30 && y >= 10 ? kPoseColour : 0; });
        WritePng("face.png", 10, 10, [](int, int) { return kFaceColour; });
        WritePng("bg.png", 64, 48, [](int x, int y) {
            return 0xFF000000u | uint32_t(x * 4) << 16 | uint32_t(y * 5) << 8 | 0x30;
        });
        WritePng("over.png", 16, 8, [](int x, int) { return x < 8 ? 0xFFFFFFFFu : 0u; });
        folder.Write("stand.spm", EncodeAnime(StandAnime()));
        Mount();
        faces.rows = {FaceRowOf("stand.spm", 0), FaceRowOf("stand.spm", 1),
                      FaceRowOf("missing.spm", 0), FaceRowOf("stand.spm", 7),
                      FaceRowOf("stand.spm", 2)};
        pictures.rows = {PictureRowOf(255, 255, 255, "bg.png"), PictureRowOf(255, 255, 200, "bg.png"),
                         PictureRowOf(255, 255, 255, "bg.png", "over.png", 10, 5, 3, 4, 50, 25),
                         PictureRowOf(255, 255, 255, "nothing.png"),
                         PictureRowOf(255, 255, 255, "bg.png", "nothing.png", 0, 0)};
    }

    template <class Colour>
    void WritePng(const std::string& name, int width, int height, Colour colour) {
        std::vector<uint32_t> pixels;
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) pixels.push_back(colour(x, y));
        }
        ASSERT_TRUE(MakeSurface(width, height, pixels)->SavePng(folder.Path() + "/" + name, true));
    }

    static AnimeData StandAnime() {
        AnimeData data;
        data.header = "SPM VER-2.00";
        data.trackCount = 1;
        data.pictureNames = {"body.png", "pose.png", "face.png"};
        const auto pattern = [](uint32_t body) {
            AnimePattern p;
            p.width = 40;
            p.height = 60;
            p.hitRect = {-20, -60, 20, 0};
            p.parts.push_back({body, {-20, -60, 20, 0}, 0, 0, {0, 0, 40, 60}, 0, 256, 0});
            p.parts.push_back({2, {-5, -50, 5, -40}, 0, 0, {0, 0, 10, 10}, 0, 256, 0});
            return p;
        };
        AnimePattern none = pattern(0);
        none.parts.clear();
        data.patterns = {pattern(0), pattern(1), none};
        data.motions.push_back({"still", 0, 0, {{0, {0}}}});
        return data;
    }
    static TableRow FaceRowOf(const std::string& animation, int32_t pattern) {
        return TableRow{{"", "", animation}, {0, pattern}, {}};
    }
    static TableRow PictureRowOf(int32_t r, int32_t g, int32_t b, const std::string& main,
                                 const std::string& overlay = "", int32_t overlayX = 0,
                                 int32_t overlayY = 0, int32_t offsetX = 0, int32_t offsetY = 0,
                                 int32_t parallaxX = 100, int32_t parallaxY = 100) {
        return TableRow{{main, overlay},
                        {r, g, b, offsetX, offsetY, parallaxX, parallaxY, overlayX, overlayY},
                        {}};
    }

    CStand* Stand(int position, int row, int entrance = 0, int frames = 0,
                  const ColourEffect& effect = {}) {
        return Add(std::make_unique<CStand>(manager, stands, position, row, entrance, frames,
                                            effect));
    }
    /// A background for row `number`, held as the stage's.
    CVisual* Background(int number, const ColourEffect& effect = {}) {
        CVisual* visual =
            Add(std::make_unique<CVisual>(manager, visuals, number, effect));
        manager.Stage().backgroundObject = visual;
        return visual;
    }
};

}  // namespace kovra::test
