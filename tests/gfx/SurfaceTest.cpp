// Creation, picture import, the half-resolution class, alpha masks, pixel access and files.

#include <gtest/gtest.h>
#include <png.h>

#include "fs/CFile.h"
#include "fs/CPack.h"
#include "fs/PacWriter.h"
#include "gfx/CMemoryHalfSurface.h"
#include "gfx/CMemorySurfaceSupport.h"
#include "gfx/SurfaceSupport.h"
#include "support/TempFolder.h"

namespace kovra {
namespace {

using test::MakeSurface;
using test::Pixels;

// A successful Create zeroes every pixel, sets the clip to the whole surface and keeps the flags
// as given. The pitch counts pixels (3), while the byte size counts bytes: 3 × 2 × 4 = 24. Each
// impossible size must then fail and leave the surface empty, so the first failure must also
// discard the 3 × 2 surface that was just made.
TEST(CMemorySurface, CreateClearsOrFailsCleanly) {
    CMemorySurface surface;
    ASSERT_TRUE(surface.Create(3, 2, 65537));
    EXPECT_EQ(Pixels(surface), std::vector<uint32_t>(6, 0));
    EXPECT_EQ(surface.ClipRect(), (Rect{0, 0, 3, 2}));
    EXPECT_EQ(surface.GetPitch(), 3);
    EXPECT_EQ(surface.GetByteSize(), 24);
    EXPECT_EQ(surface.CreationFlags(), 65537);
    const std::pair<int, int> impossible[] = {{0, 5}, {5, -1}, {100000, 100000}, {INT32_MAX, INT32_MAX}};
    for (auto [w, h] : impossible) {
        EXPECT_FALSE(surface.Create(w, h, 1)) << w << "x" << h;
        EXPECT_TRUE(surface.IsEmpty());
        // Drawing on an empty surface, or from one, does nothing.
        surface.FillRect(0, 0, 5, 5, 1, 0, 0);
        // Blitting in both directions between the empty surface and a 2 × 2 one must simply
        // return, without touching memory.
        auto other = MakeSurface(2, 2);
        surface.BltWhole(*other, 0, 0, 0, 0);
        other->BltWhole(surface, 0, 0, 0, 0);
    }
}

// Halving 801 × 601 rounds down to 400 × 300 stored pixels. The reported size is twice the stored
// size, 800 × 600, so the odd row and column are not kept.
TEST(CMemoryHalfSurface, StoresHalfAndReportsDouble) {
    CMemoryHalfSurface half;
    ASSERT_TRUE(half.Create(801, 601, 1));
    EXPECT_EQ(half.View().width, 400);
    EXPECT_EQ(half.View().height, 300);
    EXPECT_EQ(half.GetWidth(), 800);
    EXPECT_EQ(half.GetHeight(), 600);
    // Coordinates are halved: a fill of (2, 2)-(6, 6) covers stored pixels (1, 1)-(3, 3).
    half.FillRect(2, 2, 6, 6, 5, 0, 0);
    EXPECT_EQ(half.View().At(1, 1), 5u);
    EXPECT_EQ(half.View().At(2, 2), 5u);
    // (3, 3) stays 0 because the right and bottom edges are exclusive: 6 / 2 = 3 is not filled.
    EXPECT_EQ(half.View().At(3, 3), 0u);
    // GetPixel also takes full-size coordinates: (5, 5) halves to stored pixel (2, 2).
    EXPECT_EQ(half.GetPixel(5, 5), 5u);
}

/// A bottom-up DIB of `rows` (top row first in the list), each row padded to 4 bytes.
struct TestDib {
    // Holds the rows bottom row first, each padded to the stride; the view points into this
    // buffer.
    std::vector<uint8_t> bits;
    std::vector<uint32_t> palette;
    DibView view;
    TestDib(int width, int bitsPerPixel, std::vector<std::vector<uint8_t>> rows,
            std::vector<uint32_t> colours = {})
        : palette(std::move(colours)) {
        // The stride is bytes per row rounded up to a multiple of 4. For example, 2 pixels at 24
        // bits are 6 bytes, padded to 8.
        size_t stride = (size_t(bitsPerPixel) * size_t(width) / 8 + 3) / 4 * 4;
        // Walking the list in reverse appends the last listed row first, which gives the bottom-up
        // order of a DIB.
        for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
            it->resize(stride, 0);
            bits.insert(bits.end(), it->begin(), it->end());
        }
        // The view borrows the pointers of bits and palette, so both must stay alive and unchanged
        // while it is used.
        view = {width, int(rows.size()), bitsPerPixel, palette.data(), int(palette.size()),
                bits.data(), bits.size()};
    }
};

TEST(CMemorySurface, DibImportAtEveryDepth) {
    struct Case {
        const char* name;
        TestDib dib;
        std::vector<uint32_t> expected;
    };
    // Worked 16-bit case: each word is little-endian, so bytes 0x00, 0xF8 form 0xF800. Its 5-bit
    // red 0x1F shifted left by 3 gives 0xF8, and the 6-bit green 0x3F shifted left by 2 gives
    // 0xFC. Four 2-byte pixels fill exactly 8 bytes, so that row needs no padding.
    const Case cases[] = {
        // 24 bits: pure black is transparent, near black is opaque. B, G, R bytes.
        {"24", TestDib(2, 24, {{0, 0, 0, 1, 0, 0}, {0x30, 0x20, 0x10, 0xFF, 0xFF, 0xFF}}),
         {0x00000000, 0xFF000001, 0xFF102030, 0xFFFFFFFF}},
        // 32 bits: the word as it is, alpha kept.
        {"32", TestDib(1, 32, {{0x30, 0x20, 0x10, 0x40}, {0, 0, 0, 0}}), {0x40102030, 0x00000000}},
        // 16 bits 5-6-5: 0xF800 is full red, 0x07E0 full green, 0x001F full blue.
        {"16", TestDib(4, 16, {{0x00, 0xF8, 0xE0, 0x07, 0x1F, 0x00, 0x00, 0x00}}),
         {0xFFF80000, 0xFF00FC00, 0xFF0000F8, 0x00000000}},
        // 8 bits: palette entries; index 0 is black (transparent), an index past the
        // palette is black too.
        {"8", TestDib(3, 8, {{1, 0, 9}}, {0x00000000, 0x00ABCDEF}),
         {0xFFABCDEF, 0x00000000, 0x00000000}},
    };
    for (const Case& c : cases) {
        CMemorySurface surface;
        ASSERT_TRUE(surface.CreateFromDib(c.dib.view, 1)) << c.name;
        EXPECT_EQ(Pixels(surface), c.expected) << c.name;
    }
}

// Each view is broken in one way: bitsSize is one byte less than the 2 × 8 bytes that two padded
// rows need, 12 bits per pixel is not an accepted depth, and a width of 0x7FFFFFFF makes a row far
// larger than the buffer. Each one must be refused and leave the surface empty.
TEST(CMemorySurface, DamagedDibIsRefused) {
    TestDib dib(2, 24, {{1, 2, 3, 4, 5, 6}, {1, 2, 3, 4, 5, 6}});
    DibView shortBits = dib.view;
    shortBits.bitsSize -= 1;
    DibView badDepth = dib.view;
    badDepth.bitsPerPixel = 12;
    DibView huge = dib.view;
    huge.width = 0x7FFFFFFF;
    for (const DibView& view : {shortBits, badDepth, huge}) {
        CMemorySurface surface;
        EXPECT_FALSE(surface.CreateFromDib(view, 1));
        EXPECT_TRUE(surface.IsEmpty());
    }
}

// The rectangle's y counts from the top of the picture even though the DIB is stored bottom-up, so
// row 1 is the second listed row (3, 4). Placed at (2, 1), its 3 lands at index 1 × 3 + 2 = 5, and
// its 4 would fall at x = 3, outside the 3-wide surface.
TEST(CMemorySurface, WriteDibPlacesTheSourceRectangle) {
    TestDib dib(2, 32, {{1, 0, 0, 0xFF, 2, 0, 0, 0xFF}, {3, 0, 0, 0xFF, 4, 0, 0, 0xFF}});
    auto surface = MakeSurface(3, 2);
    surface->WriteDib(dib.view, 2, 1, {0, 1, 2, 2});  // bottom row, clipped at the right
    EXPECT_EQ(Pixels(*surface), (std::vector<uint32_t>{0, 0, 0, 0, 0, 0xFF000003}));
}

TEST(CMemoryHalfSurface, ImportsWithABoxFilter) {
    // 32 bits: colours weighted by alpha, (Σ c × a) >> 10; alpha (Σ a) >> 2.
    TestDib dib32(2, 32, {{0x80, 0, 0, 0xFF, 0x80, 0, 0, 0xFF}, {0x80, 0, 0, 0xFF, 0xFF, 0, 0, 0}});
    CMemoryHalfSurface half32;
    // The fourth pixel's blue 0xFF has alpha 0, so it adds nothing to the weighted sum; its alpha
    // still counts in the divide by 4.
    ASSERT_TRUE(half32.CreateFromDib(dib32.view, 1));
    // 3 × 128 × 255 >> 10 = 95; alpha 765 >> 2 = 191.
    EXPECT_EQ(half32.View().At(0, 0), 0xBF00005Fu);
    // 24 bits: plain averages, opaque unless black.
    TestDib dib24(2, 24, {{10, 0, 0, 20, 0, 0}, {30, 0, 0, 40, 0, 0}});
    CMemoryHalfSurface half24;
    ASSERT_TRUE(half24.CreateFromDib(dib24.view, 1));
    // The blue bytes 10, 20, 30 and 40 average to 25 = 0x19; the result is not black, so it is
    // opaque.
    EXPECT_EQ(half24.View().At(0, 0), 0xFF000019u);
    // When every alpha is 0, every colour weight is 0, so the whole result is 0 whatever the
    // colour bytes are.
    TestDib clear(2, 32, {{1, 1, 1, 0, 2, 2, 2, 0}, {3, 3, 3, 0, 4, 4, 4, 0}});
    CMemoryHalfSurface halfClear;
    ASSERT_TRUE(halfClear.CreateFromDib(clear.view, 1));
    EXPECT_EQ(halfClear.View().At(0, 0), 0u);
}

// The mask holds one byte per pixel, row by row, and replaces only the alpha, keeping RGB
// 0x123456. Mirror reverses each row, flip swaps the rows, and invert stores 255 − a. With all
// three set, byte 6 reaches pixel 0 and becomes 255 − 6 = 249.
TEST(CMemorySurface, AlphaMasks) {
    uint8_t mask[] = {1, 2, 3, 4, 5, 6};
    struct Case {
        bool mirror, flip, invert;
        std::vector<uint32_t> alphas;  // 3 × 2
    };
    const Case cases[] = {
        {false, false, false, {1, 2, 3, 4, 5, 6}},
        {true, false, false, {3, 2, 1, 6, 5, 4}},
        {false, true, false, {4, 5, 6, 1, 2, 3}},
        {true, true, true, {249, 250, 251, 252, 253, 254}},
    };
    for (const Case& c : cases) {
        auto surface = MakeSurface(3, 2, {}, 0xAA123456);
        CFile stream;
        stream.OpenMemory(mask, sizeof mask);
        ASSERT_TRUE(surface->LoadAlphaMask(stream, c.mirror, c.flip, c.invert));
        std::vector<uint32_t> expected;
        for (uint32_t a : c.alphas) expected.push_back(a << 24 | 0x123456);
        EXPECT_EQ(Pixels(*surface), expected) << c.mirror << c.flip << c.invert;
    }
    // A mask that ends early changes nothing.
    auto surface = MakeSurface(3, 2, {}, 0xAA123456);
    CFile stream;
    // Five bytes for six pixels: the load must fail before writing anything, so no pixel is left
    // half-updated.
    stream.OpenMemory(mask, 5);
    EXPECT_FALSE(surface->LoadAlphaMask(stream, false, false, false));
    EXPECT_EQ(Pixels(*surface), std::vector<uint32_t>(6, 0xAA123456));
}

// Builds a one-entry archive on disk, mounts it, then looks the entry up with a different letter
// case; the lookup succeeds, so the name match ignores case.
TEST(CMemorySurface, AlphaMaskFromAnArchive) {
    test::TempFolder folder;
    const uint8_t mask[] = {1, 2, 3, 4, 5, 6};
    PacWriter writer;
    ASSERT_TRUE(writer.Open(folder / "System.pac", PacMethod::Slide));
    ASSERT_TRUE(writer.Add("FadeFilter01.fil", mask, sizeof mask));
    ASSERT_TRUE(writer.Commit());
    CPack pack;
    ASSERT_TRUE(pack.Mount(folder / "System.pac"));

    auto surface = MakeSurface(3, 2, {}, 0xAA123456);
    ASSERT_TRUE(surface->LoadAlphaMaskFromArchive(pack, "fadefilter01.fil", true, false, false));
    // With mirror set, pixel 0 takes the last byte of the first row, which is 3.
    EXPECT_EQ(Pixels(*surface)[0], 0x03123456u);
    EXPECT_FALSE(surface->LoadAlphaMaskFromArchive(pack, "FadeFilter02.fil", false, false, false));
}

// CopyAlphaTo moves only the alpha bytes onto a surface of the same size; mirror swaps them across
// the row. A target of a different size (2 × 2) is refused.
TEST(CMemorySurface, CopyAlphaAndClearAlpha) {
    auto from = MakeSurface(2, 1, {0x11000000, 0x22FFFFFF});
    auto to = MakeSurface(2, 1, {0xFF0000AA, 0xFF0000BB});
    EXPECT_TRUE(from->CopyAlphaTo(*to, false, false));
    EXPECT_EQ(Pixels(*to), (std::vector<uint32_t>{0x110000AA, 0x220000BB}));
    EXPECT_TRUE(from->CopyAlphaTo(*to, true, false));
    EXPECT_EQ(Pixels(*to), (std::vector<uint32_t>{0x220000AA, 0x110000BB}));
    auto other = MakeSurface(2, 2);
    EXPECT_FALSE(from->CopyAlphaTo(*other, false, false));
    // ClearAlpha(true) leaves pixel (0, 0) as it was, while ClearAlpha(false) zeroes every alpha
    // byte.
    to->ClearAlpha(true);
    EXPECT_EQ(to->GetPixel(0, 0), 0x220000AAu);
    to->ClearAlpha(false);
    EXPECT_EQ(Pixels(*to), (std::vector<uint32_t>{0x0000AA, 0x0000BB}));
}

// Each case runs with all four mirror/flip combinations and is checked against an expected picture
// built here, pixel by pixel. The rectangle is placed at (x, y) without shifting, and any pixel
// whose source or target falls outside 4 × 3 is dropped. For example, with source {-2, -1, 3, 2}
// and no turn, source (0, 0) lands at target (2, 1). Case {3, 2, 1, 1} has a negative width, so
// nothing is copied, yet the call still returns true.
TEST(CMemorySurface, CopyAlphaOfARectangleClipsToBothSurfaces) {
    // Every source pixel's alpha names its place: (y × 4 + x) × 8.
    std::vector<uint32_t> words;
    for (uint32_t i = 0; i < 12; ++i) words.push_back(i * 8u << 24 | 0x123456);
    auto from = MakeSurface(4, 3, words);
    struct Case {
        Rect source;
        int x, y;
    };
    const Case cases[] = {{{0, 0, 4, 3}, 0, 0},  {{1, 0, 3, 2}, 2, 1},   {{1, 0, 3, 2}, -1, -1},
                          {{-2, -1, 3, 2}, 0, 0}, {{2, 1, 6, 5}, 1, 0},  {{0, 0, 4, 3}, 3, 2},
                          {{0, 0, 4, 3}, 5, 0},   {{3, 2, 1, 1}, 0, 0}};
    for (const Case& c : cases) {
        for (int turn = 0; turn < 4; ++turn) {
            const bool mirror = (turn & 1) != 0, flip = (turn & 2) != 0;
            SCOPED_TRACE(testing::Message() << c.source.left << "," << c.source.top << " at "
                                            << c.x << "," << c.y << " turn " << turn);
            auto to = MakeSurface(4, 3, {}, 0xFF000000);
            ASSERT_TRUE(from->CopyAlphaTo(*to, c.source, c.x, c.y, mirror, flip));
            // Pixel by pixel, as the rule says.
            std::vector<uint32_t> expected(12, 0xFF000000);
            const int w = c.source.right - c.source.left, h = c.source.bottom - c.source.top;
            for (int row = 0; row < h; ++row) {
                for (int column = 0; column < w; ++column) {
                    // When mirrored, column 0 reads the rectangle's right edge, right − 1, and
                    // moves leftward; flipping works the same way for rows.
                    const int fx = mirror ? c.source.right - 1 - column : c.source.left + column;
                    const int fy = flip ? c.source.bottom - 1 - row : c.source.top + row;
                    const int tx = c.x + column, ty = c.y + row;
                    if (fx < 0 || fx >= 4 || fy < 0 || fy >= 3 || tx < 0 || tx >= 4 || ty < 0 ||
                        ty >= 3) {
                        continue;
                    }
                    // The target is filled with 0xFF000000, whose RGB is 0, so after the copy each
                    // expected pixel is just the source's alpha.
                    expected[static_cast<size_t>(ty * 4 + tx)] = words[static_cast<size_t>(fy * 4 + fx)] & 0xFF000000u;
                }
            }
            EXPECT_EQ(Pixels(*to), expected);
        }
    }
}

// The 2 × 2 rectangle at (2, 2) covers one real pixel and three outside. Reading keeps the full 2
// × 2 shape, with 0 for the outside places; writing uses the first word for (2, 2) and drops the
// rest.
TEST(CMemorySurface, PixelAccessStaysInside) {
    auto surface = test::MakeNumbered(3, 3);
    std::vector<uint32_t> words;
    const Rect corner{2, 2, 4, 4};  // half outside
    surface->ReadPixelsToArray(words, &corner);
    EXPECT_EQ(words, (std::vector<uint32_t>{0xFF000202, 0, 0, 0}));
    surface->WritePixelsFromArray({1, 2, 3, 4}, &corner);
    EXPECT_EQ(surface->GetPixel(2, 2), 1u);
    // Two words cannot fill four places, so nothing is written; the check below shows (2, 2) is
    // still 1. Writes with SetPixel at x = −1 or x = 3 are ignored, and reads outside the surface
    // return 0.
    surface->WritePixelsFromArray({1, 2}, &corner);  // too few words: refused
    surface->SetPixel(-1, 0, 9);
    surface->SetPixel(3, 0, 9);
    EXPECT_EQ(surface->GetPixel(3, 0), 0u);
    EXPECT_EQ(surface->GetPixel(0, -1), 0u);
    EXPECT_EQ(surface->GetPixel(2, 2), 1u);
}

// Attach borrows a caller's buffer whose pitch (4 pixels) is wider than the width (3), and Clear
// writes only the first 3 words of each row. A width of 5, which is larger than the pitch, is
// refused.
TEST(CMemorySurfaceSupport, DrawsIntoBorrowedPixels) {
    std::vector<uint32_t> pixels(4 * 2, 0);  // pitch 4, width 3
    CMemorySurfaceSupport view;
    ASSERT_TRUE(view.Attach(pixels.data(), 3, 2, 4));
    view.Clear(7);
    EXPECT_EQ(pixels, (std::vector<uint32_t>{7, 7, 7, 0, 7, 7, 7, 0}));
    EXPECT_FALSE(view.Attach(pixels.data(), 5, 2, 4));
}

// Reads a little-endian 32-bit value. The top byte is widened to uint32_t first, because uint8_t
// promotes to int, and shifting a byte of 0x80 or more into bit 31 of an int would overflow.
uint32_t U32(const std::vector<uint8_t>& b, size_t at) {
    return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | uint32_t(b[at + 3]) << 24;
}

// Sizes: 54 header bytes (14 + 40), and each row of 2 × 3 = 6 bytes padded to 8, so the image is
// 16 bytes and the file 70. The alpha is dropped: 0x80102030 is written as the bytes 30 20 10.
TEST(CMemorySurface, SaveBmp24WritesABottomUpFile) {
    test::TempFolder folder;
    auto surface = MakeSurface(2, 2, {0x80102030, 0x00405060, 0xFF708090, 0x00A0B0C0});
    ASSERT_TRUE(surface->SaveBmp24(folder / "shot.bmp"));
    auto bytes = folder.Read("shot.bmp");
    ASSERT_EQ(bytes.size(), 54u + 2 * 8);
    EXPECT_EQ(bytes[0], 'B');
    EXPECT_EQ(bytes[1], 'M');
    EXPECT_EQ(U32(bytes, 2), 70u);   // file size
    EXPECT_EQ(U32(bytes, 10), 54u);  // bits offset
    EXPECT_EQ(U32(bytes, 14), 40u);  // header size
    EXPECT_EQ(U32(bytes, 18), 2u);   // width
    EXPECT_EQ(U32(bytes, 22), 2u);   // height, bottom-up
    EXPECT_EQ(bytes[28], 24);        // bits per pixel
    EXPECT_EQ(U32(bytes, 34), 16u);  // image size
    // Bottom row first, B G R, each row padded from 6 to 8 bytes.
    const std::vector<uint8_t> bits(bytes.begin() + 54, bytes.end());
    EXPECT_EQ(bits, (std::vector<uint8_t>{0x90, 0x80, 0x70, 0xC0, 0xB0, 0xA0, 0, 0, 0x30, 0x20,
                                          0x10, 0x60, 0x50, 0x40, 0, 0}));
    // Nothing else is left in the folder (the temporary file was renamed into place).
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()),
                            std::filesystem::directory_iterator()),
              1);
}

