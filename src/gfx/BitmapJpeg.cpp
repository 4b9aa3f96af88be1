// JPEG decoding through libjpeg-turbo into a bottom-up 24-bit DIB. A stream that ends before
// the picture's data does is refused rather than shown with a grey lower part; one that lacks
// only its end marker is whole and is read.
//
// 24 bits, not 32: a JPEG has no alpha, and the importer turns a 24-bit picture's pure black
// into the transparent colour. libjpeg-turbo's four-byte outputs set every alpha byte to 255,
// which a 32-bit DIB would carry as opaque black.

// jpeglib.h needs size_t and FILE declared before it.
#include <algorithm>
#include <csetjmp>
#include <cstddef>
#include <cstdio>

#include <jerror.h>
#include <jpeglib.h>

#include "gfx/CBitmap.h"
#include "platform/Log.h"

namespace kovra {

namespace {

struct JpegErrors {
    jpeg_error_mgr base;
    jmp_buf jump;
    bool dataMissing;  // the decoder needed data after the stream's end
    bool endReached;   // the stream ended without its end marker
};

void JpegFail(j_common_ptr info) {
    char text[JMSG_LENGTH_MAX];
    info->err->format_message(info, text);
    log::Error("jpeg: %s", text);
    longjmp(reinterpret_cast<JpegErrors*>(info->err)->jump, 1);
}

void JpegMessage(j_common_ptr info, int level) {
    if (level >= 0) return;
    auto* errors = reinterpret_cast<JpegErrors*>(info->err);
    if (info->err->msg_code == JWRN_JPEG_EOF) errors->endReached = true;
    if (info->err->msg_code == JWRN_HIT_MARKER) errors->dataMissing = true;
}

struct JpegShape {
    JDIMENSION width = 0;
    JDIMENSION height = 0;
};

/// Kept free of objects with destructors, because errors jump back to the setjmp below.
bool RunJpeg(std::span<const uint8_t> bytes, JpegShape* shape, std::vector<uint8_t>* bits) {
    jpeg_decompress_struct info;
    JpegErrors errors;
    info.err = jpeg_std_error(&errors.base);
    errors.base.error_exit = JpegFail;
    errors.base.emit_message = JpegMessage;
    errors.dataMissing = false;
    errors.endReached = false;
    jpeg_create_decompress(&info);
    if (setjmp(errors.jump)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_mem_src(&info, bytes.data(), static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&info, TRUE);
    info.out_color_space = JCS_EXT_BGR;
    if (info.image_width > static_cast<JDIMENSION>(CBitmap::kMaxSide) ||
        info.image_height > static_cast<JDIMENSION>(CBitmap::kMaxSide) ||
        !PlausibleDecodedSize(uint64_t{info.image_width} * info.image_height * 3, bytes.size())) {
        log::Error("jpeg: picture size %u x %u does not match its data", info.image_width,
                   info.image_height);
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_start_decompress(&info);
    shape->width = info.output_width;
    shape->height = info.output_height;
    const size_t stride = (static_cast<size_t>(shape->width) * 3 + 3) / 4 * 4;
    bits->assign(stride * shape->height, 0);
    // Each call offers several rows, each at its place in the bottom-up picture; the decoder
    // fills as many as one group of its rows holds (two for 4:2:0), converting the colours
    // straight into them, where one row per call would halve the rows each call converts.
    constexpr JDIMENSION kRowsPerCall = 16;
    while (info.output_scanline < info.output_height && !errors.dataMissing) {
        JSAMPROW rows[kRowsPerCall];
        const JDIMENSION count = std::min(kRowsPerCall, info.output_height - info.output_scanline);
        for (JDIMENSION i = 0; i < count; ++i) {
            rows[i] = bits->data() + stride * (shape->height - 1 - info.output_scanline - i);
        }
        if (jpeg_read_scanlines(&info, rows, count) == 0) break;
    }
    // A progressive picture cut short still fills every row, from the scans that arrived.
    const bool cut = errors.dataMissing || (errors.endReached && jpeg_has_multiple_scans(&info)) ||
                     info.output_scanline < info.output_height;
    if (!cut) jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    if (cut) log::Error("jpeg: the stream ends before the picture does");
    return !cut;
}

}  // namespace

bool CBitmap::DecodeJpeg(std::span<const uint8_t> bytes) {
    JpegShape shape;
    if (!RunJpeg(bytes, &shape, &bits_)) return false;
    header_ = BitmapInfoHeader{};
    header_.width = static_cast<int32_t>(shape.width);
    header_.height = static_cast<int32_t>(shape.height);
    header_.bitCount = 24;
    header_.sizeImage = static_cast<uint32_t>(bits_.size());
    return true;
}

}  // namespace kovra
