// Surface operations on a full 800 × 600 screen. Each figure carries two ratios measured in the
// same run: to memcpy of the same number of bytes (x_memcpy) and to pixman's equivalent
// operator on the same pixels (x_pixman); below 1 is faster. items_per_second is pixels.

#include <benchmark/benchmark.h>
#include <pixman.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <functional>
#include <random>
#include <vector>

#include "BenchTiming.h"
#include "gfx/CMemorySurface.h"

namespace {

using namespace kovra;

// Times surface operations on one shared 800 × 600 screen, each against memcpy and, where one
// exists, pixman doing the same work. Screen keeps the CMemorySurfaces and pixman images that wrap
// their pixel memory, so both paths read and write the same buffers. Run times the engine callable
// in the benchmark loop, records pixel throughput, then uses bench::SecondsPerCall to turn memcpy
// and pixman timings into ratios. Shared() builds one Screen on first use that every benchmark
// reuses, so a benchmark that sets a pixman transform clears it again before returning.
constexpr int kWidth = 800;
constexpr int kHeight = 600;
constexpr int kPixels = kWidth * kHeight;

// Each pixman image wraps the pixels of a surface and does not own them, so the surfaces must
// outlive the images; the destructor body unrefs the images before the member surfaces are
// destroyed.
struct Screen {
    CMemorySurface source;
    CMemorySurface half;  // 400 × 300, for the doubling stretch
    CMemorySurface target;
    std::vector<uint32_t> copy;  // memcpy destination
    pixman_image_t* pixSource = nullptr;
    pixman_image_t* pixHalf = nullptr;
    pixman_image_t* pixTarget = nullptr;

