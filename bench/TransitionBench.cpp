// Screen transitions on an 800 × 600 screen, each beside an opaque full-screen Blt measured in
// the same run:
//   Transition_Draw/N   one frame of class N half-way through (the label names it, with its
//                       kind); x_blt = over the Blt. Targets: the per-pixel classes ≤ 8,
//                       CTurnFade and CWaveFade ≤ 40 (about 2 ms)
//   Transition_Start    making a fade: the scene composed into its snapshot; x_blt = over the
//                       Blt (reported, no target)

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "BenchTiming.h"
#include "fs/CPack.h"
#include "gfx/CMemorySurface.h"
#include "gfx/CSurfaceManager.h"
#include "scene/CActionObject.h"
#include "scene/CAnimeManager.h"
#include "scene/CObjectManager.h"
#include "scene/PolarTables.h"
#include "scene/TransitionFactory.h"

namespace {

using namespace kovra;

constexpr int kWidth = 800, kHeight = 600;

/// A representative request of each class: a fade-in where the class has kinds, 1 s long.
struct Case {
    const char* label;
    TransitionRequest request;
};

TransitionRequest Request(TransitionClass transitionClass, int32_t kind,
                          std::vector<int32_t> parameters) {
    TransitionRequest request;
    request.transitionClass = transitionClass;
    request.kind = kind;
    for (int32_t value : parameters)
        request.parameters[static_cast<size_t>(request.count++)] = value;
    return request;
}

const std::vector<Case>& Cases() {
    using C = TransitionClass;
    static const std::vector<Case> cases = {
        {"CFade 0", Request(C::Fade, 0, {100, 0, 100, 100, 400, 300})},
        {"CCrossFade",
         Request(C::CrossFade, 0, {100, 0, 100, 100, 400, 300, 0, 100, 100, 400, 300})},
        {"CRuleCrossFade", Request(C::RuleCrossFade, 0, {100, 0})},
        {"CScrollCrossFade 1/5", Request(C::ScrollCrossFade, 0, {100, 1, 5})},
        {"CRuleFade 0", Request(C::RuleFade, 0, {100, 0})},
        {"CMosaicFade 0", Request(C::MosaicFade, 0, {100})},
        {"CCurtainFade 0", Request(C::CurtainFade, 0, {100})},
        {"CScrollFade 0/1", Request(C::ScrollFade, 0, {100, 1})},
        {"CTurnFade 0/0", Request(C::TurnFade, 0, {100, 0})},
        {"CWaveFade 0/5/4", Request(C::WaveFade, 0, {100, 5, 4})},
    };
    return cases;
}

/// A screen-sized scene picture, rule 0 (a diagonal gradient) and the curtain picture in the
/// archive set, and the Blt every figure is measured against.
struct Stage {
    std::string folder;
    CPack pack;
    CMemorySurfaceManager surfaces;
    CAnimeManager animes{surfaces, pack};
    CObjectManager manager{kWidth, kHeight};
    PolarTables polar{kWidth, kHeight};
    TransitionServices services{surfaces, pack, polar};
    CMemorySurface screen, picture;

    Stage() {
        char name[] = "/tmp/kovra-bench-transition-XXXXXX";
        folder = mkdtemp(name);
        std::vector<uint8_t> rule;
        std::vector<uint32_t> pixels;
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                rule.push_back(static_cast<uint8_t>((x + y) * 255 / (kWidth + kHeight - 2)));
                pixels.push_back(0xFF000000u | uint32_t(x & 0xFF) << 16 | uint32_t(y & 0xFF) << 8 |
                                 0x40);
            }
        }
        std::ofstream(folder + "/FadeFilter01.fil", std::ios::binary)
            .write(reinterpret_cast<const char*>(rule.data()),
                   static_cast<std::streamsize>(rule.size()));
        CMemorySurface curtain;
        curtain.Create(20, 20, 1);
        curtain.Clear(0xFF808080);
        curtain.SaveBmp24(folder + "/CurtainFade.bmp");
        pack.AddFolder(folder);
        manager.CreateWorkSurfaces(surfaces);
        manager.AddObject(
            std::make_unique<CActionObject>(manager, ActionObjectServices{surfaces, animes, pack},
                                            pixels, kWidth, kHeight, 0, 0, 0));
        manager.FlushAdditions();
        screen.Create(kWidth, kHeight, 1);
        picture.Create(kWidth, kHeight, 1);
    }
    ~Stage() {
        manager.DestroyAll();
        std::filesystem::remove_all(folder);
    }

    double SecondsPerBlt() {
        return bench::SecondsPerCall([this] {
            picture.Blt(screen, 0, 0, {0, 0, kWidth, kHeight}, 0, 256);
        });
    }
};

void Transition_Draw(benchmark::State& state) {
    const Case& c = Cases()[static_cast<size_t>(state.range(0))];
    Stage stage;
    CTransition* transition = MakeTransition(stage.manager, stage.services, c.request, true);
    stage.manager.FlushAdditions();
    for (int frame = 0; frame < 30; ++frame) transition->Update();  // half of its 60 frames
    const auto draw = [&] { transition->Draw(stage.screen, 0, 0); };
    for (auto _ : state) draw();
    state.SetLabel(c.label);
    state.counters["x_blt"] = bench::SecondsPerCall(draw) / stage.SecondsPerBlt();
}
BENCHMARK(Transition_Draw)->DenseRange(0, 9)->Unit(benchmark::kMicrosecond);

void Transition_Start(benchmark::State& state) {
    Stage stage;
    const TransitionRequest& fade = Cases()[0].request;
    // Made and let go at once, so the objects do not pile up.
    const auto start = [&] {
        MakeTransition(stage.manager, stage.services, fade, true)->Release();
        stage.manager.FlushAdditions();
        stage.manager.FlushDeletions();
    };
    for (auto _ : state) start();
    state.counters["x_blt"] = bench::SecondsPerCall(start) / stage.SecondsPerBlt();
}
BENCHMARK(Transition_Start)->Unit(benchmark::kMicrosecond);

}  // namespace
