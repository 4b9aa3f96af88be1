// The decoder chain and the BMP reader and writer. PNG, compressed pictures and JPEG are in
// BitmapPng.cpp, CompressedPicture.cpp and BitmapJpeg.cpp.

#include "gfx/CBitmap.h"

#include <cstring>

#include "fs/ByteOrder.h"
#include "fs/CFile.h"
#include "platform/Log.h"

namespace kovra {

namespace {

// Sizes of the BMP file header and of the smallest info header this reader accepts; masks and
// pixel offsets are counted from them.
constexpr uint32_t kFileHeaderSize = 14;
constexpr uint32_t kInfoHeaderSize = 40;
// A whole file is read into memory before decoding; larger ones are refused outright.
constexpr uint64_t kMaxFileSize = 512u << 20;

// Little-endian field at byte offset `at`; callers check that the span holds it, as DecodeBmp does
// with its size checks.
uint32_t U32(std::span<const uint8_t> b, size_t at) {
    return LoadLe32(b.data() + at);
}
uint16_t U16(std::span<const uint8_t> b, size_t at) {
    return LoadLe16(b.data() + at);
}

}  // namespace

// Pictures up to 16 MiB always pass; a larger one needs at least one packed byte per 1100 decoded,
// so a 110 MiB picture needs 104857 packed bytes.
bool PlausibleDecodedSize(uint64_t decodedBytes, uint64_t packedBytes) {
    constexpr uint64_t kAlwaysAllowed = 16u << 20;
    return decodedBytes <= kAlwaysAllowed || decodedBytes / 1100 <= packedBytes;
}

// Clears first, reads the whole stream from its start and hands the bytes to Decode; the 512 MiB
// cap also keeps the size within the uint32_t the read takes.
bool CBitmap::Load(CFile& stream) {
    Clear();
    if (!stream.Seek(SeekOrigin::Begin, 0)) return false;
    uint64_t size = stream.Size();
    if (size > kMaxFileSize) {
        log::Error("picture: file of %llu bytes is too large",
                   static_cast<unsigned long long>(size));
        return false;
    }
    std::vector<uint8_t> bytes(static_cast<size_t>(size));
    if (stream.Read(static_cast<uint32_t>(size), bytes.data()) != size) {
        log::Error("picture: cannot read the file");
        return false;
    }
    return Decode(bytes);
}

// Picks a decoder by the leading signature bytes and falls back to the compressed format for
// anything else.
bool CBitmap::Decode(std::span<const uint8_t> bytes) {
    Clear();
    // Each decoder starts again from the first byte; one that fails leaves nothing behind.
    bool ok = false;
    if (bytes.size() >= 2 && bytes[0] == 'B' && bytes[1] == 'M') {
        ok = DecodeBmp(bytes);
        format_ = PictureFormat::Bmp;
    } else if (bytes.size() >= 8 && std::memcmp(bytes.data(), "\x89PNG\r\n\x1a\n", 8) == 0) {
        ok = DecodePng(bytes);
        format_ = PictureFormat::Png;
    } else if (bytes.size() >= 2 && bytes[0] == 0xFF && bytes[1] == 0xD8) {
        ok = DecodeJpeg(bytes);
        format_ = PictureFormat::Jpeg;
    } else {
        ok = DecodeCompressed(bytes);
        format_ = PictureFormat::Compressed;
        // A failed compressed decode that starts with "GR" or its bitwise complement is not
        // reported as an unknown format; with fewer than three bytes nothing is logged here.
        if (!ok && bytes.size() >= 3) {
            bool plain = bytes[0] == 'G' && bytes[1] == 'R';
            bool inverted =
                bytes[0] == static_cast<uint8_t>(~'G') && bytes[1] == static_cast<uint8_t>(~'R');
            if (!plain && !inverted) log::Error("picture: unknown picture format");
        }
    }
    // A decoder's success still has to give a view that IsValid accepts.
    if (ok && !View().IsValid()) {
        log::Error("picture: decoded picture is inconsistent");
        ok = false;
    }
    // Clear also resets format_ to None, so the format set above only stays after success.
    if (!ok) Clear();
    return ok;
}

void CBitmap::Clear() {
    header_ = BitmapInfoHeader{};
    palette_.clear();
    masks_ = {};
    bits_.clear();
    // Releases the pixel memory, not just the length.
    bits_.shrink_to_fit();
    format_ = PictureFormat::None;
}

// Non-owning: the pointers lead into palette_ and bits_ and go stale when either changes; an empty
// one is given as nullptr.
DibView CBitmap::View() const {
    DibView view;
    view.width = header_.width;
    view.height = header_.height;
    view.bitsPerPixel = header_.bitCount;
    view.palette = palette_.empty() ? nullptr : palette_.data();
    view.paletteSize = static_cast<int>(palette_.size());
    view.bits = bits_.empty() ? nullptr : bits_.data();
    view.bitsSize = bits_.size();
    return view;
}

void CBitmap::StartTrueColour(int width, int height, int bitsPerPixel) {
    header_ = BitmapInfoHeader{};
    header_.width = width;
    header_.height = height;
    header_.bitCount = static_cast<uint16_t>(bitsPerPixel);
    // The stride depends on width and depth, so the header is set before View() computes it.
    size_t stride = View().Stride();
    header_.sizeImage = static_cast<uint32_t>(stride * static_cast<size_t>(height));
    bits_.assign(stride * static_cast<size_t>(height), 0);
}

bool CBitmap::DecodeBmp(std::span<const uint8_t> b) {
    if (b.size() < kFileHeaderSize + kInfoHeaderSize) {
        log::Error("bmp: file of %zu bytes is too short for its headers", b.size());
        return false;
    }
    const uint32_t bitsOffset = U32(b, 10);
    BitmapInfoHeader& h = header_;
    h.size = U32(b, 14);
    h.width = static_cast<int32_t>(U32(b, 18));
    h.height = static_cast<int32_t>(U32(b, 22));
    h.planes = U16(b, 26);
    h.bitCount = U16(b, 28);
    h.compression = U32(b, 30);
    h.sizeImage = U32(b, 34);
    h.xPelsPerMeter = static_cast<int32_t>(U32(b, 38));
    h.yPelsPerMeter = static_cast<int32_t>(U32(b, 42));
    h.clrUsed = U32(b, 46);
    h.clrImportant = U32(b, 50);

    const int depth = h.bitCount;
    // A negative height marks top-down rows; the count is its absolute value, taken in long long
    // so INT_MIN does not overflow.
    const long long rows = h.height < 0 ? -static_cast<long long>(h.height) : h.height;
    if (h.size < kInfoHeaderSize || h.width <= 0 || rows <= 0 || h.width > kMaxSide ||
        rows > kMaxSide) {
        log::Error("bmp: impossible header (size %u, %d x %d)", h.size, h.width, h.height);
        return false;
    }
    if (depth != 1 && depth != 4 && depth != 8 && depth != 16 && depth != 24 && depth != 32) {
        log::Error("bmp: unsupported depth %d", depth);
        return false;
    }
    // Compression 3 is the channel-mask form, accepted only at 16 and 32 bits.
    const bool masked = h.compression == 3 && (depth == 16 || depth == 32);
    if (h.compression != 0 && !masked) {
        log::Error("bmp: unsupported compression %u at %d bits", h.compression, depth);
        return false;
    }

    // Masks follow a 40-byte header; longer headers hold them inside themselves.
    uint64_t at = kFileHeaderSize + static_cast<uint64_t>(h.size);
    if (masked) {
        // The three masks are always read right after the 40-byte header; only with that exact
        // header size do they push `at` past themselves.
        if (kFileHeaderSize + kInfoHeaderSize + 12 > b.size()) {
            log::Error("bmp: channel masks missing");
            return false;
        }
        for (int i = 0; i < 3; ++i) masks_[i] = U32(b, kFileHeaderSize + kInfoHeaderSize + 4 * i);
        if (h.size == kInfoHeaderSize) at += 12;
    }
    if (depth < 16) {
        // A clrUsed of 0 means the full palette for the depth: 16 entries at 4 bits.
        uint32_t entries = h.clrUsed != 0 ? h.clrUsed : 1u << depth;
        if (entries > 256) {
            log::Error("bmp: palette of %u entries", entries);
            return false;
        }
        if (at + 4ull * entries > b.size()) {
            log::Error("bmp: palette runs past the end of the file");
            return false;
        }
        palette_.resize(entries);
        for (uint32_t i = 0; i < entries; ++i) palette_[i] = U32(b, at + 4 * i);
    }

    // Rows are padded to whole 4-byte units: 3 pixels at 24 bits take 9 bytes, stored as 12.
    const uint64_t stride = (static_cast<uint64_t>(depth) * h.width + 31) / 32 * 4;
    const uint64_t need = stride * static_cast<uint64_t>(rows);
    // A pixel offset past the end leaves 0 available; a sizeImage of 0 stands for everything after
    // the offset.
    const uint64_t available = bitsOffset <= b.size() ? b.size() - bitsOffset : 0;
    const uint64_t declared = h.sizeImage != 0 ? h.sizeImage : available;
    if (need > declared || need > available) {
        log::Error("bmp: %d x %lld pixels need %llu bytes, the file holds %llu", h.width, rows,
                   static_cast<unsigned long long>(need),
                   static_cast<unsigned long long>(std::min(declared, available)));
        return false;
    }
    const uint8_t* source = b.data() + bitsOffset;
    if (depth >= 8) {
        bits_.assign(source, source + need);
    } else {
        // One- and four-bit pictures are widened to one palette index per byte.
        h.bitCount = 8;
        // The widened rows are padded to 4 bytes too: width 5 gives 8.
        const size_t wide = (static_cast<size_t>(h.width) + 3) / 4 * 4;
        bits_.assign(wide * static_cast<size_t>(rows), 0);
        const int perByte = 8 / depth;
        const unsigned mask = (1u << depth) - 1;
        for (long long y = 0; y < rows; ++y) {
            const uint8_t* in = source + stride * static_cast<uint64_t>(y);
            uint8_t* out = bits_.data() + wide * static_cast<size_t>(y);
            for (int x = 0; x < h.width; ++x) {
                // The leftmost pixel sits in the highest bits: at 4 bits, even x shifts by 4 and
                // odd x by 0; at 1 bit, x = 0 shifts by 7.
                int shift = 8 - depth * (x % perByte + 1);
                out[x] = static_cast<uint8_t>(in[x / perByte] >> shift & mask);
            }
        }
    }
    // Records the stored size, which differs from the file's after widening or when sizeImage was
    // 0.
    h.sizeImage = static_cast<uint32_t>(bits_.size());
    if (depth == 32) {
        // BMP files never carry transparency.
        for (size_t i = 3; i < bits_.size(); i += 4) bits_[i] = 0xFF;
    }
    return true;
}

// Writes an uncompressed BMP with a 40-byte header, the palette and the rows exactly as held,
// including their order and padding; an invalid picture gives an empty vector.
std::vector<uint8_t> CBitmap::EncodeBmp() const {
    std::vector<uint8_t> out;
    if (!View().IsValid()) return out;
    const uint32_t paletteBytes = static_cast<uint32_t>(palette_.size() * 4);
    const uint32_t image = static_cast<uint32_t>(bits_.size());
    // Pixels start after both headers and the palette: 54 bytes plus 4 per entry.
    const uint32_t offset = kFileHeaderSize + kInfoHeaderSize + paletteBytes;
    out.reserve(offset + image);
    out.push_back('B');
    out.push_back('M');
    PutLe32(out, offset + image);
    PutLe32(out, 0);
    PutLe32(out, offset);
    PutLe32(out, kInfoHeaderSize);
    PutLe32(out, static_cast<uint32_t>(header_.width));
    PutLe32(out, static_cast<uint32_t>(header_.height));
    PutLe16(out, 1);
    PutLe16(out, header_.bitCount);
    PutLe32(out, 0);
    PutLe32(out, image);
    PutLe32(out, static_cast<uint32_t>(header_.xPelsPerMeter));
    PutLe32(out, static_cast<uint32_t>(header_.yPelsPerMeter));
    PutLe32(out, static_cast<uint32_t>(palette_.size()));
    PutLe32(out, 0);
    for (uint32_t entry : palette_) PutLe32(out, entry);
    out.insert(out.end(), bits_.begin(), bits_.end());
    return out;
}

}  // namespace kovra
