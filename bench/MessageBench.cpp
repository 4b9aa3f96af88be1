// The message window, the backlog viewer and the frame that waits for a click, on the built
// demo game's system sprites, definition and faces, with the pinned font:
//   Message_Frame        one frame of an open window with a name plate, a face and a shown
//                        1,023-byte message of different kanji: UpdateAll, the progress step
//                        (waiting, no input) and the whole scene composed onto an 800 × 600
//                        memory screen; x_memcpy = over a memcpy of that screen.
//                        Target ≤ 0.5 ms on one core
//   Backlog_Open200      the backlog viewer made over 200 entries (named and unnamed, with
//                        faces, 80-300 bytes, some with ruby), its first frame, and its
//                        destruction. Target ≤ 5 ms. Rows off screen rasterise nothing:
//                        glyphs_rasterised counts the glyphs a first opening draws on an empty
//                        glyph cache, beside backlog_characters, the characters of all rows
//   Message_WaitingFrameAllocations
//                        the scene of Message_Frame waiting for a click; allocations_per_frame
//                        counts calls of operator new over 600 frames after a warm-up (malloc
//                        inside the C libraries is not seen). Target 0

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "BenchScene.h"
#include "BenchTiming.h"
#include "KanjiText.h"
#include "support/CountingAllocator.h"
#include "data/DefinitionTable.h"
#include "data/SystemDefinition.h"
#include "data/UserSettings.h"
#include "fs/CPack.h"
#include "gfx/CMemorySurface.h"
#include "gfx/CSurfaceManager.h"
#include "input/InputState.h"
#include "platform/GlyphRasterizer.h"
#include "platform/TextCodec.h"
#include "scene/CAnimeManager.h"
#include "scene/CObjectManager.h"
#include "script/ScriptState.h"
#include "text/BacklogQueue.h"
#include "text/CBackLogManager.h"
#include "text/GlyphCache.h"
#include "text/MessagePresenter.h"
#include "text/MessageProgress.h"
#include "text/QuietTextHost.h"
#include "text/TextConfig.h"
#include "text/WindowServices.h"

namespace {

using namespace kovra;

constexpr const char* kFontFile = bench::kPinnedFontFile;
constexpr int kWidth = 800, kHeight = 600;
constexpr int32_t kFaceRow = 1;
constexpr int kWaitingFrames = 600;

void Require(bool ok, const char* what) { bench::Require(ok, "bench_Message", what); }

std::string Sjis(std::string_view utf8) {
    std::string sjis;
    text::Utf8ToSjis(utf8, sjis);
    return sjis;
}

/// A window host for a scene nobody plays: nothing skips, faces show, no sound, no modal.
class QuietWindowHost final : public WindowHost {
public:
    bool Skipping() const override { return false; }
    bool FacesHidden() const override { return false; }
    void SwallowInput() override {}
    void ClampMascots(int32_t, int32_t, int32_t) override {}
    void PlaySystemSound(int32_t) override {}
    bool ModalOpen() const override { return false; }
};

/// The desktop rasteriser, counting the glyphs it draws.
class CountingRasterizer final : public platform::GlyphRasterizer {
public:
    bool Render(const platform::GlyphFont& font, uint16_t code, platform::GlyphImage& image) override {
        ++rendered;
        return inner_->Render(font, code, image);
    }
    std::vector<std::string> FaceList() override { return inner_->FaceList(); }

    int64_t rendered = 0;

private:
    std::unique_ptr<platform::GlyphRasterizer> inner_ = platform::MakeDesktopGlyphRasterizer(kFontFile);
};

/// The demo game's archives, definition and tables, and the engine's text and window services
/// over them, with an object manager and a memory screen of the game's size.
struct MessageScene {
    CPack pack;
    SystemDefinition definition;
    UserSettings userSettings;
    CMemorySurfaceManager surfaces;
    CAnimeManager animes{surfaces, pack};
    CountingRasterizer rasterizer;
    GlyphCache glyphs{&rasterizer};
    TextConfig textConfig;
    QuietTextHost textHost;
    TextServices text{surfaces, glyphs, pack, textConfig, textHost};
    WindowSettings windowSettings;
    QuietWindowHost windowHost;
    WindowServices windows{surfaces, pack, nullptr, definition, definition.GetTable(tableno::kFaces),
                           windowSettings, windowHost};
    CObjectManager objects{kWidth, kHeight};
    CMemorySurface screen;

    MessageScene() {
        const std::string folder = KOVRA_DEMO_DIR;
        for (const char* archive : {"Config.pac", "System.pac", "Face.pac"}) {
            Require(pack.Mount(folder + "/" + archive), "the demo game's archives do not mount");
        }
        const EntryOpener open = [this](std::string_view name, CFile& file) {
            return file.OpenEntry(pack, name);
        };
        Require(ReadSystemDefinition(open, "System.dat", definition) && LoadDefinitionTables(open, definition),
                "the demo game's definition does not read");
        userSettings.SetDefaults(definition);
        textConfig = MakeTextConfig(definition, userSettings);
        windows.sprites = LoadAnime(animes, "SystemSprite");
        Require(windows.sprites != nullptr, "the system sprite set does not load");
        Require(objects.CreateWorkSurfaces(surfaces) && screen.Create(kWidth, kHeight, 1), "no surfaces");
    }
    ~MessageScene() { objects.DestroyAll(); }

