// The picture decoders on small files written here, and their refusals of damaged files.

#include <gtest/gtest.h>
#include <png.h>

#include <csetjmp>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>

#include <jpeglib.h>

#include "fs/ByteOrder.h"
#include "fs/CFile.h"
#include "gfx/CBitmap.h"
#include "gfx/CMemoryHalfSurface.h"
#include "gfx/CompressedPicture.h"
#include "gfx/SurfaceSupport.h"

namespace kovra {
namespace {

using test::MakeSurface;
using test::Pixels;

/// A BMP file: `rows` are the stored rows (bottom row first), unpadded.
std::vector<uint8_t> MakeBmp(int width, int height, int depth, const std::vector<uint32_t>& palette,
                             const std::vector<std::vector<uint8_t>>& rows,
                             uint32_t compression = 0, std::vector<uint32_t> masks = {}) {
    // Each stored row is copied in turn and padded with zeros to a multiple of four bytes, so a
    // 24-bit row of 2 pixels (6 bytes) takes 8, and the 2×2 picture in DamagedBmpRefused gives 16
    // bytes of bits.
    std::vector<uint8_t> bits;
    for (const auto& row : rows) {
        bits.insert(bits.end(), row.begin(), row.end());
        while (bits.size() % 4 != 0) bits.push_back(0);
    }
    // The bits start after the 14-byte file header and the 40-byte info header, which come to 54,
    // then 4 bytes per mask and per palette entry; three palette entries put them at 66.
    uint32_t offset = 54 + 4 * static_cast<uint32_t>(palette.size() + masks.size());
    std::vector<uint8_t> out = {'B', 'M'};
    PutLe32(out, offset + static_cast<uint32_t>(bits.size()));  // file size
    PutLe32(out, 0);                                            // reserved
    PutLe32(out, offset);                                       // bits offset
    PutLe32(out, 40);                                           // header size
    PutLe32(out, static_cast<uint32_t>(width));
    PutLe32(out, static_cast<uint32_t>(height));
    PutLe16(out, 1);  // planes
    PutLe16(out, static_cast<uint32_t>(depth));
    PutLe32(out, compression);
    PutLe32(out, 0);  // image size: from the file
    PutLe32(out, 0);
    PutLe32(out, 0);
    // The palette count goes in the colours-used field at file offset 46, which DamagedBmpRefused
    // overwrites to claim 300 entries.
    PutLe32(out, static_cast<uint32_t>(palette.size()));
    PutLe32(out, 0);
    // Masks are written straight after the info header and before the palette, which is where a
    // compression of 3 expects them.
    for (uint32_t m : masks) PutLe32(out, m);
    for (uint32_t p : palette) PutLe32(out, p);
    out.insert(out.end(), bits.begin(), bits.end());
    return out;
}

/// Decodes and imports into a memory surface; empty when the decoder refuses.
std::vector<uint32_t> Load(const std::vector<uint8_t>& file, PictureFormat* format = nullptr) {
    CBitmap bitmap;
    // An empty vector stands both for a refused file and for nothing decoded, so the tests compare
    // against empty to check refusals.
    if (!bitmap.Decode(file)) return {};
    if (format) *format = bitmap.Format();
    CMemorySurface surface;
    // A decode that succeeds but cannot be imported fails here instead of quietly giving wrong
    // pixels.
    EXPECT_TRUE(surface.CreateFromDib(bitmap.View(), 1));
    return Pixels(surface);
}

TEST(CBitmap, BmpOfEveryDepth) {
    struct Case {
        const char* name;
        std::vector<uint8_t> file;
        std::vector<uint32_t> pixels;  // top row first
    };
    // Expected pixels are 0xAARRGGBB, top row first. Without alpha, pure black loads as
    // 0x00000000: the 8-bit palette's entry 2 and the 24-bit second pixel. The 4-bit row 0x10 0x10
    // gives nibbles 1, 0, 1. The 5-6-5 value 0xF800 widens to red 0xF8 and 0x07E0 to green 0xFC.
    // The 32-bit fourth byte is dropped, so 0x00030201 still loads as opaque 0xFF030201.
    const Case cases[] = {
        {"8-bit palette, bottom-up",
         MakeBmp(2, 2, 8, {0x00112233, 0x00445566, 0}, {{2, 1}, {0, 1}}),
         {0xFF112233, 0xFF445566, 0x00000000, 0xFF445566}},
        {"4-bit palette",
         MakeBmp(3, 1, 4, {0x00AA0000, 0x000000BB}, {{0x10, 0x10}}),
         {0xFF0000BB, 0xFFAA0000, 0xFF0000BB}},
        {"16-bit 5-6-5",
         MakeBmp(2, 1, 16, {}, {{0x00, 0xF8, 0xE0, 0x07}}),
         {0xFFF80000, 0xFF00FC00}},
        {"16-bit with masks",
         MakeBmp(1, 1, 16, {}, {{0x1F, 0x00}}, 3, {0xF800, 0x07E0, 0x1F}),
         {0xFF0000F8}},
        {"24-bit, black transparent",
         MakeBmp(2, 1, 24, {}, {{1, 2, 3, 0, 0, 0}}),
         {0xFF030201, 0x00000000}},
        {"32-bit loads opaque",
         MakeBmp(2, 1, 32, {}, {{1, 2, 3, 0, 4, 5, 6, 7}}),
         {0xFF030201, 0xFF060504}},
    };
    for (const Case& c : cases) {
        PictureFormat format = PictureFormat::None;
        EXPECT_EQ(Load(c.file, &format), c.pixels) << c.name;
        EXPECT_EQ(format, PictureFormat::Bmp) << c.name;
    }
}

TEST(CBitmap, BmpKeepsHeaderAndMasks) {
    CBitmap bitmap;
    ASSERT_TRUE(bitmap.Decode(MakeBmp(1, 1, 32, {}, {{9, 9, 9, 9}}, 3, {0xFF0000, 0xFF00, 0xFF})));
    EXPECT_EQ(bitmap.Masks(), (std::array<uint32_t, 3>{0xFF0000, 0xFF00, 0xFF}));
    EXPECT_EQ(bitmap.Header().compression, 3u);
    // The fourth byte of the 32-bit pixel comes back as 0xFF, not the file's 9: the kept bits
    // already carry opaque alpha.
    EXPECT_EQ(bitmap.Bits(), (std::vector<uint8_t>{9, 9, 9, 0xFF}));
    // Written back out, the picture reads the same.
    CBitmap again;
    // EncodeBmp's output must decode to the same bits and width, so the header and masks it writes
    // are enough to read the picture again.
    ASSERT_TRUE(again.Decode(bitmap.EncodeBmp()));
    EXPECT_EQ(again.Bits(), bitmap.Bits());
    EXPECT_EQ(again.Width(), 1);
}

TEST(CBitmap, DamagedBmpRefused) {
    std::vector<uint8_t> good = MakeBmp(2, 2, 24, {}, {{1, 1, 1, 2, 2, 2}, {3, 3, 3, 4, 4, 4}});
    ASSERT_FALSE(Load(good).empty());
    // Overwrites four bytes at `at` with `v` little-endian, the byte order of every BMP header
    // field.
    auto with = [&](size_t at, uint32_t v) {
        std::vector<uint8_t> f = good;
        for (int i = 0; i < 4; ++i) f[at + i] = static_cast<uint8_t>(v >> (8 * i));
        return f;
    };
    auto cut = [&](size_t n) { return std::vector<uint8_t>(good.begin(), good.end() - n); };
    // The offsets are those of the headers MakeBmp writes: 10 bits offset, 18 width, 22 height, 30
    // compression, 34 image size. A height of 0x7FFFFFFF times width 2 overflows 32 bits, and an
    // image size of 4 is below the 16 bytes the 2×2 rows take.
    const std::pair<const char*, std::vector<uint8_t>> damaged[] = {
        {"bits cut short", cut(1)},
        {"headers cut short", std::vector<uint8_t>(good.begin(), good.begin() + 30)},
        {"width 0", with(18, 0)},
        {"negative width", with(18, 0xFFFFFFFF)},
        {"side past the limit", with(18, 16385)},
        {"height whose product overflows", with(22, 0x7FFFFFFF)},
        {"bits offset past the end", with(10, 0xFFFFFFF0)},
        {"declared image size too small", with(34, 4)},
        {"run-length compression", with(30, 1)},
    };
    for (const auto& [name, file] : damaged) EXPECT_TRUE(Load(file).empty()) << name;
    std::vector<uint8_t> indexed = MakeBmp(1, 1, 8, {0x00FFFFFF}, {{0}});
    ASSERT_FALSE(Load(indexed).empty());
    // Bytes 46 and 47 hold 0x2C and 0x01, so the colours-used field reads 0x012C, which is 300.
    indexed[46] = 0x2C;  // 300 palette entries
    indexed[47] = 0x01;
    EXPECT_TRUE(Load(indexed).empty()) << "palette of 300 entries";
}

/// A PNG written with libpng's low-level writer, so every colour type and depth is exact.
struct PngPicture {
    int width, height, colorType, bitDepth;
    std::vector<std::vector<uint8_t>> rows;  // top row first, packed as the PNG stores them
    std::vector<png_color> palette;
    std::vector<uint8_t> transparency;
};

// The write callback for libpng: the I/O pointer is the vector that MakePng passes to
// png_set_write_fn, and each chunk of output is appended to it.
void AppendTo(png_structp png, png_bytep data, png_size_t length) {
    auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

std::vector<uint8_t> MakePng(PngPicture picture) {
    std::vector<uint8_t> out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // libpng jumps back here on any write error; the test is marked failed and the half-built file
    // is dropped, so callers get an empty vector.
    if (setjmp(png_jmpbuf(png))) {
        ADD_FAILURE() << "libpng could not write the test picture";
        png_destroy_write_struct(&png, &info);
        return {};
    }
    png_set_write_fn(png, &out, AppendTo, nullptr);
    png_set_IHDR(png, info, picture.width, picture.height, picture.bitDepth, picture.colorType,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (!picture.palette.empty()) {
        png_set_PLTE(png, info, picture.palette.data(), static_cast<int>(picture.palette.size()));
    }
    if (!picture.transparency.empty()) {
        // A tRNS list shorter than the palette gives alpha only to the first entries, so in the
        // case below entry 0 gets 0x40 and entry 1 stays opaque.
        png_set_tRNS(png, info, picture.transparency.data(),
                     static_cast<int>(picture.transparency.size()), nullptr);
    }
    png_write_info(png, info);
    // Rows are handed over already packed at the picture's bit depth, one at a time, with no
    // interlacing, so each byte in `rows` reaches the file as given.
    for (auto& row : picture.rows) png_write_row(png, row.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

TEST(CBitmap, PngColourTypes) {
    struct Case {
        const char* name;
        PngPicture picture;
        int bitsPerPixel;
        std::vector<uint32_t> pixels;
    };
    // 32 bits per pixel only where the file has alpha. Pixel 0x00040506 keeps its stored alpha of
    // 0, while the black RGB row and the 1-bit grey zero become transparent as having no alpha.
    // Row 0b00'01'10'00 holds 2-bit indices 0, 1, 2 and two padding bits. Of 16-bit channels only
    // the high bytes 0x12, 0xAB, 0x01 survive.
    const Case cases[] = {
        {"RGBA keeps alpha",
         {2, 1, PNG_COLOR_TYPE_RGB_ALPHA, 8, {{1, 2, 3, 0x80, 4, 5, 6, 0}}, {}, {}},
         32,
         {0x80010203, 0x00040506}},
        {"RGB, two rows",
         {1, 2, PNG_COLOR_TYPE_RGB, 8, {{0x10, 0x20, 0x30}, {0, 0, 0}}, {}, {}},
         24,
         {0xFF102030, 0x00000000}},
        {"palette with transparency",
         {2, 1, PNG_COLOR_TYPE_PALETTE, 8, {{0, 1}}, {{9, 8, 7}, {1, 2, 3}}, {0x40}},
         32,
         {0x40090807, 0xFF010203}},
        {"palette of 2 bits",
         {3,
          1,
          PNG_COLOR_TYPE_PALETTE,
          2,
          {{0b00'01'10'00}},
          {{9, 9, 9}, {1, 2, 3}, {7, 7, 7}},
          {}},
         24,
         {0xFF090909, 0xFF010203, 0xFF070707}},
        {"grey of 1 bit",
         {2, 1, PNG_COLOR_TYPE_GRAY, 1, {{0b10'000000}}, {}, {}},
         24,
         {0xFFFFFFFF, 0x00000000}},
        {"grey with alpha",
         {1, 1, PNG_COLOR_TYPE_GRAY_ALPHA, 8, {{0x55, 0x22}}, {}, {}},
         32,
         {0x22555555}},
        {"16-bit channels",
         {1, 1, PNG_COLOR_TYPE_RGB, 16, {{0x12, 0x34, 0xAB, 0xCD, 0x01, 0x00}}, {}, {}},
         24,
         {0xFF12AB01}},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> file = MakePng(c.picture);
        CBitmap bitmap;
        ASSERT_TRUE(bitmap.Decode(file)) << c.name;
        EXPECT_EQ(bitmap.Format(), PictureFormat::Png);
        EXPECT_EQ(bitmap.BitsPerPixel(), c.bitsPerPixel) << c.name;
        EXPECT_EQ(Load(file), c.pixels) << c.name;
    }
}

TEST(CBitmap, DamagedPngRefused) {
    std::vector<uint8_t> good =
        MakePng({4,
                 4,
                 PNG_COLOR_TYPE_RGB,
                 8,
                 std::vector<std::vector<uint8_t>>(4, std::vector<uint8_t>(12, 7)),
                 {},
                 {}});
    ASSERT_FALSE(Load(good).empty());
    std::vector<uint8_t> badCrc = good;
    // Offset 30 falls in bytes 29 to 32, the header chunk's checksum, after the 8-byte signature
    // and the 13 header data bytes starting at 16.
    badCrc[30] ^= 0xFF;  // inside the header chunk
    std::vector<uint8_t> huge = good;
    huge[16] = 0x7F;  // width 0x7F000004: over the side limit
    const std::pair<const char*, std::vector<uint8_t>> damaged[] = {
        {"cut in the data", std::vector<uint8_t>(good.begin(), good.end() - 20)},
        {"signature only", std::vector<uint8_t>(good.begin(), good.begin() + 8)},
        {"header checksum wrong", badCrc},
        {"width past the limit", huge},
    };
    for (const auto& [name, file] : damaged) EXPECT_TRUE(Load(file).empty()) << name;
}

TEST(CBitmap, CompressedPictureRoundTripPlainAndInverted) {
    // Flat areas, repeats and noise, so literals, short and overlapping references all occur.
    std::vector<uint32_t> pixels;
    // Columns 0 to 5 are one flat colour and the rest a position hash masked to 24 bits, every
    // pixel forced opaque.
    for (int y = 0; y < 9; ++y) {
        for (int x = 0; x < 13; ++x) {
            uint32_t v =
                x < 6 ? 0x00336699 : static_cast<uint32_t>((x * 7919 + y * 104729) & 0xFFFFFF);
            pixels.push_back(v | 0xFF000000);
        }
    }
    pixels[5] = 0xFF000000;  // black stays opaque: the picture is imported as 32 bits
    auto surface = MakeSurface(13, 9, pixels);
    const std::vector<uint32_t>& expected = pixels;
    // Both forms must decode to the same pixels; only the top bit of the first byte records which
    // form was written.
    for (bool inverted : {false, true}) {
        std::vector<uint8_t> file = EncodeCompressedPicture(surface->View(), inverted);
        EXPECT_EQ(file[0] & 0x80, inverted ? 0x80 : 0);
        PictureFormat format = PictureFormat::None;
        EXPECT_EQ(Load(file, &format), expected) << inverted;
        EXPECT_EQ(format, PictureFormat::Compressed);
    }
}

/// A hand-made compressed picture: `flags` one byte per eight items.
std::vector<uint8_t> MakeCompressed(uint32_t width, uint32_t height, uint32_t unpacked,
                                    uint32_t items, std::vector<uint8_t> flags,
                                    std::vector<uint8_t> packed) {
    // Layout: a five-byte tag, then width, height, unpacked size and item count as little-endian
    // 32-bit values, the flag bytes, the packed length and the packed bytes.
    std::vector<uint8_t> out = {'G', 'R', 'x', 0, 0};
    PutLe32(out, width);
    PutLe32(out, height);
    PutLe32(out, unpacked);
    PutLe32(out, items);
    out.insert(out.end(), flags.begin(), flags.end());
    PutLe32(out, static_cast<uint32_t>(packed.size()));
    out.insert(out.end(), packed.begin(), packed.end());
    return out;
}

TEST(CBitmap, CompressedPictureOverlappingReference) {
    // Three literals (one pixel), then a reference 3 back for 6 bytes: the pixel repeats.
    auto file = MakeCompressed(3, 1, 9, 4, {0b1000}, {0x10, 0x20, 0x30, (2 << 3) | 5, 0});
    EXPECT_EQ(Load(file), std::vector<uint32_t>(3, 0xFF302010));
}

TEST(CBitmap, DamagedCompressedPictureRefused) {
    // Each case breaks one rule: 0x10000 × 0x10000 is 2^32, which overflows 32 bits. A 2×1 picture
    // needs 6 bytes but three literals give 3. 0xFFFFFFFF items need far more flag bits than one
    // byte holds.
    const std::pair<const char*, std::vector<uint8_t>> damaged[] = {
        {"reference before the start", MakeCompressed(1, 1, 3, 2, {0b10}, {1, 8, 0})},
        {"reference past the declared size",
         MakeCompressed(1, 1, 3, 2, {0b10}, {1, (0 << 3) | 7, 0})},
        {"literal past the packed data", MakeCompressed(1, 1, 3, 3, {0}, {1, 2})},
        {"reference cut in half", MakeCompressed(1, 1, 3, 2, {0b10}, {1, 0})},
        {"too few bytes for the picture", MakeCompressed(2, 1, 6, 3, {0}, {1, 2, 3})},
        {"unpacked size below the picture", MakeCompressed(2, 1, 3, 3, {0}, {1, 2, 3})},
        {"item count past the flags", MakeCompressed(1, 1, 3, 0xFFFFFFFF, {0}, {1, 2, 3})},
        {"size product overflows", MakeCompressed(0x10000, 0x10000, 3, 3, {0}, {1, 2, 3})},
        {"zero width", MakeCompressed(0, 1, 3, 3, {0}, {1, 2, 3})},
    };
    for (const auto& [name, file] : damaged) EXPECT_TRUE(Load(file).empty()) << name;
    std::vector<uint8_t> cut = MakeCompressed(1, 1, 3, 3, {0}, {1, 2, 3});
    // Dropping the last byte leaves the declared packed length of 3 one byte longer than what
    // follows it.
    cut.resize(cut.size() - 1);
    EXPECT_TRUE(Load(cut).empty()) << "packed length past the file";
}

/// A JPEG whose sample of channel c in row y is value + y × rowStep + c × channelStep; one
/// component is grey, three RGB, four CMYK.
std::vector<uint8_t> MakeJpeg(int width, int height, int components, uint8_t value, int rowStep = 0,
                              int channelStep = 40) {
    jpeg_compress_struct info;
    jpeg_error_mgr errors;
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    // libjpeg allocates the output buffer and sets `size`; it is released with free once copied.
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = width;
    info.image_height = height;
    info.input_components = components;
    info.in_color_space = components == 1 ? JCS_GRAYSCALE : components == 4 ? JCS_CMYK : JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 95, TRUE);
    jpeg_start_compress(&info, TRUE);
    std::vector<uint8_t> row(static_cast<size_t>(width) * components);
    while (info.next_scanline < info.image_height) {
        const int y = static_cast<int>(info.next_scanline);
        for (size_t i = 0; i < row.size(); ++i) {
            // Samples wrap modulo 256 through the cast, so callers keep value, rowStep and
            // channelStep small enough to stay in range.
            row[i] = static_cast<uint8_t>(value + y * rowStep +
                                          static_cast<int>(i % components) * channelStep);
        }
        JSAMPROW r = row.data();
        jpeg_write_scanlines(&info, &r, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    std::vector<uint8_t> out(buffer, buffer + size);
    free(buffer);
    return out;
}

TEST(CBitmap, JpegColourAndGrey) {
    struct Case {
        int components;
        uint32_t expected;  // R = value, G = value + 40, B = value + 80 in colour
    };
    // Colour 0xFF5078A0 is R 0x50, G 0x50 + 40 = 0x78, B 0x50 + 80 = 0xA0; with one component
    // every sample is 0x50.
    for (Case c : {Case{3, 0xFF5078A0}, Case{1, 0xFF505050}}) {
        std::vector<uint8_t> file = MakeJpeg(16, 8, c.components, 0x50);
        CBitmap bitmap;
        ASSERT_TRUE(bitmap.Decode(file));
        EXPECT_EQ(bitmap.Format(), PictureFormat::Jpeg);
        // Grey and colour JPEGs both decode to 24 bits per pixel.
        EXPECT_EQ(bitmap.BitsPerPixel(), 24);
        std::vector<uint32_t> pixels = Load(file);
        ASSERT_EQ(pixels.size(), 128u);
        for (uint32_t p : {pixels.front(), pixels.back()}) {
            for (int shift : {0, 8, 16}) {
                // Lossy coding moves a channel a little, so each is allowed 3 levels either way.
                int got = (p >> shift) & 0xFF, want = (c.expected >> shift) & 0xFF;
                EXPECT_NEAR(got, want, 3) << c.components << " components, shift " << shift;
            }
            EXPECT_EQ(p >> 24, 0xFFu);
        }
    }
}

TEST(CBitmap, JpegRowsInOrderAtAnyWidthAndHeight) {
    // Rows brighten downwards; an odd width pads every row, and a height that is no multiple of
    // the sampling block leaves a short last group of rows. Colour is subsampled in both
    // directions, so its rows come out of the decoder in pairs.
    const int width = 13, height = 37, rowStep = 4;
    for (int components : {1, 3}) {
        std::vector<uint8_t> file = MakeJpeg(width, height, components, 0x10, rowStep, 30);
        CBitmap bitmap;
        ASSERT_TRUE(bitmap.Decode(file));
        // 13 pixels of 3 bytes are 39 bytes, rounded up to a multiple of four: 40, for grey too,
        // since it is stored at 24 bits.
        EXPECT_EQ(bitmap.Stride(), 40u);
        std::vector<uint32_t> pixels = Load(file);
        ASSERT_EQ(pixels.size(), size_t{width} * height);
        for (int y = 0; y < height; ++y) {
            // The brightest row, 36, has red 0x10 + 144 = 0xA0 and blue 0xA0 + 60 = 0xDC, so no
            // sample wraps.
            const int red = 0x10 + y * rowStep;
            const int step = components == 3 ? 30 : 0;
            // Pixels hold blue in the lowest byte, so the order is B, G, R; the third channel's
            // sample was value + 2 × 30.
            const int want[3] = {red + 2 * step, red + step, red};  // B, G, R
            for (int x : {0, width / 2, width - 1}) {
                const uint32_t p = pixels[static_cast<size_t>(y) * width + x];
                for (int c = 0; c < 3; ++c) {
                    EXPECT_NEAR(static_cast<int>(p >> (8 * c) & 0xFF), want[c], 4)
                        << components << " components, pixel " << x << "," << y;
                }
            }
        }
    }
}

TEST(CBitmap, PureBlackJpegLoadsTransparent) {
    // A JPEG carries no alpha: like any picture without it, its pure black is the transparent
    // colour, while the darkest grey above it stays opaque.
    for (int components : {1, 3}) {
        // Flat 8×8 blocks come back exact, so equality holds with no tolerance.
        EXPECT_EQ(Load(MakeJpeg(8, 8, components, 0, 0, 0)), std::vector<uint32_t>(64, 0x00000000u))
            << components << " components";
        EXPECT_EQ(Load(MakeJpeg(8, 8, components, 1, 0, 0)), std::vector<uint32_t>(64, 0xFF010101u))
            << components << " components";
    }
}

TEST(CBitmap, DamagedOrCmykJpegRefused) {
    std::vector<uint8_t> good = MakeJpeg(64, 64, 3, 0x20);
    ASSERT_FALSE(Load(good).empty());
    const std::pair<const char*, std::vector<uint8_t>> damaged[] = {
        {"cut in the scan", std::vector<uint8_t>(good.begin(), good.begin() + good.size() / 2)},
        {"cut in the headers", std::vector<uint8_t>(good.begin(), good.begin() + 40)},
        {"start marker only", std::vector<uint8_t>{0xFF, 0xD8}},
        {"CMYK: no conversion to screen colours", MakeJpeg(8, 8, 4, 0x20)},
    };
    for (const auto& [name, file] : damaged) EXPECT_TRUE(Load(file).empty()) << name;
}

TEST(CBitmap, WholePicturesAtTheEdgeOfTheLimitsAreRead) {
    // Only the end marker missing: every row is there.
    std::vector<uint8_t> good = MakeJpeg(64, 64, 3, 0x20);
    // The last two bytes of the file are the end marker.
    std::vector<uint8_t> noEnd(good.begin(), good.end() - 2);
    EXPECT_EQ(Load(noEnd), Load(good));

    // A flat grey packs far below the picture's size in memory, but not below its rows.
    const int width = 2400, height = 1800;
    std::vector<uint8_t> flat = MakePng(
        {width, height, PNG_COLOR_TYPE_GRAY, 8,
         std::vector<std::vector<uint8_t>>(height, std::vector<uint8_t>(width, 0x5A)), {}, {}});
    // 2400 × 1800 pixels take 17,280,000 bytes at 32 bits; the file must be under a 1100th of
    // that, about 15,709 bytes, to test a high packing ratio.
    ASSERT_LT(flat.size(), size_t{width} * height * 4 / 1100);
    // All 4,320,000 pixels must load, so a ratio like this is not refused.
    EXPECT_EQ(Load(flat).size(), size_t{width} * height);
}

TEST(CBitmap, LoadsFromAStreamAtAnyPlaceAndRefusesUnknownData) {
    std::vector<uint8_t> file = MakeBmp(1, 1, 24, {}, {{1, 2, 3}});
    CFile stream;
    stream.OpenMemory(file.data(), file.size());
    // The stream is left at offset 7, inside the file header, and Load still succeeds.
    stream.Seek(SeekOrigin::Begin, 7);
    CBitmap bitmap;
    ASSERT_TRUE(bitmap.Load(stream));
    EXPECT_EQ(bitmap.Width(), 1);
    for (std::vector<uint8_t> junk :
         {std::vector<uint8_t>{}, std::vector<uint8_t>{'B'}, std::vector<uint8_t>(100, 0x42)}) {
        EXPECT_FALSE(bitmap.Decode(junk));
        EXPECT_FALSE(bitmap.View().IsValid());
    }
}

TEST(CBitmap, FuzzerFindingsRefused) {
    // Inputs that once made a decoder misbehave, kept beside the fuzzer's other findings.
    int seen = 0;
    for (const auto& item :
         std::filesystem::directory_iterator(KOVRA_SOURCE_DIR "/tests/data/malformed/bitmap")) {
        std::ifstream in(item.path(), std::ios::binary);
        std::vector<uint8_t> file{std::istreambuf_iterator<char>(in),
                                  std::istreambuf_iterator<char>()};
        CBitmap bitmap;
        EXPECT_FALSE(bitmap.Decode(file)) << item.path();
        ++seen;
    }
    EXPECT_GT(seen, 0) << "the fixtures folder was not found";
}

TEST(CBitmap, HalfSurfaceImportsADecodedPicture) {
    CBitmap bitmap;
    // Both stored rows are grey 4 then 8, so the 2×2 picture holds 4, 8, 4, 8.
    ASSERT_TRUE(bitmap.Decode(MakeBmp(2, 2, 24, {}, {{4, 4, 4, 8, 8, 8}, {4, 4, 4, 8, 8, 8}})));
    CMemoryHalfSurface half;
    ASSERT_TRUE(half.CreateFromDib(bitmap.View(), 1));
    EXPECT_EQ(half.GetWidth(), 2);
    // The half surface keeps one pixel, the average (4 + 8 + 4 + 8) / 4 = 6 in each channel,
    // though GetWidth still reports 2.
    EXPECT_EQ(Pixels(half), std::vector<uint32_t>{0xFF060606});
}

}  // namespace
}  // namespace kovra
