#pragma once
// The picture file reader: BMP, PNG, the engine's own compressed picture format and JPEG,
// tried in that order, each from the first byte of the file. The result is a DIB (bottom-up
// rows padded to 4 bytes) that surfaces import with WriteDib.
//
// Every decoder checks the numbers it reads against the bytes it holds and refuses damaged
// pictures (with a log line) instead of reading past them. No side may exceed kMaxSide, and
// a picture may not claim more pixels than its compressed bytes can possibly produce, so a
// small damaged file never makes the reader reserve a huge block.

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "gfx/DibView.h"

namespace kovra {

class CFile;

/// The 40-byte BITMAPINFOHEADER, every field as stored.
struct BitmapInfoHeader {
    uint32_t size = 40;
    int32_t width = 0;
    int32_t height = 0;  // negative: rows stored top-down
    uint16_t planes = 1;
    uint16_t bitCount = 0;
    uint32_t compression = 0;  // 0 plain, 3 channel masks
    uint32_t sizeImage = 0;
    int32_t xPelsPerMeter = 0;
    int32_t yPelsPerMeter = 0;
    uint32_t clrUsed = 0;
    uint32_t clrImportant = 0;
};

enum class PictureFormat { None, Bmp, Png, Compressed, Jpeg };

class CBitmap {
public:
    static constexpr int kMaxSide = 16384;

    /// Reads the whole stream from its start and decodes it.
    bool Load(CFile& stream);
    /// Decodes a whole picture file held in memory; false (leaving the bitmap empty) when no
    /// decoder accepts it.
    bool Decode(std::span<const uint8_t> bytes);
    void Clear();

    /// The picture for WriteDib; invalid while empty.
    DibView View() const;
    const BitmapInfoHeader& Header() const { return header_; }
    const std::vector<uint32_t>& Palette() const { return palette_; }
    /// Red, green and blue masks of 16- and 32-bit BMPs with compression 3, else zeros.
    const std::array<uint32_t, 3>& Masks() const { return masks_; }
    const std::vector<uint8_t>& Bits() const { return bits_; }
    PictureFormat Format() const { return format_; }
    int Width() const { return header_.width; }
    int Height() const { return header_.height < 0 ? -header_.height : header_.height; }
    int BitsPerPixel() const { return header_.bitCount; }
    /// Bytes per row: (bits per pixel × width ÷ 8 + 3) ÷ 4 × 4.
    size_t Stride() const { return View().Stride(); }

    /// The held picture as a BMP file: file header, information header, palette and bits.
    std::vector<uint8_t> EncodeBmp() const;

private:
    bool DecodeBmp(std::span<const uint8_t> bytes);
    bool DecodePng(std::span<const uint8_t> bytes);
    bool DecodeCompressed(std::span<const uint8_t> bytes);
    bool DecodeJpeg(std::span<const uint8_t> bytes);
    /// Sets the header for a bottom-up picture of 24 or 32 bits and sizes the bits.
    void StartTrueColour(int width, int height, int bitsPerPixel);

    BitmapInfoHeader header_;
    std::vector<uint32_t> palette_;
    std::array<uint32_t, 3> masks_{};
    std::vector<uint8_t> bits_;
    PictureFormat format_ = PictureFormat::None;
};

/// True when a picture of this many decoded bytes could come out of `packedBytes` bytes of
/// deflate or JPEG data (both reach at most about 1,000 : 1); small pictures always pass.
bool PlausibleDecodedSize(uint64_t decodedBytes, uint64_t packedBytes);

}  // namespace kovra
