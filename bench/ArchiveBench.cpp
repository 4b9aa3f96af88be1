// Archive decoders against zlib inflate on the same content, the LZSS encoder's ratio
// against zlib level 6, and mounting a large archive.
//
// The corpus is 32 MiB of generated files of three kinds: pictures (smooth 32-bit pixels
// with noise), script text and 16-bit sound. Each decoder figure carries "vs_inflate": its
// throughput divided by zlib inflate's on the same files, measured in the same run.

#include <benchmark/benchmark.h>
#include <unistd.h>
#include <zlib.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "fs/CHuffman.h"
#include "fs/CPack.h"
#include "fs/CSlide.h"
#include "fs/CZlib.h"
#include "fs/HuffmanEncoder.h"
#include "fs/PacWriter.h"
#include "fs/SlideEncoder.h"

namespace {

using namespace kovra;
using Bytes = std::vector<uint8_t>;

// 32 << 20 is 33,554,432 bytes. Corpus trims its last file so the files sum to exactly this, which
// is why every throughput and percentage below divides by this constant.
constexpr size_t kCorpusSize = size_t{32} << 20;

// Fills whole 4-byte pixels in rows of 512. Each of the first three bytes is a sine-times-cosine
// wave, with a period that differs per channel, plus noise of 0..4. The fourth byte is always
// 0xFF. When size is not a multiple of 4, the last 1..3 bytes stay zero.
Bytes Picture(std::mt19937& random, size_t size) {
    Bytes pixels(size);
    int width = 512;
    // Drawn from the shared generator, so each picture's wave starts at a different horizontal
    // offset of 0..99.
    double phase = random() % 100;
    for (size_t i = 0; i + 4 <= size; i += 4) {
        size_t p = i / 4;
        double x = static_cast<double>(p % width);
        double y = static_cast<double>(p / width);
        for (int c = 0; c < 3; ++c) {
            double v =
                128 + 100 * std::sin((x + phase) / (40.0 + 13 * c)) * std::cos(y / (55.0 + 7 * c));
            // v lies in 28..228 and the noise adds at most 4, so the value never passes 255 before
            // the cast.
            pixels[i + c] = static_cast<uint8_t>(v + static_cast<int>(random() % 5));
        }
        pixels[i + 3] = 0xFF;
    }
    return pixels;
}

// Appends words picked uniformly from the table until exactly size bytes are written. The last
// word may be cut anywhere, even inside a two-byte character.
Bytes Text(std::mt19937& random, size_t size) {
    // Shift-JIS words and ASCII markup, as in compiled scripts and tables.
    static const char* words[] = {"\x82\xB1\x82\xF1\x82\xC9\x82\xBF\x82\xCD",
                                  "\x8D\xA1\x93\xFA",
                                  "\x89\xAB\x82\xCC",
                                  "@r",
                                  "@k\n",
                                  "\x81\x75",
                                  "\x81\x76",
                                  "\x8E\x84\x82\xCD",
                                  "bg01.png",
                                  "\x90\xA2\x8A\x45",
                                  "se_door",
                                  "\x81\x42",
                                  "\x8F\xAD\x8F\x97",
                                  "voice_0012.ogg",
                                  " ",
                                  "\x82\xC5\x82\xB7"};
    Bytes text;
    text.reserve(size);
    while (text.size() < size) {
        const char* word = words[random() % std::size(words)];
        while (*word != '\0' && text.size() < size) text.push_back(static_cast<uint8_t>(*word++));
    }
    return text;
}

// Two tones at a 44100 Hz rate. Their frequencies are drawn once per file, in 200..599 Hz and
// 900..1799 Hz, with noise of -400..399 added to every sample. The peak magnitude is 9000 + 3000 +
// 400 = 12400, so the int16 cast never overflows. An odd trailing byte stays zero.
Bytes Sound(std::mt19937& random, size_t size) {
    Bytes samples(size);
    double f1 = 200 + random() % 400;
    double f2 = 900 + random() % 900;
    for (size_t i = 0; i + 2 <= size; i += 2) {
        double t = static_cast<double>(i / 2) / 44100.0;
        double v = 9000 * std::sin(6.2831853 * f1 * t) + 3000 * std::sin(6.2831853 * f2 * t) +
                   static_cast<double>(static_cast<int>(random() % 800) - 400);
        auto s = static_cast<int16_t>(v);
        // Low byte first, then high byte: the samples are little-endian whatever the host order.
        samples[i] = static_cast<uint8_t>(s);
        samples[i + 1] = static_cast<uint8_t>(static_cast<uint16_t>(s) >> 8);
    }
    return samples;
}

const std::vector<Bytes>& Corpus() {
    // Built once, on first use, from a fixed seed, so every benchmark and every run sees the same
    // bytes in the same order.
    static const std::vector<Bytes> files = [] {
        std::mt19937 random(2024);
        std::vector<Bytes> out;
        size_t total = 0;
        // kind cycles through picture, text and sound; the loop ends once total reaches
        // kCorpusSize.
        for (int kind = 0; total < kCorpusSize; kind = (kind + 1) % 3) {
            // Each file is 65,536..1,114,111 bytes, clipped to what is left. For example, with
            // 100,000 bytes left and a draw of 500,000, the file is 100,000 bytes and the loop
            // ends.
            size_t size = std::min<size_t>((64 << 10) + random() % (1 << 20), kCorpusSize - total);
            out.push_back(kind == 0   ? Picture(random, size)
                          : kind == 1 ? Text(random, size)
                                      : Sound(random, size));
            total += size;
        }
        return out;
    }();
    return files;
}

// One corpus packed with one method: the packed files, in corpus order, and their summed size for
// packed_pct.
struct Packed {
    std::vector<Bytes> files;
    size_t total = 0;
};

// Packs the whole corpus on the first call for a method and caches it. The slot is the method's
// enum value, so that value must be 0..3. Call this before timing starts, because the first call
// is slow.
const Packed& PackedCorpus(PacMethod method) {
    static Packed packed[4];
    Packed& p = packed[static_cast<int>(method)];
    if (p.files.empty()) {
        for (const Bytes& file : Corpus()) {
            p.files.push_back(PackEntryData(method, file.data(), file.size()));
            p.total += p.files.back().size();
        }
    }
    return p;
}

template <typename Decode>
double SecondsPerPass(Decode decode) {
    auto start = std::chrono::steady_clock::now();
    decode();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Needs one buffer per corpus file at least as long as the original, as OutputBuffers makes. size
// goes in as the capacity and comes back as the inflated length.
void InflatePass(std::vector<Bytes>& out) {
    const Packed& packed = PackedCorpus(PacMethod::Zlib);
    for (size_t i = 0; i < packed.files.size(); ++i) {
        uLongf size = out[i].size();
        uncompress(out[i].data(), &size, packed.files[i].data(), packed.files[i].size());
    }
}

// Zero-filled buffers sized to each original file, so decoders write in place and nothing is
// allocated while timing.
std::vector<Bytes> OutputBuffers() {
    std::vector<Bytes> out;
    for (const Bytes& file : Corpus()) out.emplace_back(file.size());
    return out;
}

// zlib inflate's best time for one pass over the corpus, measured once per run.
double InflateSeconds() {
    // The best of five passes, so one noisy pass does not skew every vs_inflate figure. Being
    // static, later benchmarks reuse it.
    static const double seconds = [] {
        auto out = OutputBuffers();
        double best = 1e9;
        for (int i = 0; i < 5; ++i)
            best = std::min(best, SecondsPerPass([&] { InflatePass(out); }));
        return best;
    }();
    return seconds;
}

// Times one whole-corpus pass per iteration and keeps the fastest. vs_inflate is inflate's time
// over that best: inflate at 0.10 s and a decoder at 0.08 s give 1.25, meaning faster than
// inflate.
template <typename Decode>
void RunDecoder(benchmark::State& state, PacMethod method, Decode decode) {
    const Packed& packed = PackedCorpus(method);
    auto out = OutputBuffers();
    double inflate = InflateSeconds();
    double best = 1e9;
    for (auto _ : state) {
        best = std::min(best, SecondsPerPass([&] {
                            for (size_t i = 0; i < packed.files.size(); ++i)
                                decode(packed.files[i], out[i]);
                        }));
        benchmark::DoNotOptimize(out.data());
    }
    // Only the last pass's output is compared. A decoder that is fast but wrong still reports an
    // error instead of a figure.
    for (size_t i = 0; i < out.size(); ++i) {
        if (out[i] != Corpus()[i]) state.SkipWithError("decoded bytes differ from the corpus");
    }
    // Counts unpacked bytes, so MB/s figures compare across methods whatever their packed sizes.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kCorpusSize));
    state.counters["vs_inflate"] = inflate / best;
    // For example, a 16 MiB packed total gives 50.
    state.counters["packed_pct"] = 100.0 * static_cast<double>(packed.total) / kCorpusSize;
}

void Reference_ZlibInflate(benchmark::State& state) {
    PackedCorpus(PacMethod::Zlib);  // packed before the clock starts
    auto out = OutputBuffers();
    // Uses the framework's own per-iteration timing, not the best-of pass that RunDecoder uses.
    for (auto _ : state) InflatePass(out);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kCorpusSize));
    state.counters["packed_pct"] =
        100.0 * static_cast<double>(PackedCorpus(PacMethod::Zlib).total) / kCorpusSize;
}
BENCHMARK(Reference_ZlibInflate)->Unit(benchmark::kMillisecond);