    void Compose() { objects.ComposeScene(screen, 0, 0, true, true); }
};

/// The demo's window with 葵 on the name plate, her face and a shown message, waiting for a
/// click.
struct WaitingMessage : MessageScene {
    MessagePresenter presenter{objects, windows, text};
    MessageProgress progress{presenter, textHost};
    ProgressInput waiting;
    ProgressSettings progressSettings;

    WaitingMessage() {
        waiting.reading = true;
        presenter.OpenWindow(0);
        presenter.ShowMessage(Sjis("葵"), bench::KanjiText(511) + ".", 0, kFaceRow);
        textHost.SetScriptState(scriptstate::kAdvanceInput);
        // Until the window has faded in and the message has typed out.
        for (int i = 0; i < 20000 && !Settled(); ++i) Frame();
        Require(Settled() && presenter.Face() && presenter.NameText(), "the message does not settle");
        for (int i = 0; i < 60; ++i) Frame();
    }
    bool Settled() const {
        const CString* message = presenter.Text();
        return message && message->State() == text_state::kShown &&
               presenter.Window()->State() == visibility::kOpen;
    }
    void Frame() {
        objects.UpdateAll();
        progress.Step(waiting, progressSettings, false);
        objects.FlushAdditions();
        objects.FlushDeletions();
        Compose();
    }
};

void Message_Frame(benchmark::State& state) {
    WaitingMessage scene;
    for (auto _ : state) scene.Frame();
    std::vector<uint8_t> pixels(size_t{kWidth} * kHeight * 4, 0x40), copy(pixels.size());
    state.counters["x_memcpy"] = bench::SecondsPerCall([&] { scene.Frame(); }, 32) /
                                 bench::SecondsPerCall([&] {
                                     std::memcpy(copy.data(), pixels.data(), copy.size());
                                     benchmark::DoNotOptimize(copy.data());
                                 }, 32);
}
BENCHMARK(Message_Frame)->Unit(benchmark::kMicrosecond);

void Message_WaitingFrameAllocations(benchmark::State& state) {
    WaitingMessage scene;
    for (int i = 0; i < 60; ++i) scene.Frame();
    long counted = 0;
    for (auto _ : state) {
        test::CountingAllocations counting;
        for (int i = 0; i < kWaitingFrames; ++i) scene.Frame();
        counted += counting.Count();
    }
    state.counters["allocations_per_frame"] =
        double(counted) / (double(state.iterations()) * kWaitingFrames);
}
BENCHMARK(Message_WaitingFrameAllocations)->Unit(benchmark::kMillisecond);

/// 200 entries, oldest first: every other one named 【葵】 with her face, lengths running
/// through 80-300 bytes, every fifth with ruby. Returns the characters they hold.
int64_t FillBacklog(BacklogQueue& queue) {
    const std::string name = Sjis("【葵】") + "@n";
    const std::string ruby = Sjis("@r湖畔@こはん@");
    int64_t characters = 0;
    size_t first = 0;
    for (int i = 0; i < 200; ++i) {
        const bool named = i % 2 == 0;
        std::string entry = named ? name : "";
        if (i % 5 == 0) {
            entry += ruby;
            characters += 5;
        }
        const size_t bytes = 80 + size_t(i) * 37 % 221;
        const size_t kanji = (bytes - std::min(bytes, entry.size())) / 2;
        entry += bench::KanjiText(kanji, first);
        first = (first + kanji) % 2000;
        characters += int64_t(kanji) + (named ? 4 : 0);
        queue.Add({named ? 0 : -1, named ? kFaceRow : -1, entry}, 200);
    }
    return characters;
}

void Backlog_Open200(benchmark::State& state) {
    MessageScene scene;
    BacklogQueue queue;
    const int64_t characters = FillBacklog(queue);
    InputState input;
    input.cursorShown = false;
    const auto open = [&](const TextServices& text) {
        scene.objects.AddObject(
            std::make_unique<CBackLogManager>(scene.objects, scene.windows, text, queue, input));
        scene.objects.FlushAdditions();
        scene.objects.UpdateAll();
        scene.objects.FlushAdditions();
        scene.Compose();
        scene.objects.DestroyAll();
    };
    for (auto _ : state) open(scene.text);

    GlyphCache empty(&scene.rasterizer);
    const int64_t before = scene.rasterizer.rendered;
    open(TextServices{scene.surfaces, empty, scene.pack, scene.textConfig, scene.textHost});
    state.counters["glyphs_rasterised"] = double(scene.rasterizer.rendered - before);
    state.counters["backlog_characters"] = double(characters);
}
BENCHMARK(Backlog_Open200)->Unit(benchmark::kMillisecond);

}  // namespace
