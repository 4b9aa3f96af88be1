// PNG decoding through libpng: palette and grey pictures widened to 8-bit B, G, R, 16-bit
// channels stripped to 8 bits, transparency kept as an alpha channel (32 bits per pixel).

#include <png.h>

#include <csetjmp>
#include <cstring>

#include "gfx/CBitmap.h"
#include "platform/Log.h"

namespace kovra {

namespace {

struct PngSource {
    std::span<const uint8_t> bytes;
    size_t at = 0;
};

void ReadFromSpan(png_structp png, png_bytep data, png_size_t length) {
    auto* source = static_cast<PngSource*>(png_get_io_ptr(png));
    if (length > source->bytes.size() - source->at) png_error(png, "truncated stream");
    std::memcpy(data, source->bytes.data() + source->at, length);
    source->at += length;
}

void PngError(png_structp png, png_const_charp message) {
    log::Error("png: %s", message);
    png_longjmp(png, 1);
}

void PngWarning(png_structp, png_const_charp) {}

struct PngShape {
    png_uint_32 width = 0;
    png_uint_32 height = 0;
    int channels = 0;
};

/// Reads the header and asks for the conversions; then, once the caller has sized the rows,
/// reads them. Kept free of objects with destructors, because libpng reports errors by
/// jumping back to the setjmp below.
bool RunPng(PngSource* source, PngShape* shape, std::vector<uint8_t>* bits,
            std::vector<png_bytep>* rows, uint64_t packedSize) {
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, PngError, PngWarning);
    if (png == nullptr) return false;
    png_infop info = png_create_info_struct(png);
    if (info == nullptr || setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    png_set_read_fn(png, source, ReadFromSpan);
    png_set_user_limits(png, CBitmap::kMaxSide, CBitmap::kMaxSide);
    // A damaged chunk length must not make libpng reserve a huge block for text or the like.
    png_set_chunk_malloc_max(png, 8u << 20);
    png_set_chunk_cache_max(png, 1000);
    png_read_info(png, info);
    // Deflate packs at most about a thousand to one, counted on the filtered rows it holds.
    const uint64_t filteredBytes =
        uint64_t{png_get_image_height(png, info)} * (uint64_t{png_get_rowbytes(png, info)} + 1);
    if (!PlausibleDecodedSize(filteredBytes, packedSize)) png_error(png, "picture size does not match its data");
    const int type = png_get_color_type(png, info);
    const int depth = png_get_bit_depth(png, info);
    if (type == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
    if (png_get_valid(png, info, PNG_INFO_tRNS)) png_set_tRNS_to_alpha(png);
    if (type == PNG_COLOR_TYPE_GRAY && depth < 8) png_set_expand_gray_1_2_4_to_8(png);
    if (depth == 16) png_set_strip_16(png);
    if (type == PNG_COLOR_TYPE_GRAY || type == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png);
    png_set_bgr(png);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    shape->width = png_get_image_width(png, info);
    shape->height = png_get_image_height(png, info);
    shape->channels = png_get_channels(png, info);
    if (shape->channels != 3 && shape->channels != 4) png_error(png, "unexpected channel layout");
    const size_t stride = (static_cast<size_t>(shape->width) * shape->channels + 3) / 4 * 4;
    bits->assign(stride * shape->height, 0);
    rows->resize(shape->height);
    // Bottom-up: the picture's first row goes last.
    for (png_uint_32 y = 0; y < shape->height; ++y) {
        (*rows)[y] = bits->data() + stride * (shape->height - 1 - y);
    }
    png_read_image(png, rows->data());
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    return true;
}

/// True when the file is a whole sequence of chunks up to the end chunk. libpng would
/// otherwise trust a damaged chunk length and try to reserve or skip that much.
bool ChunksAreWhole(std::span<const uint8_t> bytes) {
    size_t at = 8;
    while (bytes.size() - at >= 12) {
        const uint32_t length = static_cast<uint32_t>(bytes[at] << 24 | bytes[at + 1] << 16 |
                                                      bytes[at + 2] << 8 | bytes[at + 3]);
        if (length > bytes.size() - at - 12) return false;
        if (std::memcmp(bytes.data() + at + 4, "IEND", 4) == 0) return true;
        at += 12 + size_t{length};
    }
    return false;
}

}  // namespace

bool CBitmap::DecodePng(std::span<const uint8_t> bytes) {
    if (!ChunksAreWhole(bytes)) {
        log::Error("png: the file is cut short or a chunk length is damaged");
        return false;
    }
    PngSource source{bytes, 0};
    PngShape shape;
    std::vector<png_bytep> rows;
    if (!RunPng(&source, &shape, &bits_, &rows, bytes.size())) return false;
    header_ = BitmapInfoHeader{};
    header_.width = static_cast<int32_t>(shape.width);
    header_.height = static_cast<int32_t>(shape.height);
    header_.bitCount = static_cast<uint16_t>(shape.channels * 8);
    header_.sizeImage = static_cast<uint32_t>(bits_.size());
    return true;
}

}  // namespace kovra