void Method1_SlideDecode(benchmark::State& state) {
    // One decoder object serves every file and every pass.
    CSlide slide;
    RunDecoder(state, PacMethod::Slide, [&](const Bytes& in, Bytes& out) {
        slide.Decode(out.data(), out.size(), in.data(), in.size());
    });
}
BENCHMARK(Method1_SlideDecode)->Unit(benchmark::kMillisecond);

void Method2_HuffmanDecode(benchmark::State& state) {
    CHuffman huffman;
    RunDecoder(state, PacMethod::Huffman, [&](const Bytes& in, Bytes& out) {
        huffman.Decode(out.data(), out.size(), in.data(), in.size());
    });
}
BENCHMARK(Method2_HuffmanDecode)->Unit(benchmark::kMillisecond);

void Method3_ZlibDecode(benchmark::State& state) {
    RunDecoder(state, PacMethod::Zlib, [&](const Bytes& in, Bytes& out) {
        CZlib::Unpack(out.data(), out.size(), in.data(), in.size());
    });
}
BENCHMARK(Method3_ZlibDecode)->Unit(benchmark::kMillisecond);

// Encoding speed, with the compressed size beside zlib level 6's (both in % of the corpus).
void Method1_SlideEncode(benchmark::State& state) {
    size_t packed = 0;
    for (auto _ : state) {
        // Reset on each pass, so after the loop packed holds one pass's total, not a sum over
        // iterations.
        packed = 0;
        for (const Bytes& file : Corpus()) packed += SlideEncode(file.data(), file.size()).size();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kCorpusSize));
    state.counters["packed_pct"] = 100.0 * static_cast<double>(packed) / kCorpusSize;
    // The Zlib-method corpus, so both percentages describe the same files.
    state.counters["zlib6_pct"] =
        100.0 * static_cast<double>(PackedCorpus(PacMethod::Zlib).total) / kCorpusSize;
}
// A single timed pass; the size figures do not depend on the iteration count.
BENCHMARK(Method1_SlideEncode)->Unit(benchmark::kMillisecond)->Iterations(1);

