// Reading through CFile against the plain copy it wraps, and packed blocks against zlib.

#include <benchmark/benchmark.h>
#include <zlib.h>

#include <cstring>
#include <numeric>
#include <vector>

#include "fs/CFile.h"
#include "fs/PackedBlock.h"

namespace {

// 1 MiB, the block every benchmark here moves.
constexpr size_t kBlockSize = 1 << 20;

std::vector<uint8_t> Sample() {
    std::vector<uint8_t> data(kBlockSize);
    // Text-like data: compressible, but not trivially.
    for (size_t i = 0; i < data.size(); ++i) data[i] = static_cast<uint8_t>("kovra engine "[i % 13] + (i / 4096) % 7);
    return data;
}

void Reference_Memcpy(benchmark::State& state) {
    auto data = Sample();
    std::vector<uint8_t> out(kBlockSize);
    for (auto _ : state) {
        std::memcpy(out.data(), data.data(), data.size());
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kBlockSize));
}
BENCHMARK(Reference_Memcpy);

void CFile_MemoryRead4K(benchmark::State& state) {
    auto data = Sample();
    std::vector<uint8_t> out(4096);
    kovra::CFile file;
    for (auto _ : state) {
        file.OpenMemory(data.data(), data.size());
        while (file.Read(4096, out.data()) == 4096) benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kBlockSize));
}
BENCHMARK(CFile_MemoryRead4K);

// A name without its terminating zero that runs to the end: the whole block read as text.
// Compare with Reference_Memcpy, which moves the same bytes.
void CFile_ReadStringUnterminated(benchmark::State& state) {
    auto data = Sample();
    // Setting the low bit makes every byte nonzero, so ReadString runs to the end of the block.
    for (uint8_t& byte : data) byte |= 1;  // no zero anywhere
    kovra::CFile file;
    std::string text;
    for (auto _ : state) {
        // Reopening rewinds to the start for each pass.
        file.OpenMemory(data.data(), data.size());
        file.ReadString(text);
        benchmark::DoNotOptimize(text.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kBlockSize));
}
BENCHMARK(CFile_ReadStringUnterminated);

void Reference_ZlibUncompress(benchmark::State& state) {
    auto data = Sample();
    // compressBound is the worst-case packed size; compress replaces packedSize with the real one.
    uLongf packedSize = compressBound(kBlockSize);
    std::vector<uint8_t> packed(packedSize);
    compress(packed.data(), &packedSize, data.data(), kBlockSize);
    std::vector<uint8_t> out(kBlockSize);
    for (auto _ : state) {
        uLongf outSize = kBlockSize;
        uncompress(out.data(), &outSize, packed.data(), packedSize);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kBlockSize));
}
BENCHMARK(Reference_ZlibUncompress);

void PackedBlock_Read(benchmark::State& state) {
    auto data = Sample();
    // Twice the block size leaves room in case the packed form comes out larger than the data.
    std::vector<uint8_t> stored(kBlockSize * 2);
    kovra::CFile file;
    file.OpenMemory(stored.data(), stored.size());
    kovra::WriteCompressed(file, data.data(), kBlockSize);
    std::vector<uint8_t> out(kBlockSize);
    for (auto _ : state) {
        // Rewinds so each pass reads the block written at offset 0.
        file.Seek(kovra::SeekOrigin::Begin, 0);
        benchmark::DoNotOptimize(kovra::ReadCompressed(file, out.data(), kBlockSize));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kBlockSize));
}
BENCHMARK(PackedBlock_Read);

}  // namespace
