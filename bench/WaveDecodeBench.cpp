// The wave decoders on entries held in memory, each beside the reference a user would pick:
//   WaveDecode_Ogg    ten seconds of stereo Ogg Vorbis at 44,100 Hz decoded whole through the
//                     engine's decoder (a CFile over the bytes, the library's callbacks);
//                     x_ov_read = over a bare ov_read loop on the same bytes from ov_open_
//                     callbacks on a plain memory reader. Target ≤ 1.05
//   WaveDecode_Adpcm  the same ten seconds as Microsoft ADPCM decoded whole; x_memcpy = over a
//                     memcpy of the decoded bytes. Reported

#include <benchmark/benchmark.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "BenchTiming.h"
#include "fs/CFile.h"
#include "sound/AdpcmEncoder.h"
#include "sound/DecodeWave.h"
#include "sound/OggEncoder.h"

namespace {

using namespace kovra;

constexpr int kRate = 44100, kSeconds = 10;

std::vector<int16_t> Music() {
    std::vector<int16_t> samples;
    samples.reserve(size_t{kRate} * kSeconds * 2);
    for (int i = 0; i < kRate * kSeconds; ++i) {
        const double t = double(i) / kRate;
        samples.push_back(static_cast<int16_t>(8000 * std::sin(2 * M_PI * 220 * t) + 4000 * std::sin(2 * M_PI * 331 * t)));
        samples.push_back(static_cast<int16_t>(8000 * std::sin(2 * M_PI * 277 * t) + 4000 * std::sin(2 * M_PI * 440 * t)));
    }
    return samples;
}

size_t DecodeWhole(const std::vector<uint8_t>& bytes) {
    CFile file;
    file.OpenMemory(const_cast<uint8_t*>(bytes.data()), bytes.size());
    DecodedWave wave;
    DecodeWave(file, "bench", wave);
    return wave.samples.size();
}

// The library alone: a memory reader and ov_read into one buffer.
struct MemoryReader {
    const std::vector<uint8_t>* bytes;
    size_t at = 0;
};

size_t BareOvRead(const std::vector<uint8_t>& bytes, std::vector<uint8_t>& out) {
    MemoryReader reader{&bytes};
    ov_callbacks callbacks{};
    callbacks.read_func = [](void* to, size_t size, size_t count, void* source) -> size_t {
        auto* r = static_cast<MemoryReader*>(source);
        const size_t n = std::min(size * count, r->bytes->size() - r->at);
        std::memcpy(to, r->bytes->data() + r->at, n);
        r->at += n;
        return size ? n / size : 0;
    };
    callbacks.seek_func = [](void* source, ogg_int64_t offset, int whence) -> int {
        auto* r = static_cast<MemoryReader*>(source);
        const int64_t base = whence == SEEK_CUR ? int64_t(r->at) : whence == SEEK_END ? int64_t(r->bytes->size()) : 0;
        r->at = static_cast<size_t>(std::clamp<int64_t>(base + offset, 0, int64_t(r->bytes->size())));
        return 0;
    };
    callbacks.tell_func = [](void* source) -> long { return long(static_cast<MemoryReader*>(source)->at); };
    OggVorbis_File vorbis;
    ov_open_callbacks(&reader, &vorbis, nullptr, 0, callbacks);
    out.resize(size_t(ov_pcm_total(&vorbis, -1)) * 4);
    size_t written = 0;
    int part = 0;
    for (long n; written < out.size() && (n = ov_read(&vorbis, reinterpret_cast<char*>(out.data() + written),
                                                      int(std::min<size_t>(out.size() - written, 1 << 20)), 0, 2, 1, &part)) > 0;) {
        written += size_t(n);
    }
    ov_clear(&vorbis);
    return written;
}

void WaveDecode_Ogg(benchmark::State& state) {
    const std::vector<uint8_t> ogg = EncodeOgg(Music(), 2, kRate, 0.4f);
    for (auto _ : state) benchmark::DoNotOptimize(DecodeWhole(ogg));
    std::vector<uint8_t> out;
    state.counters["x_ov_read"] = bench::SecondsPerCall([&] { DecodeWhole(ogg); }, 2) /
                                  bench::SecondsPerCall([&] { BareOvRead(ogg, out); }, 2);
}
BENCHMARK(WaveDecode_Ogg)->Unit(benchmark::kMillisecond);

void WaveDecode_Adpcm(benchmark::State& state) {
    const std::vector<uint8_t> adpcm = EncodeAdpcmWav(Music(), 2, kRate);
    for (auto _ : state) benchmark::DoNotOptimize(DecodeWhole(adpcm));
    std::vector<uint8_t> decoded(size_t{kRate} * kSeconds * 4), copy(decoded.size());
    state.counters["x_memcpy"] = bench::SecondsPerCall([&] { DecodeWhole(adpcm); }, 4) /
                                 bench::SecondsPerCall([&] {
                                     std::memcpy(copy.data(), decoded.data(), copy.size());
                                     benchmark::DoNotOptimize(copy.data());
                                 }, 4);
}
BENCHMARK(WaveDecode_Adpcm)->Unit(benchmark::kMillisecond);

}  // namespace