void Mount_10000Entries(benchmark::State& state) {
    // The process id in the name keeps concurrent runs from writing the same file.
    std::string path = (std::filesystem::temp_directory_path() /
                        ("kovra-bench-" + std::to_string(getpid()) + ".pac"))
                           .string();
    PacWriter writer;
    writer.Open(path, PacMethod::Stored);
    uint8_t byte = 0;
    char name[32];
    for (int i = 0; i < 10000; ++i) {
        // 7919 shares no factor with 10000, so (i * 7919) % 10000 visits every number 0..9999 once
        // and all names are distinct. i = 1 gives "scene07919_b.png"; i = 2 gives 15838 % 10000,
        // that is "scene05838_c.png".
        std::snprintf(name, sizeof name, "scene%05d_%c.png", (i * 7919) % 10000, 'a' + i % 26);
        writer.Add(name, &byte, 1);
    }
    writer.Commit();
    for (auto _ : state) {
        // A fresh CPack on each iteration, so every pass mounts from nothing.
        CPack pack;
        // Checking the count makes a mount that reads fewer entries fail the run instead of timing
        // less work.
        if (!pack.Mount(path) || pack.EntryCount() != 10000) state.SkipWithError("mount failed");
        benchmark::DoNotOptimize(pack.EntryCount());
    }
    std::filesystem::remove(path);
}
BENCHMARK(Mount_10000Entries)->Unit(benchmark::kMillisecond);

}  // namespace
