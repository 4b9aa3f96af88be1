// Decoding an 800 × 600 picture in each format through CBitmap, beside the library's own
// decode of the same file measured in the same run: x_libpng and x_libjpeg are the engine's
// time over the library's (1.10 would be 10 % overhead), x_inflate compares the compressed
// picture format with zlib inflating the same pixels. The *_ToSurface figures add the import
// into a memory surface.

#include <benchmark/benchmark.h>
#include <png.h>
#include <zlib.h>

#include <algorithm>
#include <chrono>
#include <csetjmp>
#include <cstddef>
#include <cstdio>
#include <functional>
#include <random>
#include <vector>

#include <jpeglib.h>

#include "BenchTiming.h"
#include "gfx/CBitmap.h"
#include "gfx/CMemorySurface.h"
#include "gfx/CompressedPicture.h"

namespace {

using namespace kovra;

constexpr int kWidth = 800;
constexpr int kHeight = 600;

void Append(png_structp png, png_bytep data, png_size_t length) {
    auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

struct Files {
    std::vector<uint8_t> rgb;  // top-down R, G, B
    std::vector<uint8_t> png, jpeg, compressed, zlib;
    CMemorySurface picture;

    Files() {
        // Smooth shading with a little noise: a background picture more than a photograph.
        std::mt19937 random(7);
        picture.Create(kWidth, kHeight, 1);
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                uint8_t r = static_cast<uint8_t>(x * 255 / kWidth),
                        g = static_cast<uint8_t>(y * 255 / kHeight);
                uint8_t b = static_cast<uint8_t>((x + y) / 8 + random() % 4);
                rgb.insert(rgb.end(), {r, g, b});
                picture.SetPixel(x, y, 0xFF000000u | r << 16 | g << 8 | b);
            }
        }
        std::vector<png_bytep> rows(kHeight);
        for (int y = 0; y < kHeight; ++y)
            rows[y] = rgb.data() + static_cast<size_t>(y) * kWidth * 3;
        png_structp w = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
        png_infop info = png_create_info_struct(w);
        png_set_write_fn(w, &png, Append, nullptr);
        png_set_IHDR(w, info, kWidth, kHeight, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                     PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        png_write_info(w, info);
        png_write_image(w, rows.data());
        png_write_end(w, nullptr);
        png_destroy_write_struct(&w, &info);

        jpeg_compress_struct c;
        jpeg_error_mgr errors;
        c.err = jpeg_std_error(&errors);
        jpeg_create_compress(&c);
        unsigned char* buffer = nullptr;
        unsigned long size = 0;
        jpeg_mem_dest(&c, &buffer, &size);
        c.image_width = kWidth;
        c.image_height = kHeight;
        c.input_components = 3;
        c.in_color_space = JCS_RGB;
        jpeg_set_defaults(&c);
        jpeg_set_quality(&c, 90, TRUE);
        jpeg_start_compress(&c, TRUE);
        jpeg_write_scanlines(&c, rows.data(), kHeight);
        jpeg_finish_compress(&c);
        jpeg_destroy_compress(&c);
        jpeg.assign(buffer, buffer + size);
        free(buffer);

        compressed = EncodeCompressedPicture(picture.View(), false);
        uLongf packed = compressBound(rgb.size());
        zlib.resize(packed);
        compress2(zlib.data(), &packed, rgb.data(), rgb.size(), 6);
        zlib.resize(packed);
    }
};

Files& Shared() {
    static Files files;
    return files;
}

/// libpng alone, asked for the same conversions as the engine, into one buffer.
void LibpngDecode(const std::vector<uint8_t>& file, std::vector<uint8_t>& out) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    png_image_begin_read_from_memory(&image, file.data(), file.size());
    image.format = PNG_FORMAT_BGR;
    out.resize(PNG_IMAGE_SIZE(image));
    png_image_finish_read(&image, nullptr, out.data(),
                          -static_cast<png_int_32>(PNG_IMAGE_ROW_STRIDE(image)), nullptr);
}

