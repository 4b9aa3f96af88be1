// Backgrounds and standing characters, each beside the plain surface operation it is built on,
// measured in the same run:
//   Stand_ChangeRowFrame  one frame of a 400 × 600 character cross-fading between two poses;
//                         x_plain = over the same character drawn without a cross-fade (≤ 3)
//   Stand_Rebuild         composing a two-part 400 × 600 character (body, face, outline);
//                         x_blt = over one opaque Blt of that size (≤ 4)
//   Visual_Zoomed         a full-screen background zoomed to 120 %; x_stretch = over StretchBlt
//                         of the same picture into the same rectangle (≤ 1.1)

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "BenchTiming.h"
#include "data/DefinitionTable.h"
#include "fs/CPack.h"
#include "gfx/CMemorySurface.h"
#include "gfx/CSurfaceManager.h"
#include "scene/AnimeFile.h"
#include "scene/CObjectManager.h"
#include "scene/CStand.h"
#include "scene/CVisual.h"

namespace {

using namespace kovra;

constexpr int kWidth = 800, kHeight = 600;
constexpr int kStandWidth = 400, kStandHeight = 600;

/// A picture of `width` × `height` whose pixels are `colour(x, y)`, written as PNG.
template <class Colour>
void WritePicture(const std::string& path, int width, int height, Colour colour) {
    CMemorySurface picture;
    picture.Create(width, height, 1);
    std::vector<uint32_t> pixels;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) pixels.push_back(colour(x, y));
    }
    picture.WritePixelsFromArray(pixels, nullptr);
    picture.SavePng(path, true);
}

/// Two poses of a 400 × 600 character (an oval body, a face) and a full-screen background.
struct Stage {
    std::string folder;
    CPack pack;
    CMemorySurfaceManager surfaces;
    CAnimeManager animes{surfaces, pack};
    CObjectManager manager{kWidth, kHeight};
    ActionObjectServices services{surfaces, animes, pack};
    Table faces, pictures;
    CMemorySurface screen;

    Stage() {
        char name[] = "/tmp/kovra-bench-stage-XXXXXX";
        folder = mkdtemp(name);
        const auto oval = [](uint32_t colour) {
            return [colour](int x, int y) {
                const double dx = (x - 200) / 190.0, dy = (y - 300) / 295.0;
                return dx * dx + dy * dy <= 1 ? colour : 0u;
            };
        };
        WritePicture(folder + "/body.png", kStandWidth, kStandHeight, oval(0xFF3060C0));
        WritePicture(folder + "/pose.png", kStandWidth, kStandHeight, oval(0xFF30A060));
        WritePicture(folder + "/face.png", 120, 120, [](int x, int) {
            return x % 7 == 0 ? 0x80FFFFFFu : 0xFFE0C0A0u;
        });
        WritePicture(folder + "/bg.png", kWidth, kHeight, [](int x, int y) {
            return 0xFF000000u | uint32_t(x & 0xFF) << 16 | uint32_t(y & 0xFF) << 8 | 0x40;
        });
        AnimeData anime;
        anime.header = "SPM VER-2.00";
        anime.trackCount = 1;
        anime.pictureNames = {"body.png", "pose.png", "face.png"};
        for (uint32_t body : {0u, 1u}) {
            AnimePattern p;
            p.width = kStandWidth;
            p.height = kStandHeight;
            p.parts.push_back({body, {-200, -600, 200, 0}, 0, 0, {0, 0, 400, 600}, 0, 256, 0});
            p.parts.push_back({2, {-60, -520, 60, -400}, 0, 0, {0, 0, 120, 120}, 0, 256, 0});
            anime.patterns.push_back(p);
        }
        anime.motions.push_back({"still", 0, 0, {{0, {0}}}});
        const std::vector<uint8_t> bytes = EncodeAnime(anime);
        FILE* file = std::fopen((folder + "/stand.spm").c_str(), "wb");
        std::fwrite(bytes.data(), 1, bytes.size(), file);
        std::fclose(file);
        pack.AddFolder(folder);
        faces.rows = {TableRow{{"", "", "stand.spm"}, {0, 0}, {}},
                      TableRow{{"", "", "stand.spm"}, {0, 1}, {}}};
        pictures.rows = {TableRow{{"bg.png", ""}, {255, 255, 255, 0, 0, 100, 100, 0, 0}, {}}};
        screen.Create(kWidth, kHeight, 65537);
    }
    ~Stage() {
        manager.DestroyAll();
        std::filesystem::remove_all(folder);
    }

    CStand* Stand(int row) {
        CStand* stand = manager.AddObject(std::make_unique<CStand>(
            manager, StandServices{services, faces, 0, 200}, 28, row, 0, 0, ColourEffect{}));
        manager.FlushAdditions();
        return stand;
    }
};

void Stand_ChangeRowFrame(benchmark::State& state) {
    Stage stage;
    CStand* changing = stage.Stand(0);
    changing->ChangeRow(1, 1000000, {});  // never finishes: every frame cross-fades
    CStand* plain = stage.Stand(0);
    const auto frame = [&] { changing->Draw(stage.screen, 0, 0); };
    for (auto _ : state) frame();
    state.counters["x_plain"] = bench::SecondsPerCall(frame) /
                                bench::SecondsPerCall([&] { plain->Draw(stage.screen, 0, 0); });
}
BENCHMARK(Stand_ChangeRowFrame)->Unit(benchmark::kMicrosecond);

void Stand_Rebuild(benchmark::State& state) {
    Stage stage;
    CStand* stand = stage.Stand(0);
    const auto rebuild = [&] { stand->RebuildStand({}); };
    for (auto _ : state) rebuild();
    CMemorySurface body, target;
    body.Create(kStandWidth, kStandHeight, 1);
    target.Create(kStandWidth, kStandHeight, 1);
    state.counters["x_blt"] = bench::SecondsPerCall(rebuild) / bench::SecondsPerCall([&] {
        body.Blt(target, 0, 0, {0, 0, kStandWidth, kStandHeight}, 0, 256);
    });
}
BENCHMARK(Stand_Rebuild)->Unit(benchmark::kMicrosecond);

void Visual_Zoomed(benchmark::State& state) {
    Stage stage;
    CVisual* visual = stage.manager.AddObject(std::make_unique<CVisual>(
        stage.manager, VisualServices{stage.services, stage.pictures}, 0, ColourEffect{}));
    visual->Execute(MakeCommand(action::kScale, {0, 0, 307, 307}));
    const auto draw = [&] { visual->Draw(stage.screen, 0, 0); };
    for (auto _ : state) draw();
    // The rectangle the visual computes about its pivot in the middle of the screen.
    const auto side = [](int pivot, int length) {
        return std::pair{pivot - pivot * 307 / 256, pivot + (length - pivot) * 307 / 256};
    };
    const auto [left, right] = side(kWidth / 2, kWidth);
    const auto [top, bottom] = side(kHeight / 2, kHeight);
    CMemorySurface picture;
    picture.Create(kWidth, kHeight, 1);
    state.counters["x_stretch"] = bench::SecondsPerCall(draw) / bench::SecondsPerCall([&] {
        picture.StretchBlt(stage.screen, {left, top, right, bottom}, {0, 0, kWidth, kHeight}, 0, 0);
    });
}
BENCHMARK(Visual_Zoomed)->Unit(benchmark::kMicrosecond);

}  // namespace
