// Saving surfaces as BMP and PNG files. Both are built in memory and written through
// CAtomicFile, so a failed or interrupted save never leaves a half-written picture behind.

#include <png.h>

#include <csetjmp>
#include <cstring>
#include <vector>

#include "fs/ByteOrder.h"
#include "fs/CAtomicFile.h"
#include "gfx/CSurface.h"
#include "platform/Log.h"

namespace kovra {

namespace {

void AppendPng(png_structp png, png_bytep data, png_size_t length) {
    auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

void FlushNothing(png_structp) {}

void PngError(png_structp png, png_const_charp message) {
    log::Error("png: %s", message);
    png_longjmp(png, 1);
}

void PngWarning(png_structp, png_const_charp message) { log::Warning("png: %s", message); }

/// Encodes RGBA rows with libpng. Kept free of objects with destructors, because libpng
/// reports errors by jumping back to the setjmp below.
bool EncodePng(png_bytep* rows, int width, int height, std::vector<uint8_t>* out) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, PngError, PngWarning);
    if (png == nullptr) return false;
    png_infop info = png_create_info_struct(png);
    if (info == nullptr || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, out, AppendPng, FlushNothing);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    png_write_image(png, rows);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace

bool CSurface::SaveBmp24(const std::string& diskPath) const {
    if (view_.IsEmpty()) return false;
    const uint32_t stride = (static_cast<uint32_t>(view_.width) * 3 + 3) / 4 * 4;
    const uint32_t imageSize = stride * static_cast<uint32_t>(view_.height);
    std::vector<uint8_t> out;
    out.reserve(54 + imageSize);
    // File header.
    out.push_back('B');
    out.push_back('M');
    PutLe32(out, 54 + imageSize);
    PutLe32(out, 0);  // reserved
    PutLe32(out, 54);  // offset of the bits
    // Information header.
    PutLe32(out, 40);
    PutLe32(out, static_cast<uint32_t>(view_.width));
    PutLe32(out, static_cast<uint32_t>(view_.height));  // positive: bottom-up rows
    PutLe16(out, 1);  // planes
    PutLe16(out, 24);
    PutLe32(out, 0);  // no compression
    PutLe32(out, imageSize);
    PutLe32(out, 0);  // pixels per metre, horizontal and vertical
    PutLe32(out, 0);
    PutLe32(out, 0);  // palette entries used and important
    PutLe32(out, 0);
    for (int y = view_.height - 1; y >= 0; --y) {
        const uint32_t* row = view_.Row(y);
        for (int x = 0; x < view_.width; ++x) {
            out.push_back(static_cast<uint8_t>(row[x]));
            out.push_back(static_cast<uint8_t>(row[x] >> 8));
            out.push_back(static_cast<uint8_t>(row[x] >> 16));
        }
        out.resize(out.size() + (stride - static_cast<uint32_t>(view_.width) * 3), 0);
    }
    return CAtomicFile::WriteWholeDiskFile(diskPath, out);
}

bool CSurface::SavePng(const std::string& diskPath, bool keepAlpha) const {
    if (view_.IsEmpty()) return false;
    const size_t rowBytes = static_cast<size_t>(view_.width) * 4;
    std::vector<uint8_t> rgba(rowBytes * static_cast<size_t>(view_.height));
    std::vector<png_bytep> rows(static_cast<size_t>(view_.height));
    for (int y = 0; y < view_.height; ++y) {
        uint8_t* to = rgba.data() + rowBytes * static_cast<size_t>(y);
        rows[static_cast<size_t>(y)] = to;
        const uint32_t* from = view_.Row(y);
        for (int x = 0; x < view_.width; ++x, to += 4) {
            to[0] = static_cast<uint8_t>(from[x] >> 16);
            to[1] = static_cast<uint8_t>(from[x] >> 8);
            to[2] = static_cast<uint8_t>(from[x]);
            to[3] = keepAlpha ? static_cast<uint8_t>(from[x] >> 24) : 255;
        }
    }
    std::vector<uint8_t> encoded;
    if (!EncodePng(rows.data(), view_.width, view_.height, &encoded)) {
        log::Error("cannot encode %s", diskPath.c_str());
        return false;
    }
    return CAtomicFile::WriteWholeDiskFile(diskPath, encoded);
}

}  // namespace kovra