// Both passes must produce a file that libpng reports as having an alpha channel. With keepAlpha
// false, every alpha reads back 0xFF; with true, the alphas 0x80 and 0x00 survive.
TEST(CMemorySurface, SavePngReadsBackWithLibpng) {
    test::TempFolder folder;
    auto surface = MakeSurface(2, 1, {0x80102030, 0x00405060});
    for (bool keepAlpha : {false, true}) {
        std::string path = folder / (keepAlpha ? "alpha.png" : "opaque.png");
        ASSERT_TRUE(surface->SavePng(path, keepAlpha));
        png_image image{};
        image.version = PNG_IMAGE_VERSION;
        ASSERT_TRUE(png_image_begin_read_from_file(&image, path.c_str()));
        EXPECT_EQ(image.width, 2u);
        EXPECT_EQ(image.height, 1u);
        EXPECT_EQ(image.format & PNG_FORMAT_FLAG_ALPHA, uint32_t(PNG_FORMAT_FLAG_ALPHA));
        // Asking for RGBA makes libpng convert whatever layout it read, so both passes can be
        // compared byte for byte.
        image.format = PNG_FORMAT_RGBA;
        std::vector<uint8_t> rgba(PNG_IMAGE_SIZE(image));
        ASSERT_TRUE(png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr));
        uint8_t a0 = keepAlpha ? 0x80 : 0xFF, a1 = keepAlpha ? 0x00 : 0xFF;
        EXPECT_EQ(rgba, (std::vector<uint8_t>{0x10, 0x20, 0x30, a0, 0x40, 0x50, 0x60, a1}));
    }
    // An empty surface, or a path inside a folder that does not exist, makes SavePng return false.
    CMemorySurface empty;
    EXPECT_FALSE(empty.SavePng(folder / "empty.png", false));
    EXPECT_FALSE(surface->SavePng(folder / "missing/folder.png", false));
}

}  // namespace
}  // namespace kovra
