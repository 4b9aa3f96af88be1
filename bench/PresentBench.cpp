// The software present: the 800 × 600 screen scaled into a window's pixels. Each figure carries
// memcpy of the destination's bytes measured in the same run (memcpy_us) and the ratio to it
// (x_memcpy, below 1 is faster); the label gives the ratio the present must stay within.
// items_per_second is destination pixels.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "BenchTiming.h"
#include "platform/FrameScaler.h"

namespace {

using namespace kovra::platform;

constexpr int kWidth = 800;
constexpr int kHeight = 600;

const std::vector<uint32_t>& Screen() {
    static const std::vector<uint32_t> pixels = [] {
        std::vector<uint32_t> p(static_cast<size_t>(kWidth) * kHeight);
        std::mt19937 random(7);
        for (uint32_t& v : p) v = random();
        return p;
    }();
    return pixels;
}

/// Presents the screen into a window of width × height with the given scale mode.
void Present(benchmark::State& state, ScaleMode mode, int width, int height, const char* target,
             const ScaleKernels& kernels = ActiveScaleKernels()) {
    const size_t pixels = static_cast<size_t>(width) * static_cast<size_t>(height);
    std::vector<uint32_t> window(pixels), copy(pixels);
    const FrameView frame{Screen().data(), kWidth, kHeight, kWidth};
    const FrameTarget into{window.data(), width, height, width};
    const DisplayRect rect = ComputeDisplayRect(mode, kWidth, kHeight, width, height);
    FrameScaler scaler(kernels);
    auto present = [&] {
        scaler.Scale(frame, into, rect);
        benchmark::DoNotOptimize(window.data());
    };
    for (auto _ : state) {
        present();
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(pixels));
    const double memcpySeconds = kovra::bench::SecondsPerCall([&] {
        std::memcpy(copy.data(), window.data(), pixels * sizeof(uint32_t));
        benchmark::DoNotOptimize(copy.data());
    });
    state.counters["memcpy_us"] = memcpySeconds * 1e6;
    state.counters["x_memcpy"] = kovra::bench::SecondsPerCall(present) / memcpySeconds;
    state.SetLabel(std::string(kernels.name) + ", " + target);
}

// Whole factor 2: every pixel repeated into a 2 × 2 block.
void Present_1600x1200(benchmark::State& state) {
    Present(state, ScaleMode::Fit, 1600, 1200, "target: x_memcpy <= 2");
}
BENCHMARK(Present_1600x1200)->Unit(benchmark::kMicrosecond);

// Filtered: 1.28 on both axes.
void Present_1024x768(benchmark::State& state) {
    Present(state, ScaleMode::Fit, 1024, 768, "target: x_memcpy <= 6");
}
BENCHMARK(Present_1024x768)->Unit(benchmark::kMicrosecond);

// The same on processors without AVX2, which fall back to the SSE2 kernels.
void Present_1024x768_Sse2(benchmark::State& state) {
    if (const ScaleKernels* sse2 = Sse2ScaleKernels()) {
        Present(state, ScaleMode::Fit, 1024, 768, "baseline x86-64", *sse2);
    } else {
        state.SkipWithError("no SSE2 kernels in this build");
    }
}
BENCHMARK(Present_1024x768_Sse2)->Unit(benchmark::kMicrosecond);

// A full-HD screen: filtered at 1.8 into 1440 × 1080 between bars.
void Present_1920x1080(benchmark::State& state) {
    Present(state, ScaleMode::Fit, 1920, 1080, "filtered, 1440 x 1080 written");
}
BENCHMARK(Present_1920x1080)->Unit(benchmark::kMicrosecond);

}  // namespace
