// One composed frame of a demo-like scene onto an 800 × 600 memory screen: an opaque
// background, two 500 × 600 characters drawn through their alpha, an 800 × 170 translucent
// message window, 30 rotated and scaled sprites and a few overlay icons. Plain, with each
// screen effect alone, and with zoom, colour, wave and trails together. x_memcpy is the
// frame's time over a memcpy of one screen (1,920,000 bytes) measured in the same run;
// added_x_memcpy is what the effect adds to the plain frame, in the same unit.
// Targets: plain under 2 ms, zoom + colour + wave + trails under 4 ms, on one core.

#include <benchmark/benchmark.h>

#include <cstring>
#include <functional>
#include <memory>
#include <vector>

#include "BenchTiming.h"
#include "gfx/CMemorySurface.h"
#include "gfx/CSurfaceManager.h"
#include "scene/CObjectManager.h"
#include "scene/ScreenEffects.h"

namespace {

using namespace kovra;

constexpr int kWidth = 800;
constexpr int kHeight = 600;

// A solid colour with 4-row stripes every 16 rows, starting at row 0. A 600-row picture therefore
// gets 38 stripes, at rows 0, 16, …, 592.
std::shared_ptr<CSurface> Picture(int width, int height, uint32_t colour, uint32_t stripe) {
    auto picture = std::make_shared<CMemorySurface>();
    picture->Create(width, height, 0);
    picture->Clear(colour);
    for (int y = 0; y < height; y += 16)
        picture->FillRect(0, y, width, y + 4, stripe, mode::kCopy, 0);
    return picture;
}

/// A picture at a place, opaque or through its alpha, optionally turned and scaled about its
/// centre.
class PictureObject : public CObject {
public:
    PictureObject(CObjectManager& manager, std::shared_ptr<CSurface> picture, int x, int y,
                  int32_t kind, bool alpha, int angle = 0, int scale = 256)
        : CObject(manager),
          picture_(std::move(picture)),
          alpha_(alpha),
          angle_(angle),
          scale_(scale) {
        x_ = x;
        y_ = y;
        layerKind_ = kind;
        // The size is taken from the picture, so Draw's centre and scaled box follow the picture
        // itself.
        width_ = picture_->GetWidth();
        height_ = picture_->GetHeight();
    }
    // With angle 0 and scale 256, the picture is blitted whole, opaque or through its alpha.
    // Otherwise it is rotated into a box centred on the picture's own centre.
    void Draw(CSurface& target, int x, int y) override {
        const int left = x + x_, top = y + y_;
        if (angle_ == 0 && scale_ == 256) {
            if (alpha_) {
                picture_->AlphaBltWhole(target, left, top, mode::kCopy, 0);
            } else {
                picture_->BltWhole(target, left, top, mode::kCopy, 0);
            }
            return;
        }
        const int cx = left + width_ / 2, cy = top + height_ / 2;
        // Half the scaled size: width × scale / 256 / 2 in one division. A 64-pixel sprite at
        // scale 200 gives 64 × 200 / 512 = 25, a 50-pixel box.
        const int hw = width_ * scale_ / 512, hh = height_ * scale_ / 512;
        picture_->AlphaRotateBlt(target, {cx - hw, cy - hh, cx + hw, cy + hh},
                                 {0, 0, width_, height_}, {cx, cy, angle_, 0, 0}, mode::kCopy, 0);
    }

private:
    std::shared_ptr<CSurface> picture_;
    bool alpha_;
    int angle_, scale_;
};

// Builds the layered scene once: background, two characters, 30 sprites, the window and 6 icons.
// It also holds a screen-sized memcpy reference, so ratios use the same machine and run.
struct Scene {
    CMemorySurfaceManager surfaces;
    CObjectManager manager{kWidth, kHeight};
    CMemorySurface screen;
    platform::Random random;
    ScreenEffects effects{random};
    // Both hold 800 × 600 words, the screen's 1,920,000 bytes; source keeps a fixed fill pattern.
    std::vector<uint32_t> source, copy;  // memcpy reference

