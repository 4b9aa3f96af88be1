/*
 * Reads whole files and decodes pictures for the tool's asset commands, logging each failure with
 * its path. ReadWholeFile feeds DecodePictureFile, which feeds LoadPictureFile.
 */
#include "PictureFiles.h"

#include "fs/CFile.h"
#include "gfx/CBitmap.h"
#include "gfx/CMemorySurface.h"
#include "platform/Log.h"

namespace kovra::tool {

bool ReadWholeFile(const std::string& diskPath, std::vector<uint8_t>& bytes) {
    CFile file;
    if (!file.OpenDiskFile(diskPath, false)) {
        log::Error("cannot open %s", diskPath.c_str());
        return false;
    }
    // The size is narrowed to size_t and the read count to uint32_t. Getting fewer bytes back than
    // requested is reported as a read failure.
    bytes.resize(static_cast<size_t>(file.Size()));
    if (file.Read(static_cast<uint32_t>(bytes.size()), bytes.data()) != bytes.size()) {
        log::Error("cannot read %s", diskPath.c_str());
        return false;
    }
    return true;
}

bool DecodePictureFile(const std::string& diskPath, CBitmap& bitmap) {
    std::vector<uint8_t> bytes;
    if (!ReadWholeFile(diskPath, bytes)) return false;
    if (!bitmap.Decode(bytes)) {
        log::Error("%s: not a picture the engine reads", diskPath.c_str());
        return false;
    }
    return true;
}

bool LoadPictureFile(const std::string& diskPath, CMemorySurface& surface) {
    CBitmap bitmap;
    // The surface is created only after decoding succeeds, thanks to the short-circuit &&.
    return DecodePictureFile(diskPath, bitmap) && surface.CreateFromDib(bitmap.View(), 1);
}

}  // namespace kovra::tool
