// The mixer summing looping voices of one second each into a second of 44,100 Hz stereo:
//   Mixer_SameRate/N   N voices of 16-bit stereo at 44,100 Hz (no resampling)
//   Mixer_Resampled/N  N voices of 16-bit stereo at 22,050 Hz (linear resampling)
// with N = 1, 8, 32. x_realtime = seconds of sound mixed per second of one core (target: 32
// same-rate voices ≥ 500); x_memcpy_per_voice = the time per voice over a memcpy of that
// voice's source bytes (target ≤ 3).

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "BenchTiming.h"
#include "platform/MemoryAudioOutput.h"
#include "sound/Mixer.h"

namespace {

using namespace kovra;

constexpr int kOutputFrames = 44100;

void MixVoices(benchmark::State& state, uint32_t rate) {
    const int voices = static_cast<int>(state.range(0));
    platform::MemoryAudioOutput output;
    Mixer mixer(output);
    const WaveFormat format = WaveFormat::Pcm16(2, rate);
    std::vector<std::unique_ptr<SoundBuffer>> buffers;
    for (int v = 0; v < voices; ++v) {
        std::vector<uint8_t> samples(size_t{rate} * 4);
        for (size_t i = 0; i < samples.size() / 2; ++i) {
            const auto s = static_cast<int16_t>(3000 * std::sin(0.01 * double(i) * (v + 1)));
            samples[2 * i] = static_cast<uint8_t>(s);
            samples[2 * i + 1] = static_cast<uint8_t>(static_cast<uint16_t>(s) >> 8);
        }
        buffers.push_back(mixer.CreateBuffer(format, std::move(samples)));
        buffers.back()->SetVolume(-600);
        buffers.back()->Play(true);
    }
    std::vector<int16_t> out(size_t{kOutputFrames} * 2);
    auto second = [&] { mixer.Mix(out.data(), kOutputFrames); };
    for (auto _ : state) {
        second();
        benchmark::DoNotOptimize(out.data());
    }
    const double seconds = bench::SecondsPerCall(second, 4);
    std::vector<uint8_t> source(size_t{rate} * 4, 1), copy(source.size());
    const double copyOne = bench::SecondsPerCall([&] {
        std::memcpy(copy.data(), source.data(), copy.size());
        benchmark::DoNotOptimize(copy.data());
    }, 16);
    state.counters["x_realtime"] = 1.0 / seconds;
    state.counters["x_memcpy_per_voice"] = seconds / voices / copyOne;
}

void Mixer_SameRate(benchmark::State& state) { MixVoices(state, 44100); }
void Mixer_Resampled(benchmark::State& state) { MixVoices(state, 22050); }
BENCHMARK(Mixer_SameRate)->Arg(1)->Arg(8)->Arg(32)->Unit(benchmark::kMicrosecond);
BENCHMARK(Mixer_Resampled)->Arg(1)->Arg(8)->Arg(32)->Unit(benchmark::kMicrosecond);

}  // namespace