    Scene()
        : source(static_cast<size_t>(kWidth) * kHeight, 0x5A5A5A5A),
          copy(static_cast<size_t>(kWidth) * kHeight) {
        manager.CreateWorkSurfaces(surfaces);
        screen.Create(kWidth, kHeight, 65537);
        effects.Reset(kWidth, kHeight);
        CObject* background =
            Add(Picture(kWidth, kHeight, 0xFF406080, 0xFF507090), 0, 0, layer_kind::kScene, false);
        manager.Stage().backgroundObject = background;
        Add(Picture(500, 600, 0xC0A06040, 0x00000000), -80, 0, layer_kind::kScene, true);
        Add(Picture(500, 600, 0xE04060A0, 0x80FFFFFF), 380, 0, layer_kind::kScene, true);
        for (int i = 0; i < 30; ++i) {
            // A 10 × 3 grid, 76 px apart across and 120 down. Angles step by 2000 from 1000, and
            // scale runs 200..316, with i = 29 giving 200 + 116.
            Add(Picture(64, 64, 0xFFE0C020, 0x80FF0000), 20 + (i % 10) * 76, 40 + (i / 10) * 120,
                layer_kind::kScene, true, 1000 + i * 2000, 200 + i * 4);
        }
        Add(Picture(kWidth, 170, 0xA0102040, 0xA0203060), 0, kHeight - 170, layer_kind::kWindow,
            true);
        for (int i = 0; i < 6; ++i) {
            Add(Picture(48, 48, 0xFF20C080, 0xFFFFFFFF), 500 + i * 50, 400, layer_kind::kSystem,
                true);
        }
        // The constructor flushes additions itself, because Frame never does.
        manager.FlushAdditions();
    }
    CObject* Add(std::shared_ptr<CSurface> picture, int x, int y, int32_t kind, bool alpha,
                 int angle = 0, int scale = 256) {
        return manager.AddObject(std::make_unique<PictureObject>(manager, std::move(picture), x, y,
                                                                 kind, alpha, angle, scale));
    }
    // Each frame advances the effects one step and publishes them to the stage before composing,
    // using the effects' camera offset as the scene's origin.
    void Frame() {
        effects.Advance({});
        effects.Publish(manager.Stage());
        manager.ComposeScene(screen, effects.CameraX(), effects.CameraY(), true, true);
    }
    void Memcpy() {
        std::memcpy(copy.data(), source.data(), copy.size() * 4);
        benchmark::DoNotOptimize(copy.data());
    }
};

constexpr EffectTiming kAtOnce{0, 0};

// The plain frame is timed before start is called; moving it after would fold the effect into the
// baseline. For example, plain 1.0 ms, frame 1.6 ms and memcpy 0.2 ms give x_memcpy 8 and
// added_x_memcpy 3.
void Measure(benchmark::State& state, const std::function<void(ScreenEffects&)>& start) {
    Scene scene;
    const double plain = bench::SecondsPerCall([&] { scene.Frame(); });
    start(scene.effects);
    for (auto _ : state) {
        scene.Frame();
        // Keeps the screen writes from being treated as unused.
        benchmark::ClobberMemory();
    }
    const double frame = bench::SecondsPerCall([&] { scene.Frame(); });
    // 64 calls per batch, since one screen copy is short next to a frame.
    const double memcpyTime = bench::SecondsPerCall([&] { scene.Memcpy(); }, 64);
    state.counters["x_memcpy"] = frame / memcpyTime;
    state.counters["added_x_memcpy"] = (frame - plain) / memcpyTime;
}

void Reference_MemcpyScreen(benchmark::State& state) {
    Scene scene;
    for (auto _ : state) scene.Memcpy();
}
BENCHMARK(Reference_MemcpyScreen)->Unit(benchmark::kMicrosecond);

// Each capture registers Measure under its own name, with its lambda as the effect start.
BENCHMARK_CAPTURE(Measure, Plain, [](ScreenEffects&) {})->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Measure, Zoom, [](ScreenEffects& e) {
    e.ZoomScreen(kAtOnce, 320, 320, 300, 200);
})->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Measure, ColourTint, [](ScreenEffects& e) {
    e.TintScreen(kAtOnce, 255, 200, 160);
})->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Measure, TiltZ, [](ScreenEffects& e) {
    e.TiltScreen(kAtOnce, 2000);
})->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Measure, Tilt3D, [](ScreenEffects& e) {
    e.TiltScreen3D(kAtOnce, 4000, 2000);
})->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Measure, Blur3Copies, [](ScreenEffects& e) {
    e.BlurScreen(kAtOnce, 0, 128, 8, 3);
})->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Measure, WaveHorizontal, [](ScreenEffects& e) {
    e.ScreenWaveA(kAtOnce, 12, 40, 20);
    e.ScreenWaveE(kAtOnce, 3, 20);
})->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Measure, WaveVertical, [](ScreenEffects& e) {
    e.ScreenWaveC(kAtOnce, 12, 40, 20);
})->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Measure, Mosaic7, [](ScreenEffects& e) {
    e.MosaicScreen(kAtOnce, 7);
})->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Measure, Afterimage, [](ScreenEffects& e) {
    e.Afterimage(kAtOnce, 4);
})->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Measure, AfterimageDrift, [](ScreenEffects& e) {
    e.AfterimageDrift(kAtOnce, 4, 6);
})->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Measure, ViewportBorder, [](ScreenEffects& e) {
    e.SetViewport(kAtOnce, 40, 30, 760, 570);
    e.SetBorderColour(kAtOnce, 0, 0, 64);
})->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Measure, Quake, [](ScreenEffects& e) {
    // QuakeScreen takes its own arguments here, not the shared kAtOnce timing.
    e.QuakeScreen(0, 0x80, 12, 6);
})->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Measure, ZoomColourWaveAfterimage, [](ScreenEffects& e) {
    e.ZoomScreen(kAtOnce, 320, 320, 300, 200);
    e.TintScreen(kAtOnce, 255, 200, 160);
    e.ScreenWaveA(kAtOnce, 12, 40, 20);
    e.Afterimage(kAtOnce, 4);
})->Unit(benchmark::kMicrosecond);

}  // namespace
