// One frame of a scene of 1,000 idle objects (every layer kind, a few priorities): UpdateAll
// and ComposeScene onto an 800 × 600 memory screen, with effects and overlays on. The objects
// draw nothing, so the clear of the screen dominates; x_memset is the frame's time over a
// memset of the same 1,920,000 bytes measured in the same run. The figure with a
// screen-covering background skips the clear and leaves the cost of the passes themselves;
// Reference_ScreenClear is the clear alone. Target: under 50 µs per frame.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

#include "BenchTiming.h"
#include "gfx/CMemorySurface.h"
#include "scene/CObjectManager.h"

namespace {

using namespace kovra;

constexpr int kWidth = 800;
constexpr int kHeight = 600;

/// An object that neither moves nor draws anything.
class IdleObject : public CObject {
public:
    IdleObject(CObjectManager& manager, int32_t kind, int32_t priority, bool screenSized = false)
        : CObject(manager) {
        layerKind_ = kind;
        priority_ = priority;
        width_ = screenSized ? kWidth : 0;
        height_ = screenSized ? kHeight : 0;
    }
};

struct Scene {
    CObjectManager manager{kWidth, kHeight};
    CMemorySurface screen;
    std::vector<uint32_t> copy;  // memset destination

    Scene() : copy(static_cast<size_t>(kWidth) * kHeight) {
        screen.Create(kWidth, kHeight, 65537);
        const int32_t kinds[] = {1, 2, 4, 8, 16, 32};
        for (int i = 0; i < 1000; ++i) {
            manager.AddObject(
                std::make_unique<IdleObject>(manager, kinds[i % 6], 4100 + (i * 7) % 11));
        }
        manager.FlushAdditions();
        Frame();
    }
    void Frame() {
        manager.UpdateAll();
        manager.ComposeScene(screen, 0, 0, true, true);
    }
    void Memset() {
        std::memset(copy.data(), 0x5A, copy.size() * 4);
        benchmark::DoNotOptimize(copy.data());
    }
};

void Run(benchmark::State& state, Scene& scene) {
    for (auto _ : state) {
        scene.Frame();
        benchmark::ClobberMemory();
    }
    state.counters["x_memset"] =
        bench::SecondsPerCall([&] { scene.Frame(); }) / bench::SecondsPerCall([&] { scene.Memset(); });
}

void Reference_Memset(benchmark::State& state) {
    Scene scene;
    for (auto _ : state) scene.Memset();
}
BENCHMARK(Reference_Memset)->Unit(benchmark::kMicrosecond);

/// The clear alone (CSurface::Clear), the part of the frame that is the surface code's.
void Reference_ScreenClear(benchmark::State& state) {
    Scene scene;
    for (auto _ : state) {
        scene.screen.Clear(0xFF000000);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(Reference_ScreenClear)->Unit(benchmark::kMicrosecond);

void Frame_1000IdleObjects(benchmark::State& state) {
    Scene scene;
    Run(state, scene);
}
BENCHMARK(Frame_1000IdleObjects)->Unit(benchmark::kMicrosecond);

void Frame_1000IdleObjects_CoveredBackground(benchmark::State& state) {
    Scene scene;
    CObject* background = scene.manager.AddObject(
        std::make_unique<IdleObject>(scene.manager, layer_kind::kScene, 0, true));
    scene.manager.FlushAdditions();
    scene.manager.Stage().backgroundObject = background;
    Run(state, scene);
}
BENCHMARK(Frame_1000IdleObjects_CoveredBackground)->Unit(benchmark::kMicrosecond);

}  // namespace
