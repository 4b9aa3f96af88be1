// The choice menu on the built demo game's system sprites and definition, with the pinned
// font:
//   Choice_Open16        a menu of 16 choices of 31 different kanji each (63 bytes, the
//                        widest button): the layout, 32 button surfaces tiled from the
//                        sprites, the first update (every button opens at once with the
//                        choice delay off, making the 16 labels), and the menu's release.
//                        x_memcpy = over a memcpy of the 32 surfaces' bytes. Target ≤ 2 ms
//   Choice_OpenFrameAllocations
//                        that menu open, the pointer moving over it so the selection and the
//                        glow change: UpdateAll and the composed scene; allocations_per_frame
//                        counts calls of operator new over 600 frames after a warm-up (malloc
//                        inside the C libraries is not seen). Target 0

#include <benchmark/benchmark.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "BenchScene.h"
#include "BenchTiming.h"
#include "KanjiText.h"
#include "data/DefinitionTable.h"
#include "data/SettingOffsets.h"
#include "data/SystemDefinition.h"
#include "data/UserSettings.h"
#include "fs/CFile.h"
#include "fs/CPack.h"
#include "gfx/CMemorySurface.h"
#include "gfx/CSurfaceManager.h"
#include "input/InputState.h"
#include "platform/GlyphRasterizer.h"
#include "scene/CAnimeManager.h"
#include "scene/CObjectManager.h"
#include "support/CountingAllocator.h"
#include "text/GlyphCache.h"
#include "text/QuietTextHost.h"
#include "text/TextConfig.h"
#include "ui/ChoiceMenus.h"

namespace {

using namespace kovra;

constexpr const char* kFontFile = bench::kPinnedFontFile;
constexpr int kWidth = 800, kHeight = 600;
constexpr int kOpenFrames = 600;
constexpr int kChoices = 16;

void Require(bool ok, const char* what) { bench::Require(ok, "bench_Choice", what); }

/// A game that takes no decision anywhere: playing, no sound, nothing remembered.
class QuietChoiceHost final : public ChoiceHost {
public:
    uint32_t GameMode() const override { return 1; }
    void PlaySystemSound(int32_t) override {}
    bool WasChosen(int32_t slot) const override { return slot % 2 != 0; }
    void MarkChosen(int32_t) override {}
    void StoreResult(int32_t) override {}
    void AddBacklogSummary(std::string) override {}
    void TakeChoiceSnapshot() override {}
    bool MessageWindowExists() const override { return false; }
    bool InGalleryReplay() const override { return false; }
    void RunButtonCallback(int32_t, int32_t) override {}
    void EndButtonWait() override {}
};

struct ChoiceScene {
    CPack pack;
    SystemDefinition definition;
    UserSettings userSettings;
    CMemorySurfaceManager surfaces;
    CAnimeManager animes{surfaces, pack};
    std::unique_ptr<platform::GlyphRasterizer> rasterizer =
        platform::MakeDesktopGlyphRasterizer(kFontFile);
    GlyphCache glyphs{rasterizer.get()};
    TextConfig textConfig;
    QuietTextHost textHost;
    TextServices text{surfaces, glyphs, pack, textConfig, textHost};
    InputState input;
    QuietChoiceHost host;
    NoScriptButtons buttons;
    CObjectManager objects{kWidth, kHeight};
    CMemorySurface screen;
    std::unique_ptr<ChoiceMenus> menus;
    std::array<std::string, kChoices> texts;

    ChoiceScene() {
        const std::string folder = KOVRA_DEMO_DIR;
        for (const char* archive : {"Config.pac", "System.pac"}) {
            Require(pack.Mount(folder + "/" + archive), "the demo game's archives do not mount");
        }
        const EntryOpener open = [this](std::string_view name, CFile& file) {
            return file.OpenEntry(pack, name);
        };
        Require(ReadSystemDefinition(open, "System.dat", definition) &&
                    LoadDefinitionTables(open, definition),
                "the demo game's definition does not read");
        userSettings.SetDefaults(definition);
        userSettings.Set(settings::kMenuEffectsOff, 1);
        textConfig = MakeTextConfig(definition, userSettings);
        AnimePtr sprites = LoadAnime(animes, "SystemSprite");
        Require(sprites != nullptr, "the system sprite set does not load");
        Require(objects.CreateWorkSurfaces(surfaces) && screen.Create(kWidth, kHeight, 1),
                "no surfaces");
        menus = std::make_unique<ChoiceMenus>(
            objects, ChoiceServices{surfaces, sprites, definition, text, userSettings, input, host},
            buttons);
        for (int slot = 0; slot < kChoices; ++slot) {
            texts[static_cast<size_t>(slot)] =
                bench::KanjiText(31, static_cast<size_t>(slot) * 31) + "a";
        }
        input.cursorShown = true;
    }
    ~ChoiceScene() { objects.DestroyAll(); }

    void Open() {
        menus->OpenChoices(texts);
        objects.FlushAdditions();
        objects.UpdateAll();
        objects.FlushAdditions();
    }
    void Frame() {
        objects.UpdateAll();
        objects.FlushAdditions();
        objects.FlushDeletions();
        objects.ComposeScene(screen, 0, 0, true, true);
    }
    /// The bytes of the 32 button surfaces.
    size_t SurfaceBytes() const {
        size_t bytes = 0;
        for (int slot = 0; slot < kChoices; ++slot) {
            const CSelectMenu* button = menus->Choices()->Button(slot);
            for (const SurfacePtr& s : {button->NormalSurface(), button->HotSurface()}) {
                bytes += size_t(s->GetWidth()) * size_t(s->GetHeight()) * 4;
            }
        }
        return bytes;
    }
};

void Choice_Open16(benchmark::State& state) {
    ChoiceScene scene;
    const auto open = [&] {
        scene.Open();
        scene.objects.DestroyAll();
    };
    for (auto _ : state) open();
    scene.Open();
    Require(scene.menus->Choices() && scene.menus->Choices()->Button(15)->Label(),
            "the menu does not open");
    std::vector<uint8_t> pixels(scene.SurfaceBytes(), 0x40), copy(pixels.size());
    scene.objects.DestroyAll();
    state.counters["x_memcpy"] = bench::SecondsPerCall(open, 16) /
                                 bench::SecondsPerCall(
                                     [&] {
                                         std::memcpy(copy.data(), pixels.data(), copy.size());
                                         benchmark::DoNotOptimize(copy.data());
                                     },
                                     16);
}
BENCHMARK(Choice_Open16)->Unit(benchmark::kMillisecond);

void Choice_OpenFrameAllocations(benchmark::State& state) {
    ChoiceScene scene;
    scene.Open();
    const auto frame = [&](int i) {
        // Down the column and back: over every button, and between them.
        scene.input.mouseX = 400;
        scene.input.mouseY = 20 + (i * 7) % 560;
        scene.Frame();
    };
    for (int i = 0; i < 120; ++i) frame(i);
    Require(scene.menus->Choices()->State() == visibility::kOpen, "the menu does not settle");
    long counted = 0;
    for (auto _ : state) {
        test::CountingAllocations counting;
        for (int i = 0; i < kOpenFrames; ++i) frame(i);
        counted += counting.Count();
    }
    state.counters["allocations_per_frame"] =
        double(counted) / (double(state.iterations()) * kOpenFrames);
}
BENCHMARK(Choice_OpenFrameAllocations)->Unit(benchmark::kMillisecond);

}  // namespace