void LibjpegDecode(const std::vector<uint8_t>& file, std::vector<uint8_t>& out) {
    jpeg_decompress_struct d;
    jpeg_error_mgr errors;
    d.err = jpeg_std_error(&errors);
    jpeg_create_decompress(&d);
    jpeg_mem_src(&d, file.data(), file.size());
    jpeg_read_header(&d, TRUE);
    d.out_color_space = JCS_EXT_BGR;
    jpeg_start_decompress(&d);
    out.resize(static_cast<size_t>(d.output_width) * 3 * d.output_height);
    while (d.output_scanline < d.output_height) {
        JSAMPROW row = out.data() + static_cast<size_t>(d.output_scanline) * d.output_width * 3;
        jpeg_read_scanlines(&d, &row, 1);
    }
    jpeg_finish_decompress(&d);
    jpeg_destroy_decompress(&d);
}

void Report(benchmark::State& state, const std::vector<uint8_t>& file, const char* name,
            const std::function<void()>& reference) {
    CBitmap bitmap;
    for (auto _ : state) {
        bitmap.Decode(file);
        benchmark::DoNotOptimize(bitmap.Bits().data());
    }
    // The two are timed in turns, each keeping its best, so that both see the same load: timed
    // one after the other on a shared machine, the same JPEG code read from 0.87 to 1.31.
    double own = 1e9, theirs = 1e9;
    for (int round = 0; round < 5; ++round) {
        own = std::min(own, bench::SecondsPerCall([&] { bitmap.Decode(file); }, 4));
        theirs = std::min(theirs, bench::SecondsPerCall(reference, 4));
    }
    state.counters[name] = own / theirs;
    state.counters["file_bytes"] = static_cast<double>(file.size());
    state.SetItemsProcessed(state.iterations() * kWidth * kHeight);
}

// The references decode into a new buffer each time, as the engine does: a decoded picture is
// handed over, not decoded again into the same memory.
void Decode_Png(benchmark::State& state) {
    Report(state, Shared().png, "x_libpng", [&] {
        std::vector<uint8_t> out;
        LibpngDecode(Shared().png, out);
    });
}
BENCHMARK(Decode_Png)->Unit(benchmark::kMillisecond);

// Where malloc puts the two output buffers moves this figure by about 10 %: libjpeg-turbo's
// SIMD colour conversion writes rows that start on a 32-byte boundary with non-temporal stores,
// which bypass the cache, and other rows with plain ones. An 800-pixel row is 2,400 bytes, so
// every row of a buffer takes its start's side.
void Decode_Jpeg(benchmark::State& state) {
    Report(state, Shared().jpeg, "x_libjpeg", [&] {
        std::vector<uint8_t> out;
        LibjpegDecode(Shared().jpeg, out);
    });
}
BENCHMARK(Decode_Jpeg)->Unit(benchmark::kMillisecond);

void Decode_Compressed(benchmark::State& state) {
    Report(state, Shared().compressed, "x_inflate", [&] {
        std::vector<uint8_t> out(Shared().rgb.size());
        uLongf size = out.size();
        uncompress(out.data(), &size, Shared().zlib.data(), Shared().zlib.size());
    });
}
BENCHMARK(Decode_Compressed)->Unit(benchmark::kMillisecond);

void ToSurface(benchmark::State& state, const std::vector<uint8_t>& file) {
    CBitmap bitmap;
    CMemorySurface surface;
    for (auto _ : state) {
        bitmap.Decode(file);
        surface.CreateFromDib(bitmap.View(), 1);
        benchmark::DoNotOptimize(surface.View().pixels);
    }
    state.SetItemsProcessed(state.iterations() * kWidth * kHeight);
}
void Png_ToSurface(benchmark::State& state) {
    ToSurface(state, Shared().png);
}
void Jpeg_ToSurface(benchmark::State& state) {
    ToSurface(state, Shared().jpeg);
}
void Compressed_ToSurface(benchmark::State& state) {
    ToSurface(state, Shared().compressed);
}
BENCHMARK(Png_ToSurface)->Unit(benchmark::kMillisecond);
BENCHMARK(Jpeg_ToSurface)->Unit(benchmark::kMillisecond);
BENCHMARK(Compressed_ToSurface)->Unit(benchmark::kMillisecond);

}  // namespace