    Screen() : copy(kPixels) {
        source.Create(kWidth, kHeight, 1);
        half.Create(kWidth / 2, kHeight / 2, 1);
        target.Create(kWidth, kHeight, 65537);
        // Every alpha value, so the blend paths do real work on most pixels.
        std::mt19937 random(3);
        std::vector<uint32_t> pixels(kPixels);
        for (uint32_t& p : pixels) p = random();
        source.WritePixelsFromArray(pixels, nullptr);
        half.WritePixelsFromArray(pixels, nullptr);
        target.Clear(0xFF336699);
        auto wrap = [](const CSurface& s) {
            const PixelView& v = s.View();
            // pixman wants the stride in bytes, so the pitch, counted in 32-bit pixels, is
            // multiplied by 4.
            return pixman_image_create_bits(PIXMAN_a8r8g8b8, v.width, v.height, v.pixels,
                                            v.pitch * 4);
        };
        pixSource = wrap(source);
        pixHalf = wrap(half);
        pixTarget = wrap(target);
    }
    ~Screen() {
        pixman_image_unref(pixSource);
        pixman_image_unref(pixHalf);
        pixman_image_unref(pixTarget);
    }
    void Memcpy() {
        // kPixels × 4 bytes is 1,920,000 bytes, one 32-bit pixel each; DoNotOptimize keeps the
        // copy from being dropped as unused.
        std::memcpy(copy.data(), source.View().pixels, kPixels * 4);
        benchmark::DoNotOptimize(copy.data());
    }
};

Screen& Shared() {
    static Screen screen;
    return screen;
}

void Run(benchmark::State& state, const std::function<void()>& kovra,
         const std::function<void()>& pixman) {
    Screen& screen = Shared();
    for (auto _ : state) {
        kovra();
        // Makes the surface writes count as observed so the compiler cannot fold iterations
        // together.
        benchmark::ClobberMemory();
    }
    // Throughput counts pixels: each iteration adds 480,000.
    state.SetItemsProcessed(state.iterations() * kPixels);
    double own = bench::SecondsPerCall(kovra);
    state.counters["x_memcpy"] = own / bench::SecondsPerCall([&] { screen.Memcpy(); });
    // Reference_Memcpy passes nullptr, giving an empty std::function, so it reports no x_pixman
    // ratio.
    if (pixman) state.counters["x_pixman"] = own / bench::SecondsPerCall(pixman);
}

const Rect kWhole{0, 0, kWidth, kHeight};

void Reference_Memcpy(benchmark::State& state) {
    Screen& s = Shared();
    Run(state, [&] { s.Memcpy(); }, nullptr);
}
BENCHMARK(Reference_Memcpy)->Unit(benchmark::kMicrosecond);

void Blt_Opaque(benchmark::State& state) {
    Screen& s = Shared();
    Run(
        state, [&] { s.source.BltWhole(s.target, 0, 0, mode::kCopy, 0); },
        [&] {
            pixman_image_composite32(PIXMAN_OP_SRC, s.pixSource, nullptr, s.pixTarget, 0, 0, 0, 0,
                                     0, 0, kWidth, kHeight);
        });
}
BENCHMARK(Blt_Opaque)->Unit(benchmark::kMicrosecond);

void AlphaBlt_Mode0(benchmark::State& state) {
    Screen& s = Shared();
    Run(
        state, [&] { s.source.AlphaBltWhole(s.target, 0, 0, mode::kCopy, 0); },
        [&] {
            pixman_image_composite32(PIXMAN_OP_OVER, s.pixSource, nullptr, s.pixTarget, 0, 0, 0, 0,
                                     0, 0, kWidth, kHeight);
        });
}
BENCHMARK(AlphaBlt_Mode0)->Unit(benchmark::kMicrosecond);

void AlphaBlt_Mode128(benchmark::State& state) {
    Screen& s = Shared();
    // A mask alpha of 0xA0A0 is 160 of 255, the same opacity as the 160 given to the kBlend call.
    pixman_color_t half{0, 0, 0, 0xA0A0};
    pixman_image_t* mask = pixman_image_create_solid_fill(&half);
    Run(
        state, [&] { s.source.AlphaBltWhole(s.target, 0, 0, mode::kBlend, 160); },
        [&] {
            pixman_image_composite32(PIXMAN_OP_OVER, s.pixSource, mask, s.pixTarget, 0, 0, 0, 0, 0,
                                     0, kWidth, kHeight);
        });
    pixman_image_unref(mask);
}
BENCHMARK(AlphaBlt_Mode128)->Unit(benchmark::kMicrosecond);

void StretchBlt_Double(benchmark::State& state) {
    Screen& s = Shared();
    pixman_transform_t scale;
    // pixman maps destination coordinates to source ones, so a scale of 0.5 reads the 400 × 300
    // half picture at half speed and doubles it to fill 800 × 600, matching the StretchBlt from
    // {0, 0, 400, 300} to the whole screen.
    pixman_transform_init_scale(&scale, pixman_double_to_fixed(0.5), pixman_double_to_fixed(0.5));
    pixman_image_set_transform(s.pixHalf, &scale);
    pixman_image_set_filter(s.pixHalf, PIXMAN_FILTER_NEAREST, nullptr, 0);
    Run(
        state, [&] { s.half.StretchBlt(s.target, kWhole, {0, 0, kWidth / 2, kHeight / 2}, 0, 0); },
        [&] {
            pixman_image_composite32(PIXMAN_OP_SRC, s.pixHalf, nullptr, s.pixTarget, 0, 0, 0, 0, 0,
                                     0, kWidth, kHeight);
        });
    // The shared pixHalf would otherwise stay scaled for any later benchmark.
    pixman_image_set_transform(s.pixHalf, nullptr);
}
BENCHMARK(StretchBlt_Double)->Unit(benchmark::kMicrosecond);

void RotateBlt_30Degrees(benchmark::State& state) {
    Screen& s = Shared();
    const double angle = 30.0 * 3.14159265358979 / 180.0;
    pixman_transform_t turn;
    pixman_transform_init_rotate(&turn, pixman_double_to_fixed(std::cos(angle)),
                                 pixman_double_to_fixed(std::sin(angle)));
    // About the screen's centre: source = R × (destination − c) + c.
    const double cx = kWidth / 2.0, cy = kHeight / 2.0;
    // With cos 30° ≈ 0.866 and sin 30° = 0.5, the translation is 400 − (346.4 − 150) ≈ 203.6 and,
    // below, 300 − (200 + 259.8) ≈ −159.8.
    turn.matrix[0][2] = pixman_double_to_fixed(cx - (std::cos(angle) * cx - std::sin(angle) * cy));
    turn.matrix[1][2] = pixman_double_to_fixed(cy - (std::sin(angle) * cx + std::cos(angle) * cy));
    pixman_image_set_transform(s.pixSource, &turn);
    pixman_image_set_filter(s.pixSource, PIXMAN_FILTER_NEAREST, nullptr, 0);
    // The engine's angle is 65536 units per full turn, so 30° is 65536 × 30 / 360 = 5461 by
    // integer division.
    const draw::Rotation rotation{kWidth / 2, kHeight / 2, 65536 * 30 / 360, 0, 0};
    Run(
        state, [&] { s.source.RotateBlt(s.target, kWhole, kWhole, rotation, 0, 0); },
        [&] {
            pixman_image_composite32(PIXMAN_OP_SRC, s.pixSource, nullptr, s.pixTarget, 0, 0, 0, 0,
                                     0, 0, kWidth, kHeight);
        });
    // Clears the rotation from the shared pixSource so the Blt and AlphaBlt comparisons are not
    // affected.
    pixman_image_set_transform(s.pixSource, nullptr);
}
BENCHMARK(RotateBlt_30Degrees)->Unit(benchmark::kMicrosecond);

void FillRect_Mode128(benchmark::State& state) {
    Screen& s = Shared();
    // Premultiplied colour at half opacity for pixman's OVER.
    pixman_color_t colour{0x4040, 0x2020, 0x6060, 0x8080};
    pixman_rectangle16_t whole{0, 0, kWidth, kHeight};
    Run(
        state, [&] { s.target.FillRect(0, 0, kWidth, kHeight, 0x00804020, mode::kBlend, 128); },
        [&] { pixman_image_fill_rectangles(PIXMAN_OP_OVER, s.pixTarget, &colour, 1, &whole); });
}
BENCHMARK(FillRect_Mode128)->Unit(benchmark::kMicrosecond);

}  // namespace
